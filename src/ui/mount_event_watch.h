#pragma once

#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace kalvo {

class MountMonitor;

// The mount table's changes brought to the user interface thread: `changed` runs there, from the
// event loop, once per batch of changes, and never waits for one. Without a watchable mount table
// nothing runs, and the card poll's timer alone finds the cards.
class MountEventWatch {
public:
    explicit MountEventWatch(std::function<void()> changed);
    ~MountEventWatch();
    MountEventWatch(const MountEventWatch&) = delete;
    MountEventWatch& operator=(const MountEventWatch&) = delete;

private:
    std::unique_ptr<MountMonitor> m_monitor;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void()> m_changed;
};

}  // namespace kalvo
