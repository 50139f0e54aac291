/*
 * Runs the card eject against the Linux volume service and checks the exact D-Bus calls that reach
 * a mock UDisks2. Each test starts the bus first, then Eject builds the service on that bus's
 * address and ejects a folder list, with warnings recorded and waits only counted.
 */
#include <gtest/gtest.h>

#include "cards/card_ejector.h"
#include "cards/message_recorder.h"
#include "platform/linux_volume_fixture.h"
#include "platform/linux_volume_service.h"
#include "platform/mock_udisks_bus.h"

namespace kalvo {
namespace {

// The card eject on the system's volume service, with UDisks2 played by a stand-in on a private bus.
class CardEjectUDisks : public test::LinuxVolumeFixture {
protected:
    // GTEST_SKIP returns from SetUp, so without the needed tools neither the base fixture's setup
    // nor the test body runs.
    void SetUp() override {
        std::string missing = test::MockUDisksBus::MissingTools();
        if (!missing.empty()) GTEST_SKIP() << missing;
        LinuxVolumeFixture::SetUp();
    }

    int32_t Eject(const std::string& list) {
        // Built on each call and not as a member, so the address is read after the test has
        // started the bus.
        LinuxVolumeService volumes(Config(m_bus.Address()));
        CardEjector ejector(volumes, m_messages, [this](std::chrono::milliseconds) { ++m_waits; });
        return ejector.EjectCards(FolderListOf(list));
    }

    test::MockUDisksBus m_bus;
    test::MessageRecorder m_messages;
    int m_waits = 0;
};

TEST_F(CardEjectUDisks, BusyCardIsRetriedTenTimesWhileTheOtherIsEjected) {
    ASSERT_TRUE(m_bus.Start(R"({"blocks": {"sdb1": {"unmount": "busy", "drive": "Reader"},
                                           "mmcblk0p1": {"drive": "SD"}},
                                "drives": {"Reader": {}, "SD": {}}})"))
        << m_bus.Error();

    EXPECT_EQ(Eject(Mounts() + "/media/kai/NIKON D750/DCIM/," + Mounts() + "/media/kai/3136-6533/DCIM/"), 1);

    // An Eject of the drive follows only a successful Unmount: the busy sdb1 gets ten Unmount
    // calls and its drive Reader no Eject, while mmcblk0p1 gets one of each.
    std::vector<std::string> expected(10, "/org/freedesktop/UDisks2/block_devices/sdb1 Unmount");
    expected.push_back("/org/freedesktop/UDisks2/block_devices/mmcblk0p1 Unmount");
    expected.push_back("/org/freedesktop/UDisks2/drives/SD Eject");
    EXPECT_EQ(m_bus.Calls(), expected);
    EXPECT_EQ(m_waits, 10);
    ASSERT_EQ(m_messages.warnings.size(), 1u);
    EXPECT_EQ(m_messages.warnings[0].substr(0, 2), "D ");
}

TEST_F(CardEjectUDisks, WithoutUDisksTheEjectFailsAloud) {
    ASSERT_TRUE(m_bus.StartBus()) << m_bus.Error();
    EXPECT_EQ(Eject(Mounts() + "/media/kai/NIKON D750/DCIM/"), 1);
    // Only a busy card is worth retrying; with no UDisks2 on the bus, the eject fails at once and
    // still warns.
    EXPECT_EQ(m_waits, 0);
    ASSERT_EQ(m_messages.warnings.size(), 1u);
    EXPECT_EQ(m_messages.warnings[0].substr(0, 2), "D ");
}

}  // namespace
}  // namespace kalvo
