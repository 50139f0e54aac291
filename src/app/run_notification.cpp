#include "app/run_notification.h"

namespace kalvo {

namespace {

// The icon and the desktop entry the program is installed under.
constexpr const char* kIconName = "kalvo";
constexpr const char* kDesktopEntry = "kalvo";

}  // namespace

DesktopNotification RunEndNotification(const std::string& summary) {
    return {"Kalvo", summary, kIconName, kDesktopEntry};
}

void NotifyRunEnded(const std::string& summary) {
    if (summary.empty()) return;
    DesktopNotifier().Notify(RunEndNotification(summary));
}

}  // namespace kalvo
