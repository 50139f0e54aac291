/*
 * Checks what DesktopNotifier sends to the desktop's notification service and what it returns when
 * nobody can take the message. Each case passes the notifier its own bus address: a private bus
 * with a mock service, one without it, a path with no bus, and a socket that stays silent. The
 * last three must all end as NoService.
 */
#include "platform/desktop_notifier.h"

#include <gtest/gtest.h>

#include "platform/mock_udisks_bus.h"
#include "support/hang_guard.h"
#include "support/silent_bus.h"

namespace kalvo::test {
namespace {

const DesktopNotification kNotification{"Kalvo", "12 files copied, 1 skipped", "kalvo", "kalvo"};

TEST(DesktopNotifierTest, TheServiceGetsTitleTextIconAndEntry) {
    if (const std::string missing = MockUDisksBus::MissingTools(); !missing.empty()) GTEST_SKIP() << missing;
    MockUDisksBus bus;
    ASSERT_TRUE(bus.StartTemplate("notification_daemon", "{}", "org.freedesktop.Notifications"))
        << bus.Error();
    EXPECT_EQ(DesktopNotifier(bus.Address()).Notify(kNotification), NotifyOutcome::Shown);
    const std::string log = bus.Log();
    // The arguments in the order of the Notify call: application name, 0 for a new notification
    // instead of a replacement, icon, title and text.
    EXPECT_NE(log.find("Notify \"Kalvo\" 0 \"kalvo\" \"Kalvo\" \"12 files copied, 1 skipped\""),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("desktop-entry"), std::string::npos) << log;
}

TEST(DesktopNotifierTest, NoServiceIsNoNotificationAndNoHang) {
    if (const std::string missing = MockUDisksBus::MissingTools(); !missing.empty()) GTEST_SKIP() << missing;
    MockUDisksBus bus;
    // StartBus alone brings up the bus with no notification service on it.
    ASSERT_TRUE(bus.StartBus()) << bus.Error();
    EXPECT_EQ(DesktopNotifier(bus.Address()).Notify(kNotification), NotifyOutcome::NoService)
        << "a bus without it";
    EXPECT_EQ(DesktopNotifier("unix:path=/nonexistent/kalvo-bus").Notify(kNotification),
              NotifyOutcome::NoService)
        << "no bus";
}

// A socket that takes the connection and never says a word: the call gives up by itself.
TEST(DesktopNotifierTest, ABusThatNeverAnswersIsGivenUp) {
    TempDir dir;
    SilentBus bus(dir / "silent");
    ASSERT_TRUE(bus.Listening());
    HangGuard guard("a notification to a bus that never answers");
    EXPECT_EQ(DesktopNotifier(bus.Address()).Notify(kNotification), NotifyOutcome::NoService);
}

}  // namespace
}  // namespace kalvo::test
