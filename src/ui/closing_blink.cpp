#include "ui/closing_blink.h"

#include <utility>

namespace kalvo {

ClosingBlink::ClosingBlink(Show show) : m_show(std::move(show)) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Step(); });
}

void ClosingBlink::Start(const std::string& message, int times, Done done) {
    m_message = message;
    m_done = std::move(done);
    m_stepsLeft = 2 * times;
    m_showing = false;
    if (m_stepsLeft <= 0) {
        m_stepsLeft = 0;
        if (m_done) m_done();
        return;
    }
    m_show("");
    m_timer.start(kDark);
}

// Each part ends by starting the next: a dark part shows the message, a lit one goes dark again or,
// the last, ends the blink with the message shown.
void ClosingBlink::Step() {
    if (m_stepsLeft == 0) return;
    m_timer.stop();
    --m_stepsLeft;
    if (m_stepsLeft == 0) {
        Done done = std::move(m_done);
        if (done) done();
        return;
    }
    m_showing = !m_showing;
    m_show(m_showing ? m_message : std::string());
    m_timer.start(m_showing ? kLit : kDark);
}

}  // namespace kalvo
