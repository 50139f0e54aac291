#pragma once

#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace kalvo {

class StopSignals;

// The stop signals (SIGINT, SIGTERM, SIGHUP) brought to the user interface thread: `stop` runs there
// after the first one, from the event loop, where it may do what the window does on a close. A
// second signal ends the process at once. One watch at a time; the signals' earlier actions come
// back when it goes.
class StopSignalWatch {
public:
    explicit StopSignalWatch(std::function<void()> stop);
    ~StopSignalWatch();
    StopSignalWatch(const StopSignalWatch&) = delete;
    StopSignalWatch& operator=(const StopSignalWatch&) = delete;

private:
    std::unique_ptr<StopSignals> m_signals;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void()> m_stop;
};

}  // namespace kalvo
