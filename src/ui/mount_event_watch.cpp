/*
 * Hands the monitor's descriptor to a socket notifier, so the event loop runs the callback when
 * the mount table changes; a negative descriptor gets no notifier.
 */
#include "ui/mount_event_watch.h"

#include "platform/mount_monitor.h"

namespace kalvo {

MountEventWatch::MountEventWatch(std::function<void()> changed)
    : m_monitor(std::make_unique<MountMonitor>()), m_changed(std::move(changed)) {
    if (m_monitor->Fd() < 0) return;
    m_notifier = std::make_unique<QSocketNotifier>(m_monitor->Fd(), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
        // The changes are taken first, so they are consumed even when no callback was given.
        if (m_monitor->TakeChanges() && m_changed) m_changed();
    });
}

MountEventWatch::~MountEventWatch() = default;

}  // namespace kalvo
