#include "platform/linux_volume_service.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/fixture_tree.h"
#include "platform/linux_volume_fixture.h"

namespace kalvo {
namespace {

using LinuxVolumes = test::LinuxVolumeFixture;

uint32_t Bit(char letter) { return 1u << (letter - 'A'); }

TEST_F(LinuxVolumes, RemovableVolumesGetLettersInMountOrder) {
    LinuxVolumeService volumes(Config());
    EXPECT_EQ(volumes.DriveMask(), Bit('D') | Bit('E') | Bit('F') | Bit('G') | Bit('H'));

    struct Case {
        char letter;
        const char* root;
        DriveType type;
        bool medium;
        bool dcim;
    };
    const Case cases[] = {
        {'D', "/media/kai/NIKON D750/", DriveType::Removable, true, true},  // USB reader, removable disk
        {'E', "/media/kai/3136-6533/", DriveType::Removable, true, false},  // SD slot
        {'F', "/media/kai/BACKUP/", DriveType::Removable, true, false},     // USB disk, not removable
        {'G', "/media/kai/DVD/", DriveType::CdRom, true, false},
        {'H', "/media/kai/EOS_DIGITAL/", DriveType::Removable, false, false},  // card pulled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        EXPECT_EQ(volumes.RootPath(c.letter), Mounts() + c.root);
        EXPECT_EQ(volumes.TypeOf(c.letter), c.type);
        EXPECT_EQ(volumes.HasMedium(c.letter), c.medium);
        EXPECT_EQ(volumes.HasDcimFolder(c.letter), c.dcim);
    }
    // Fixed disks (NVMe, SATA) and virtual file systems have no letter.
    EXPECT_EQ(volumes.TypeOf('I'), DriveType::NoDrive);
    EXPECT_EQ(volumes.RootPath('I'), "");
}

TEST_F(LinuxVolumes, LettersStayWhileMountedAndFreedLettersAreReused) {
    LinuxVolumeService volumes(Config());
    ASSERT_EQ(volumes.RootPath('D'), Mounts() + "/media/kai/NIKON D750/");

    // The camera card is unmounted (only the bind mount of its DCIM folder is left, which is no
    // volume) and a USB stick is mounted after it.
    std::string mountinfo = test::PlatformFixture("mountinfo_laptop.txt");
    std::string without;
    std::istringstream lines(mountinfo);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("101 ", 0) != 0) without += line + "\n";
    }
    without += "107 22 8:65 / @ROOT@/media/kai/STICK rw,nosuid,nodev,relatime shared:400 - vfat /dev/sde1 rw\n";
    WriteMountInfo(without);

    EXPECT_EQ(volumes.RootPath('D'), Mounts() + "/media/kai/STICK/");
    EXPECT_EQ(volumes.RootPath('E'), Mounts() + "/media/kai/3136-6533/");
    EXPECT_EQ(volumes.RootPath('H'), Mounts() + "/media/kai/EOS_DIGITAL/");
    EXPECT_EQ(volumes.DriveMask(), Bit('D') | Bit('E') | Bit('F') | Bit('G') | Bit('H'));
}

TEST_F(LinuxVolumes, DriveLettersFindTheVolumeHoldingAPath) {
    LinuxVolumeService volumes(Config());
    struct Case {
        std::string path;
        char letter;
    };
    const Case cases[] = {
        {Mounts() + "/media/kai/NIKON D750/DCIM/", 'D'},
        {Mounts() + "/media/kai/NIKON D750", 'D'},
        {Mounts() + "/media/kai/NIKON D750/DCIM/100NIKON/../../DCIM/x.jpg", 'D'},
        {Mounts() + "/srv/nikon-dcim/100NIKON/", 'D'},  // bind mount of the card's DCIM folder
        {Mounts() + "/media/kai/3136-6533/DCIM/", 'E'},
        {Mounts() + "/media/kai/BACKUP/photos/2024/", 'F'},
        {Mounts() + "/media/kai/NIKON D7500/DCIM/", '\0'},  // a name that only starts like a mount point
        {Mounts() + "/media/kai/", '\0'},
        {Mounts() + "/srv/data/pictures/", '\0'},  // SATA disk
        {"/", '\0'},
        {"", '\0'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(volumes.DriveLetters().LetterOf(c.path), c.letter);
    }
}

TEST_F(LinuxVolumes, SpaceAndOpeningNeedAMedium) {
    LinuxVolumeService volumes(Config());
    std::optional<VolumeSpace> space = volumes.SpaceOf('D');
    ASSERT_TRUE(space.has_value());
    EXPECT_GT(space->totalBytes, 0u);
    EXPECT_LE(space->freeBytesForCaller, space->freeBytes);
    EXPECT_LE(space->freeBytes, space->totalBytes);

    EXPECT_FALSE(volumes.SpaceOf('H').has_value());
    EXPECT_FALSE(volumes.SpaceOf('Z').has_value());
    EXPECT_EQ(volumes.OpenVolume('H'), nullptr);
    EXPECT_EQ(volumes.OpenVolume('Z'), nullptr);
    // No bus at the configured address: nothing can be ejected.
    EXPECT_EQ(volumes.OpenVolume('D'), nullptr);
}

}  // namespace
}  // namespace kalvo
