/*
 * The notifier watches the descriptor of StopSignals and calls CatchUp from the event loop; a
 * direct call takes the same path, and `stop` runs only when Take reports a signal.
 */
#include "ui/stop_signal_watch.h"

#include "platform/stop_signals.h"

namespace kalvo {

StopSignalWatch::StopSignalWatch(std::atomic<bool>& cancel, std::function<void()> stop)
    : m_signals(std::make_unique<StopSignals>(&cancel)), m_stop(std::move(stop)) {
    if (m_signals->Fd() < 0) return;
    m_notifier = std::make_unique<QSocketNotifier>(m_signals->Fd(), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { CatchUp(); });
}

// Defined here, where StopSignals is a complete type, as the unique_ptr needs to delete it.
StopSignalWatch::~StopSignalWatch() = default;

void StopSignalWatch::CatchUp() {
    if (m_signals->Take() && m_stop) m_stop();
}

}  // namespace kalvo
