/*
 * Checks which folder a browse dialog starts in, using a real temporary folder tree. A value with
 * placeholders or missing folders gives its deepest existing folder. Empty, relative and wholly
 * missing paths give the home folder, while the root is returned only when it is the value itself.
 */
#include "app/browse_start_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace kalvo {
namespace {

using test::TempDir;

TEST(BrowseStartFolderTest, OpensAtTheNearestFolderOfTheValue) {
    TempDir dir;
    std::filesystem::create_directories(dir / "Pictures/2024");
    // OTHER is not created beside CARD, so the case for OTHER/DCIM has to climb two levels, to
    // media/u.
    std::filesystem::create_directories(dir / "media/u/CARD/DCIM");
    const std::string home = "/home/u";
    struct Case {
        std::string value;
        std::string start;
    } cases[] = {
        {dir / "Pictures/%Y%m/", dir / "Pictures"},
        {dir / "Pictures/2024/thumb_%Y/", dir / "Pictures/2024"},
        {dir / "Pictures/IMG_%y", dir / "Pictures"},
        {dir / "media/u/CARD/DCIM/", dir / "media/u/CARD/DCIM"},
        {dir / "media/u/CARD/DCIM", dir / "media/u/CARD/DCIM"},
        {dir / "media/u/OTHER/DCIM/", dir / "media/u"},
        {"/", "/"},
        {"", home},
        {"in/", home},
        {"%p/%Y/", home},
        {"/no such folder/at all/", home},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(BrowseStartFolder(c.value, home), c.start);
    }
}

}  // namespace
}  // namespace kalvo
