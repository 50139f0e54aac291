#pragma once

#include <QTimer>

#include <chrono>
#include <functional>
#include <string>

#include "engine/model/run_event.h"

namespace kalvo {

// The closing message blinked in the status text, paced by the window's own timer so that the run
// never waits for it: `times` times the status goes dark for 70 ms and shows the message for 500 ms;
// the message stays afterwards.
class ClosingBlink {
public:
    using Show = std::function<void(const std::string& text)>;
    using Done = std::function<void()>;

    static constexpr std::chrono::milliseconds kDark{70};
    static constexpr std::chrono::milliseconds kLit{500};

    // Three blinks after a run that copied files, six after one that copied nothing.
    static int TimesAfter(RunEnding ending) { return ending == RunEnding::Copied ? 3 : 6; }

    explicit ClosingBlink(Show show);

    // `done` comes once the last lit part is over.
    void Start(const std::string& message, int times, Done done);
    bool Running() const { return m_stepsLeft > 0; }
    // Ends the part under way now: what the timer does at its end (tests go on without waiting).
    void Step();

private:
    Show m_show;
    QTimer m_timer;
    std::string m_message;
    int m_stepsLeft = 0;  // each blink is two parts: dark, then lit
    bool m_showing = false;
    Done m_done;
};

}  // namespace kalvo
