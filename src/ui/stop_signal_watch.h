#pragma once

#include <QSocketNotifier>

#include <atomic>
#include <functional>
#include <memory>

namespace kalvo {

class StopSignals;

// The stop signals (SIGINT, SIGTERM, SIGHUP) brought to the user interface thread: the first one sets
// `cancel` at once, on whatever thread it lands, and `stop` then runs on the user interface thread,
// from the event loop, where it may do what the window does on a close. A second signal ends the
// process at once. One watch at a time; the signals' earlier actions come back when it goes.
class StopSignalWatch {
public:
    // `cancel` outlives the watch.
    StopSignalWatch(std::atomic<bool>& cancel, std::function<void()> stop);
    ~StopSignalWatch();
    StopSignalWatch(const StopSignalWatch&) = delete;
    StopSignalWatch& operator=(const StopSignalWatch&) = delete;

    // Runs `stop` now for a signal that has come but that the event loop has not brought yet; what
    // must not happen after a signal (a box that waits for a click) asks this first.
    void CatchUp();

private:
    std::unique_ptr<StopSignals> m_signals;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void()> m_stop;
};

}  // namespace kalvo
