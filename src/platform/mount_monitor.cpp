/*
 * Wraps a libmount monitor of the kernel's mount table; if any step of its setup fails, m_fd stays
 * -1 and TakeChanges reports nothing.
 */
#include "platform/mount_monitor.h"

#include <libmount.h>

namespace kalvo {

MountMonitor::MountMonitor() : m_monitor(mnt_new_monitor()) {
    if (m_monitor == nullptr) return;
    if (mnt_monitor_enable_kernel(m_monitor, 1) < 0) return;
    const int fd = mnt_monitor_get_fd(m_monitor);
    m_fd = fd >= 0 ? fd : -1;
}

MountMonitor::~MountMonitor() { mnt_unref_monitor(m_monitor); }

bool MountMonitor::TakeChanges() {
    if (m_fd < 0) return false;
    // Draining every pending change makes several mounts count as one true.
    bool changed = false;
    const char* file = nullptr;
    int type = 0;
    while (mnt_monitor_next_change(m_monitor, &file, &type) == 0) changed = true;
    return changed;
}

}  // namespace kalvo
