#include "engine/model/camcorder_folders.h"

#include <gtest/gtest.h>

namespace kalvo {
namespace {

TEST(CamcorderFolders, TheMovieFoldersAndTheirMovies) {
    const struct {
        const char* folder;
        CamcorderFolder kind;
        StringList extensions;  // of the list {"JPG"} there
    } kCases[] = {
        {"/media/E/PRIVATE/AVCHD/BDMV/STREAM/", CamcorderFolder::AvchdStream, {"JPG", "MTS", "M2TS"}},
        {"/media/E/private/avchd/bdmv/stream/", CamcorderFolder::AvchdStream, {"JPG", "MTS", "M2TS"}},
        {"PRIVATE/M4ROOT/CLIP/", CamcorderFolder::ClipFolder, {"JPG", "MP4"}},
        {"/media/E/PRIVATE/M4ROOT/CLIP/", CamcorderFolder::ClipFolder, {"JPG", "MP4"}},
        // Only these folders themselves: not the folders around them or below them, nor a name that
        // merely ends the same.
        {"/media/E/PRIVATE/AVCHD/BDMV/CLIPINF/", CamcorderFolder::None, {"JPG"}},
        {"/media/E/PRIVATE/AVCHD/BDMV/STREAM/OLD/", CamcorderFolder::None, {"JPG"}},
        {"/media/E/XPRIVATE/M4ROOT/CLIP/", CamcorderFolder::None, {"JPG"}},
        {"/media/E/DCIM/100CANON/", CamcorderFolder::None, {"JPG"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(CamcorderFolderOf(c.folder), c.kind);
        EXPECT_EQ(ExtensionsIn(c.folder, {"JPG"}), c.extensions);
    }
}

}  // namespace
}  // namespace kalvo
