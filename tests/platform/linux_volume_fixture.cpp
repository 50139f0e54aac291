/*
 * Lays out a pretend system in a temporary folder: a sysfs tree, a mount table and the folders it
 * names. SetUp builds all three, a test may later swap the table, and Config points the volume
 * service at them.
 */
#include "platform/linux_volume_fixture.h"

#include <filesystem>
#include <sstream>

#include "platform/fixture_tree.h"
#include "platform/mount_entry.h"

namespace kalvo::test {

namespace fs = std::filesystem;

void LinuxVolumeFixture::SetUp() {
    ASSERT_TRUE(BuildFixtureTree(PlatformFixture("sysfs_laptop.txt"), m_dir / "sys"));
    WriteMountInfo(PlatformFixture("mountinfo_laptop.txt"));
    fs::create_directories(Mounts() + "/media/kai/NIKON D750/DCIM/100NIKON");
}

void LinuxVolumeFixture::WriteMountInfo(const std::string& mountinfo) {
    std::string text = WithRoot(mountinfo, Mounts());
    ASSERT_TRUE(WriteTextFile(m_dir / "mountinfo", text));
    for (const MountEntry& mount : ParseMountInfo(text)) {
        // Skips mount points outside the temporary root, such as "/", so nothing is created
        // elsewhere on the host.
        if (mount.mountPoint.rfind(Mounts(), 0) == 0) fs::create_directories(mount.mountPoint);
    }
}

LinuxVolumeConfig LinuxVolumeFixture::Config(const std::string& busAddress) const {
    return {m_dir / "mountinfo", m_dir / "sys", busAddress};
}

}  // namespace kalvo::test
