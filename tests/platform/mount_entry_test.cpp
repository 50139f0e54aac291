/*
 * Checks how text in the kernel's mountinfo format becomes MountEntry values, first with a
 * recorded table and then with single lines. ParseMountInfo takes the text itself, not a path, and
 * a line it cannot read yields no entry instead of an error.
 */
#include "platform/mount_entry.h"

#include <gtest/gtest.h>

#include "platform/fixture_tree.h"

namespace kalvo {
namespace {

TEST(ParseMountInfo, ReadsRecordedTableWithEscapesAndBindMounts) {
    std::vector<MountEntry> entries = ParseMountInfo(test::PlatformFixture("mountinfo_laptop.txt"));
    ASSERT_EQ(entries.size(), 11u);

    const MountEntry& card = entries[5];
    EXPECT_EQ(card.device, "8:17");
    EXPECT_EQ(card.root, "/");
    EXPECT_EQ(card.mountPoint, "@ROOT@/media/kai/NIKON D750");
    EXPECT_EQ(card.fsType, "vfat");
    EXPECT_EQ(card.source, "/dev/sdb1");

    // A bind mount shares its device number with the card's own mount above; the root `/DCIM`
    // instead of `/` is what tells them apart.
    const MountEntry& bind = entries[7];
    EXPECT_EQ(bind.device, "8:17");
    EXPECT_EQ(bind.root, "/DCIM");
    EXPECT_EQ(bind.mountPoint, "@ROOT@/srv/nikon-dcim");
}

TEST(ParseMountInfo, OptionalFieldsEscapesAndMalformedLines) {
    struct Case {
        const char* line;
        bool parsed;
        const char* mountPoint;
        const char* fsType;
    };
    // The doubled backslash puts a plain `\011` into the line, so `/a\011b` must come out with a
    // tab. An escape takes three octal digits: `\04` at the end and `\999` stay as written. Zero
    // to three optional fields may precede the lone `-`, and without it the type cannot be
    // located.
    const Case cases[] = {
        {"36 35 98:0 /mnt1 /mnt/parent rw,noatime - ext3 /dev/root rw", true, "/mnt/parent", "ext3"},
        {"36 35 98:0 / /mnt rw shared:1 master:2 propagate_from:3 - xfs /dev/sdz1 rw", true, "/mnt", "xfs"},
        {"1 2 8:1 / /a\\011b\\134c\\012d rw - vfat /dev/sdb1 rw", true, "/a\tb\\c\nd", "vfat"},
        {"1 2 8:1 / /trailing\\04 rw - vfat /dev/sdb1 rw", true, "/trailing\\04", "vfat"},
        {"1 2 8:1 / /not\\999octal rw - vfat /dev/sdb1 rw", true, "/not\\999octal", "vfat"},
        {"36 35 98:0 / /mnt rw shared:1 ext3 /dev/root rw", false, "", ""},
        {"36 35 98:0 / /mnt rw - ext3", false, "", ""},
        {"36 35 98:0 /", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<MountEntry> entries = ParseMountInfo(c.line);
        ASSERT_EQ(entries.size(), c.parsed ? 1u : 0u);
        if (!c.parsed) continue;
        EXPECT_EQ(entries[0].mountPoint, c.mountPoint);
        EXPECT_EQ(entries[0].fsType, c.fsType);
    }
}

}  // namespace
}  // namespace kalvo
