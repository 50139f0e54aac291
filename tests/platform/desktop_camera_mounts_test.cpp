#include "platform/desktop_camera_mounts.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace kalvo::test {
namespace {

namespace fs = std::filesystem;

// A session's runtime folder with the desktop's FUSE folder in it, and a mount table beside it.
class DesktopCameras : public ::testing::Test {
protected:
    std::string Gvfs() const { return m_dir / "runtime/gvfs"; }
    void MakeFolder(const std::string& relative) const { fs::create_directories(Gvfs() + "/" + relative); }
    // The table the kernel shows while the desktop's daemon serves the folder, with `fsType`.
    void Mount(const std::string& fsType = "fuse.gvfsd-fuse") const {
        ASSERT_TRUE(WriteTextFile(m_dir / "mountinfo",
                                  "22 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw\n"
                                  "93 22 0:55 / " +
                                      Gvfs() + " rw,nosuid,nodev,relatime shared:50 - " + fsType +
                                      " gvfsd-fuse rw,user_id=1000,group_id=1000\n"));
    }
    std::vector<std::string> Found() const {
        return DesktopCameraMounts({m_dir / "runtime/", m_dir / "mountinfo"}).CardFolders();
    }

    TempDir m_dir;
};

TEST_F(DesktopCameras, DevicesWithDcimAtTheTopOrBelowAStorageAreCards) {
    MakeFolder("mtp:host=Google_Pixel_7_2A191FDH2000AB/Internal shared storage/DCIM/Camera");
    MakeFolder("mtp:host=Google_Pixel_7_2A191FDH2000AB/Internal shared storage/Music");
    MakeFolder("mtp:host=Google_Pixel_7_2A191FDH2000AB/SD card/DCIM");
    MakeFolder("gphoto2:host=%5Busb%3A002%2C005%5D/DCIM/100CANON");
    MakeFolder("gphoto2:host=%5Busb%3A002%2C009%5D/store_00010001/DCIM");
    // A music player, a folder of DCIM pictures two levels down, a network share with DCIM.
    MakeFolder("mtp:host=SanDisk_Sansa_Clip/Music");
    MakeFolder("mtp:host=Nokia_3310/Phone/Pictures/DCIM");
    MakeFolder("smb-share:server=nas,share=photos/DCIM");
    ASSERT_TRUE(WriteTextFile(Gvfs() + "/mtp:host=Old_Phone/Phone/DCIM", "a file, not a folder"));
    Mount();

    const std::string gvfs = Gvfs() + "/";
    EXPECT_EQ(Found(), (std::vector<std::string>{
                           gvfs + "gphoto2:host=%5Busb%3A002%2C005%5D/",
                           gvfs + "gphoto2:host=%5Busb%3A002%2C009%5D/store_00010001/",
                           gvfs + "mtp:host=Google_Pixel_7_2A191FDH2000AB/Internal shared storage/",
                           gvfs + "mtp:host=Google_Pixel_7_2A191FDH2000AB/SD card/",
                       }));
}

// The folder stays when the daemon is gone, and a phone's folder may stay in it: only a folder the
// mount table shows as a FUSE mount is the desktop's.
TEST_F(DesktopCameras, AFolderThatIsNoFuseMountHoldsNoCamera) {
    MakeFolder("mtp:host=Google_Pixel_7_2A191FDH2000AB/Internal shared storage/DCIM");
    ASSERT_TRUE(
        WriteTextFile(m_dir / "mountinfo", "22 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw\n"));
    EXPECT_TRUE(Found().empty()) << "with no mount on the folder";
    Mount("tmpfs");
    EXPECT_TRUE(Found().empty()) << "with another file system on the folder";
    Mount();
    EXPECT_EQ(Found().size(), 1u);
    EXPECT_TRUE(DesktopCameraMounts({"", m_dir / "mountinfo"}).CardFolders().empty())
        << "without a runtime folder";
}

}  // namespace
}  // namespace kalvo::test
