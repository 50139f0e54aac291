#pragma once

#include <string>

namespace kalvo {

// What a notification shows: a title, a text, the icon's name in the icon theme, and the desktop
// entry of the program it comes from.
struct DesktopNotification {
    std::string title;
    std::string body;
    std::string icon;
    std::string desktopEntry;
};

// What came of a notification.
enum class NotifyOutcome {
    Shown,      // the notification service took it
    NoService,  // no session bus, or no notification service on it, or no answer in time
};

// Sends notifications to the desktop's notification service (org.freedesktop.Notifications) on the
// session bus. Each call connects afresh and gives up after a bounded wait, so that a session
// without the service, or with one that hangs, costs a front end at most that wait and no error.
class DesktopNotifier {
public:
    // `busAddress` empty: the session bus of $DBUS_SESSION_BUS_ADDRESS, else of $XDG_RUNTIME_DIR/bus,
    // read as the notifier is made, so that a notifier made on one thread may notify on another.
    explicit DesktopNotifier(const std::string& busAddress = {});

    NotifyOutcome Notify(const DesktopNotification& notification) const;

private:
    std::string m_busAddress;
};

}  // namespace kalvo
