/*
 * Checks how a list of file extensions is cleaned, how a file name is matched against such a list,
 * and how a file's kind is told from its name. The tables write lists as plain text, which Items
 * splits. Only the first test runs the split list through NormalizeExtensionList; the matching
 * test hands it over as split, so its rows are already in capitals.
 */
#include "engine/model/extension_list.h"

#include <gtest/gtest.h>

#include "engine/model/file_kind.h"

namespace kalvo {
namespace {

// The tables write a list as the items joined by ",".
StringList Items(const std::string& text) {
    StringList items;
    SplitList(text, ",", items);
    return items;
}

// An item with a wildcard is dropped whole, not stripped: "jp?,mov" leaves MOV alone, and "*.jpg"
// ends as JPG because a list with nothing left falls back to JPG.
TEST(NormalizeExtensionListTest, Table) {
    const struct {
        const char* text;
        const char* normalised;
    } cases[] = {
        {"JPG,JPEG,AVI,MOV", "JPG,JPEG,AVI,MOV"},
        {"jpg, mov ,", "JPG,MOV"},
        {"*.jpg", "JPG"},
        {"", "JPG"},
        {"   ", "JPG"},
        {" , ,, ", "JPG"},
        {"jp?,mov", "MOV"},
        {"\tjpg\t,avi", "JPG,AVI"},
        {",,tif,,", "TIF"},
        {"Mp4", "MP4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JoinList(NormalizeExtensionList(Items(c.text)), ","), c.normalised);
    }
}

// Only what follows the last dot of the last path part counts, so "archive.jpg.zip" is no JPG and
// the dot in the folder DCIM.JPG is passed over. The empty list matches nothing here, since the
// fallback to JPG belongs to normalising.
TEST(MatchesExtensionListTest, Table) {
    const struct {
        const char* name;
        const char* list;
        bool matches;
    } cases[] = {
        {"a.jpg", "JPG", true},
        {"IMG_0001.JPG", "JPG,AVI", true},
        {"MVI_0002.avi", "JPG,AVI", true},
        {"IMG_0001.THM", "JPG,AVI", false},
        {"photo", "JPG", false},
        {"", "JPG", false},
        {"a.jpg", "", false},
        {"a.jpeg", "JPG", false},
        {"a.jp", "JPG", false},
        {"archive.jpg.zip", "JPG", false},
        {"/card/DCIM.JPG/photo", "JPG", false},
        {"/card/100CANON/IMG_0001.Jpg", "JPG", true},
        {"last.MOV", "JPG,JPEG,AVI,MOV", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in " + c.list);
        EXPECT_EQ(MatchesExtensionList(c.name, Items(c.list)), c.matches);
    }
}

TEST(FileKindOfTest, Table) {
    const struct {
        const char* name;
        FileKind kind;
    } cases[] = {
        {"a.MOV", FileKind::Mov},   {"a.avi", FileKind::Avi},       {"a.Mpg", FileKind::Mpg},
        {"a.mp4", FileKind::Mp4},   {"a.JPG", FileKind::Jpeg},      {"a.jpeg", FileKind::Jpeg},
        {"a.tif", FileKind::Tiff},  {"a.TIFF", FileKind::Tiff},     {"a.THM", FileKind::Other},
        {"photo", FileKind::Other}, {"a.jpg.bak", FileKind::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileKindOf(c.name), c.kind);
    }
}

}  // namespace
}  // namespace kalvo
