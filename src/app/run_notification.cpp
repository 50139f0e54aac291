#include "app/run_notification.h"

#include "platform/desktop_notifier.h"

namespace kalvo {

namespace {

// The icon and the desktop entry the program is installed under.
constexpr const char* kIconName = "kalvo";
constexpr const char* kDesktopEntry = "kalvo";

}  // namespace

void NotifyRunEnded(const std::string& summary) {
    if (summary.empty()) return;
    DesktopNotifier().Notify({"Kalvo", summary, kIconName, kDesktopEntry});
}

}  // namespace kalvo
