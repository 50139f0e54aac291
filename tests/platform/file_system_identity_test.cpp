#include "platform/file_system_identity.h"

#include <gtest/gtest.h>

#include "platform/fixture_tree.h"
#include "platform/linux_volume_fixture.h"

namespace kalvo {
namespace {

using FileSystemIdentityTest = test::LinuxVolumeFixture;

// The links udev keeps for the recorded laptop: the card in the USB reader has a UUID and a label,
// the camera card in the fourth reader a label alone (with a blank, as udev escapes it), the system
// disk a UUID.
constexpr const char* kDiskLinks = R"(
by-uuid/1234-ABCD -> ../../sdb1
by-label/NIKON\x20D750 -> ../../sdb1
by-label/EOS\x20DIGITAL -> ../../sdd1
by-uuid/0f6e-root -> ../../nvme0n1p2
)";

TEST_F(FileSystemIdentityTest, NamesTheFileSystemHoldingAPathByItsUuidElseItsLabel) {
    ASSERT_TRUE(test::BuildFixtureTree(kDiskLinks, m_dir / "disk"));
    const FileSystemIdentity identity({m_dir / "mountinfo", m_dir / "sys", m_dir / "disk"});
    const std::string media = Mounts() + "/media/kai/";
    struct Case {
        std::string path;
        FileSystemOrigin origin;
    };
    const Case cases[] = {
        {media + "NIKON D750/DCIM/100NIKON/DSC_0001.JPG", {"1234-ABCD", media + "NIKON D750/", ""}},
        // The card's DCIM folder mounted elsewhere as well: the path from the card's top is the same.
        {Mounts() + "/srv/nikon-dcim/100NIKON/DSC_0001.JPG", {"1234-ABCD", Mounts() + "/srv/nikon-dcim/", "DCIM/"}},
        {media + "EOS_DIGITAL/DCIM/100CANON/IMG_0001.JPG", {"EOS DIGITAL", media + "EOS_DIGITAL/", ""}},
        // A folder whose name only starts with a mount point's lies on the file system above.
        {media + "NIKON D7500/DSC_0001.JPG", {"0f6e-root", "/", ""}},
        // Neither UUID nor label: a tmpfs, and a card whose file system udev has no link for.
        {"/run/user/1000/card/IMG_0001.JPG", {"", "/run/user/1000/", ""}},
        {media + "3136-6533/DCIM/IMG_0001.JPG", {"", media + "3136-6533/", ""}},
        {"relative/IMG_0001.JPG", {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const FileSystemOrigin origin = identity.Of(c.path);
        EXPECT_EQ(origin.identity, c.origin.identity);
        EXPECT_EQ(origin.root, c.origin.root);
        EXPECT_EQ(origin.folder, c.origin.folder);
    }
}

}  // namespace
}  // namespace kalvo
