#include "engine/model/camcorder_folders.h"

#include <gtest/gtest.h>

#include "engine/model/import_settings.h"

namespace kalvo {
namespace {

TEST(CamcorderFolders, TheMovieFolders) {
    const struct {
        const char* folder;
        CamcorderFolder kind;
    } kCases[] = {
        {"/media/E/PRIVATE/AVCHD/BDMV/STREAM/", CamcorderFolder::AvchdStream},
        {"/media/E/private/avchd/bdmv/stream/", CamcorderFolder::AvchdStream},
        {"PRIVATE/M4ROOT/CLIP/", CamcorderFolder::ClipFolder},
        {"/media/E/PRIVATE/M4ROOT/CLIP/", CamcorderFolder::ClipFolder},
        // Only these folders themselves: not the folders around them or below them, nor a name that
        // merely ends the same.
        {"/media/E/PRIVATE/AVCHD/BDMV/CLIPINF/", CamcorderFolder::None},
        {"/media/E/PRIVATE/AVCHD/BDMV/STREAM/OLD/", CamcorderFolder::None},
        {"/media/E/XPRIVATE/M4ROOT/CLIP/", CamcorderFolder::None},
        {"/media/E/DCIM/100CANON/", CamcorderFolder::None},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(CamcorderFolderOf(c.folder), c.kind);
    }
}

// A card without DCIM is a video camera's card only for the movies the extension list names, as the
// list is matched: in any case and with spaces, but not as a pattern, which the list drops.
TEST(CamcorderFolders, TheMovieFoldersLookedForAreThoseOfTheListedMovies) {
    const std::vector<std::string> kNone;
    const struct {
        const char* name;
        StringList extensions;
        std::vector<std::string> folders;
    } kCases[] = {
        {"the default list", ImportSettings{}.m_extensions, kNone},
        {"an empty list", {}, kNone},
        {"MTS", {"JPG", "mts"}, {kAvchdStreamFolder}},
        {"M2TS", {" M2TS "}, {kAvchdStreamFolder}},
        {"MP4", {"m p4"}, {kClipFolder}},
        {"a pattern", {"*.MP4", "MTS?"}, kNone},
        {"all three", {"MP4", "M2TS", "MTS"}, {kAvchdStreamFolder, kClipFolder}},
        {"names that merely hold them", {"MTSX", "XMP4", "M2T"}, kNone},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MovieFoldersFor(c.extensions), c.folders);
    }
}

}  // namespace
}  // namespace kalvo
