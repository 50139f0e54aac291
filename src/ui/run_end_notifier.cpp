#include "ui/run_end_notifier.h"

#include "app/run_notification.h"
#include "platform/desktop_notifier.h"

namespace kalvo {

RunEndNotifier::RunEndNotifier() { m_pool.setMaxThreadCount(1); }

RunEndNotifier::~RunEndNotifier() {
    m_pool.clear();
    m_pool.waitForDone();
}

// The notifier is made here, where the session's address is read, and sends there.
void RunEndNotifier::Notify(const std::string& summary) {
    if (summary.empty()) return;
    m_pool.start([notifier = DesktopNotifier(), notification = RunEndNotification(summary)] {
        notifier.Notify(notification);
    });
}

}  // namespace kalvo
