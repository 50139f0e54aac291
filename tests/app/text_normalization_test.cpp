/*
 * Checks the rules that bring typed settings into their stored form: folder paths, comma-separated
 * folder lists, file name patterns and thumbnail sizes. Each rule is tried alone on a table of
 * inputs, then NormalizeSettingsText applies them together to one ImportSettings. List cases go
 * through ParseCommaList and FormatCommaList, so they also cover the quoting of folders that hold
 * a comma.
 */
#include "app/text_normalization.h"

#include <gtest/gtest.h>

#include "app/comma_list.h"

namespace kalvo {
namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

// A trailing separator decides the case: without it, * becomes _ and a slash is added, so "/a*b"
// gives "/a_b/"; with it, the path passes through unchanged. An empty path stays empty and does
// not turn into the root folder.
TEST(TextNormalizationTest, FolderPath) {
    const TextCase cases[] = {
        {"", ""},          {"/photo", "/photo/"}, {"/photo/", "/photo/"},
        {"/a*b", "/a_b/"}, {"/a*b/", "/a*b/"},  // a folder that already ends in a separator is left as it is
        {"/", "/"},        {"ソ", "ソ/"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(NormalizeFolderPath(c.input), c.expected);
    }
}

// Blanks around an entry go, but empty entries between or after commas keep their place: "/a,,/b"
// gives "/a/,,/b/". Quotes keep "/Trip, Paris" one entry, and the slash is added inside them.
TEST(TextNormalizationTest, FolderList) {
    const TextCase cases[] = {
        {"", ""},
        {"   ", ""},
        {"/a , /b,", "/a/,/b/,"},
        {"/a,,/b", "/a/,,/b/"},
        {" \t/media/card/DCIM\n", "/media/card/DCIM/"},
        {"/x*y,/p*q/", "/x_y/,/p*q/"},
        {",", ","},
        {" \"/Trip, Paris\" ,/b", "\"/Trip, Paris/\",/b/"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(FormatCommaList(NormalizeFolderList(ParseCommaList(c.input))), c.expected);
    }
}

// The add and remove buttons of the window's folder list, on lists written in their text form.
TEST(TextNormalizationTest, FolderAddedAndLastFolderRemoved) {
    // A trailing comma stands for an empty last entry. Adding to "/a/," fills that entry and gives
    // "/a/,/b/", while removing takes only that entry and leaves "/a/". The added folder gets its
    // closing slash as well.
    const struct {
        const char* list;
        const char* folder;
        const char* added;
        const char* removed;
    } cases[] = {
        {"", "/b", "/b/", ""},
        {"/a/", "/b", "/a/,/b/", ""},
        {"/a/,", "/b", "/a/,/b/", "/a/"},
        {",", "/b", ",/b/", ""},
        {",/a/", "/b", ",/a/,/b/", ""},
        {",,/a/", "/b", ",,/a/,/b/", ","},
        {"/a/,/c/", "/Trip, Paris", "/a/,/c/,\"/Trip, Paris/\"", "/a/"},
        {"/a/,\"/Trip, Paris/\"", "/b", "/a/,\"/Trip, Paris/\",/b/", "/a/"},
        {"\"/Trip, Paris/\"", "/b", "\"/Trip, Paris/\",/b/", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const StringList folders = ParseCommaList(c.list);
        EXPECT_EQ(FormatCommaList(WithFolderAdded(folders, c.folder)), c.added);
        EXPECT_EQ(FormatCommaList(WithoutLastFolder(folders)), c.removed);
    }
}

// Only one .jpg ending is dropped, in upper or lower case, so "a.jpg.jpg" keeps its first. The dot
// is needed: "jpg" alone stays.
TEST(TextNormalizationTest, NamePattern) {
    const TextCase cases[] = {
        {"", "%y%m%d_%H%M%S"},    {"   ", ""},  // blanks only do not bring the default back
        {"IMG_%o.JPG", "IMG_%o"}, {" %Y-%m-%d.jPg ", "%Y-%m-%d"},
        {"a.jpeg", "a.jpeg"},     {"a.jpg.bak", "a.jpg.bak"},
        {"a.jpg.jpg", "a.jpg"},   {".jpg", ""},
        {"%H:%M*x", "%H_%M_x"},   {"jpg", "jpg"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(NormalizeNamePattern(c.input), c.expected);
    }
}

// The leading number is read and anything after it ignored, then held to 16..3200. Text without a
// number gives 16, and 99999999999, too large for int32_t, gives 3200 instead of wrapping round.
TEST(TextNormalizationTest, ThumbnailSize) {
    const struct {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"10", 16},  {"16", 16}, {"17", 17},      {"3199", 3199}, {"3200", 3200}, {"5000", 3200},
        {"abc", 16}, {"", 16},   {" 200px", 200}, {"-300", 16},   {"+64", 64},    {"99999999999", 3200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ThumbnailSizeFromText(c.text), c.expected);
    }
}

TEST(TextNormalizationTest, SettingsTakeEveryRule) {
    ImportSettings settings;
    settings.indir = {" /media/a ", " /media/b"};
    settings.outdir = "  /out/%Y%m ";
    settings.thumbdir = "/thumbs*";
    settings.naming = "";
    settings.thumbnaming = "T:%o.JPG";
    settings.thumbwidth = 0;
    settings.thumbheight = 9000;
    settings.m_extensions = {" jpg "};  // edited only in the options dialog: untouched
    // Works in place. The % conversions in outdir survive, and sizes already stored as numbers get
    // the same limits as typed ones: 0 becomes 16 and 9000 becomes 3200.
    NormalizeSettingsText(settings);
    EXPECT_EQ(settings.indir, StringList({"/media/a/", "/media/b/"}));
    EXPECT_EQ(settings.outdir, "/out/%Y%m/");
    EXPECT_EQ(settings.thumbdir, "/thumbs_/");
    EXPECT_EQ(settings.naming, "%y%m%d_%H%M%S");
    EXPECT_EQ(settings.thumbnaming, "T_%o");
    EXPECT_EQ(settings.thumbwidth, 16);
    EXPECT_EQ(settings.thumbheight, 3200);
    EXPECT_EQ(settings.m_extensions, StringList{" jpg "});
}

}  // namespace
}  // namespace kalvo
