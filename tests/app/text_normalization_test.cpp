#include "app/text_normalization.h"

#include <gtest/gtest.h>

namespace kalvo {
namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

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

TEST(TextNormalizationTest, FolderList) {
    const TextCase cases[] = {
        {"", ""},
        {"   ", ""},
        {"/a , /b,", "/a/,/b/,"},
        {"/a,,/b", "/a/,,/b/"},
        {" \t/media/card/DCIM\n", "/media/card/DCIM/"},
        {"/x*y,/p*q/", "/x_y/,/p*q/"},
        {",", ","},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(NormalizeFolderList(c.input), c.expected);
    }
}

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
    settings.indir = " /media/a , /media/b";
    settings.outdir = "  /out/%Y%m ";
    settings.thumbdir = "/thumbs*";
    settings.naming = "";
    settings.thumbnaming = "T:%o.JPG";
    settings.thumbwidth = 0;
    settings.thumbheight = 9000;
    settings.m_extensions = " jpg ";  // edited only in the options dialog: untouched
    NormalizeSettingsText(settings);
    EXPECT_EQ(settings.indir, "/media/a/,/media/b/");
    EXPECT_EQ(settings.outdir, "/out/%Y%m/");
    EXPECT_EQ(settings.thumbdir, "/thumbs_/");
    EXPECT_EQ(settings.naming, "%y%m%d_%H%M%S");
    EXPECT_EQ(settings.thumbnaming, "T_%o");
    EXPECT_EQ(settings.thumbwidth, 16);
    EXPECT_EQ(settings.thumbheight, 3200);
    EXPECT_EQ(settings.m_extensions, " jpg ");
}

}  // namespace
}  // namespace kalvo
