#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>

namespace kalvo {

// SIGINT, SIGTERM and SIGHUP: how a user at the terminal, the system going down or a closed terminal
// ask the program to stop. While an object lives they no longer end the process at once, so that a
// run can stop between files and leave no temporary copy behind: the first one sets `cancel` (when
// given) and makes Fd() readable, which an event loop or a wait can watch; a second one ends the
// process at once with 128 plus the signal's number, for a program that did not stop on the first.
// One object at a time: the newest one made catches the signals, and the actions it replaced come
// back when it goes.
class StopSignals {
public:
    explicit StopSignals(std::atomic<bool>* cancel = nullptr);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Readable from the first signal on, until Take; -1 when no pipe could be made.
    int Fd() const { return m_read; }
    // Empties Fd(); true when a signal came since the last call.
    bool Take();
    // Waits up to `duration` for a signal without taking it; true when one has come.
    bool WaitFor(std::chrono::milliseconds duration) const;

private:
    static constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};

    int m_read = -1;
    int m_write = -1;
    std::array<struct sigaction, kSignals.size()> m_replaced{};
};

}  // namespace kalvo
