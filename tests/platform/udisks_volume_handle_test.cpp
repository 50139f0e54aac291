/*
 * Drives volume handles against a mock UDisks service on a bus of its own and checks both what
 * each step returns and which requests reached the bus. A test starts the bus, hands its address
 * to a LinuxVolumeService, opens a volume by drive letter and goes through Lock, Dismount,
 * AllowRemoval and Eject in that order. The bus keeps a log of calls, which shows how far a handle
 * went before it gave up. The last test needs no bus and checks object path escaping alone.
 */
#include "platform/udisks_volume_handle.h"

#include <gtest/gtest.h>

#include "platform/linux_volume_fixture.h"
#include "platform/linux_volume_service.h"
#include "platform/mock_udisks_bus.h"

namespace kalvo {
namespace {

class UDisksEject : public test::LinuxVolumeFixture {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so without the tools the base fixture is not set up and
        // the test body does not run.
        std::string missing = test::MockUDisksBus::MissingTools();
        if (!missing.empty()) GTEST_SKIP() << missing;
        LinuxVolumeFixture::SetUp();
    }

    std::vector<std::string> CallsSince(size_t first) const {
        std::vector<std::string> calls = m_bus.Calls();
        // The clamp keeps the start from passing the end of the log. With three calls logged and
        // first = 1, the last two are returned.
        return {calls.begin() + static_cast<std::ptrdiff_t>(std::min(first, calls.size())), calls.end()};
    }

    test::MockUDisksBus m_bus;
};

const char* const kBlock = "/org/freedesktop/UDisks2/block_devices/";
const char* const kDrive = "/org/freedesktop/UDisks2/drives/";

TEST_F(UDisksEject, EachStepFollowsTheServiceAnswer) {
    ASSERT_TRUE(m_bus.Start(R"({
        "blocks": {"sdb1": {"unmount": "busy", "drive": "Reader"},
                   "mmcblk0p1": {"drive": "SD"},
                   "sdc": {"unmount": "fail", "drive": "Disk"},
                   "sr0": {"drive": "DVD"}},
        "drives": {"Reader": {}, "SD": {}, "Disk": {},
                   "DVD": {"eject": "fail", "poweroff": "fail"}}})"))
        << m_bus.Error();
    LinuxVolumeService volumes(Config(m_bus.Address()));

    struct Case {
        char letter;
        // A later flag counts only when the earlier step succeeded: without locks Dismount is not
        // called, and without dismounts neither AllowRemoval nor Eject is.
        bool locks, dismounts, allowsRemoval, ejects;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        // Busy: a lock attempt that failed; nothing else is asked.
        {'D', false, false, false, false, {std::string(kBlock) + "sdb1 Unmount"}},
        {'E', true, true, true, true, {std::string(kBlock) + "mmcblk0p1 Unmount", std::string(kDrive) + "SD Eject"}},
        // Any other refusal is final: locked, but not dismounted.
        {'F', true, false, false, false, {std::string(kBlock) + "sdc Unmount"}},
        // Unmounted, but the drive refuses both eject and power-off.
        {'G', true, true, true, false,
         {std::string(kBlock) + "sr0 Unmount", std::string(kDrive) + "DVD Eject", std::string(kDrive) + "DVD PowerOff"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        // The log grows over the whole table, so each case notes where its own calls begin; case E
        // starts with D's Unmount already there.
        size_t before = m_bus.Calls().size();
        std::unique_ptr<VolumeHandle> volume = volumes.OpenVolume(c.letter);
        ASSERT_NE(volume, nullptr);
        EXPECT_EQ(volume->Lock(), c.locks);
        // Case D logs its Unmount although Dismount is not called, and the other cases log one
        // Unmount for Lock and Dismount together: Dismount reports the outcome without a second
        // request.
        if (c.locks) {
            EXPECT_EQ(volume->Dismount(), c.dismounts);
        }
        if (c.dismounts) {
            EXPECT_EQ(volume->AllowRemoval(), c.allowsRemoval);
            EXPECT_EQ(volume->Eject(), c.ejects);
        }
        EXPECT_TRUE(volume->Close());
        EXPECT_EQ(CallsSince(before), c.calls);
    }
}

TEST_F(UDisksEject, PowerOffStandsInWhenTheMediumCannotBeEjected) {
    ASSERT_TRUE(m_bus.Start(R"({"blocks": {"sdb1": {"drive": "Stick"}, "mmcblk0p1": {}},
                                "drives": {"Stick": {"eject": "fail"}}})"))
        << m_bus.Error();
    LinuxVolumeService volumes(Config(m_bus.Address()));

    std::unique_ptr<VolumeHandle> stick = volumes.OpenVolume('D');
    ASSERT_NE(stick, nullptr);
    EXPECT_TRUE(stick->Lock() && stick->Dismount());
    EXPECT_TRUE(stick->AllowRemoval());
    // Eject succeeds through the PowerOff that follows the refused Eject, as the expected calls
    // below show.
    EXPECT_TRUE(stick->Eject());

    // A block device without a drive object cannot be ejected, though it was unmounted.
    std::unique_ptr<VolumeHandle> orphan = volumes.OpenVolume('E');
    ASSERT_NE(orphan, nullptr);
    EXPECT_TRUE(orphan->Lock() && orphan->Dismount());
    EXPECT_FALSE(orphan->AllowRemoval());
    EXPECT_FALSE(orphan->Eject());

    std::vector<std::string> expected = {std::string(kBlock) + "sdb1 Unmount", std::string(kDrive) + "Stick Eject",
                                         std::string(kDrive) + "Stick PowerOff", std::string(kBlock) + "mmcblk0p1 Unmount"};
    // The whole log is compared, so this also proves that the volume without a drive sent nothing
    // after its Unmount.
    EXPECT_EQ(m_bus.Calls(), expected);
}

TEST_F(UDisksEject, WithoutUDisksOnTheBusNothingIsDismounted) {
    ASSERT_TRUE(m_bus.StartBus()) << m_bus.Error();
    LinuxVolumeService volumes(Config(m_bus.Address()));
    std::unique_ptr<VolumeHandle> volume = volumes.OpenVolume('D');
    ASSERT_NE(volume, nullptr);
    // Not a busy answer, so no retry is asked for; the dismount itself fails.
    EXPECT_TRUE(volume->Lock());
    EXPECT_FALSE(volume->Dismount());
    EXPECT_FALSE(volume->AllowRemoval());
    EXPECT_TRUE(volume->Close());
}

// Bytes other than letters and digits become an underscore and two lower-case hex digits: '-' is
// 0x2d and gives _2d. The underscore is escaped too, as _5f, so an escaped name cannot be confused
// with a plain one.
TEST(UDisksClient, BlockObjectPathEscapesLikeUDisks) {
    EXPECT_EQ(UDisksClient::BlockObjectPath("mmcblk0p1"), "/org/freedesktop/UDisks2/block_devices/mmcblk0p1");
    EXPECT_EQ(UDisksClient::BlockObjectPath("dm-0"), "/org/freedesktop/UDisks2/block_devices/dm_2d0");
    EXPECT_EQ(UDisksClient::BlockObjectPath("a_b.c"), "/org/freedesktop/UDisks2/block_devices/a_5fb_2ec");
}

}  // namespace
}  // namespace kalvo
