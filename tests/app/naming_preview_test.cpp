/*
 * Checks the text that NamingPreviewText builds from a folder pattern and a file name pattern,
 * first as a whole and then just for the file name under different clock settings. The fixture
 * holds a fixed start time, import time and run number, so the expected texts do not depend on the
 * day the tests run.
 */
#include "app/naming_preview.h"

#include <gtest/gtest.h>

#include "app/string_table.h"
#include "engine/naming/jst_time.h"

namespace kalvo {
namespace {

class NamingPreviewTest : public test::JstTest {
protected:
    StringTable m_texts;
    // The two times differ in each field so that a mix-up shows: %Y gives 2009 from the first, %aY
    // gives 2010 from the second. The 3 is the run number that %c prints as 003.
    PreviewInput m_input{"", "", test::Jst(2009, 1, 18, 12, 33, 56), test::Jst(2010, 7, 4, 8, 0, 0), 3, "", ""};
};

TEST_F(NamingPreviewTest, ShowsTheCleanedPatternsExpandedForTheStartTime) {
    struct Case {
        PreviewKind kind;
        const char* folder;
        const char* pattern;
        const char* text;
    } cases[] = {
        {PreviewKind::Files, "/lib/%Y%m", "%y%m%d_%H%M%S.jpg",
         "命名規則プレビュー:\n撮影日時が2009年01月18日12:33:56の場合\n出力ディレクトリ: [/lib/200901/]\n"
         "出力ファイル名: [090118_123356.JPG]\n"},
        // An empty pattern is the default one; %a takes the import time, %c the day's run number, %o
        // the sample source.
        {PreviewKind::Thumbnails, " /t/%aY/%o ", "",
         "サムネイル命名規則プレビュー:\n撮影日時が2009年01月18日12:33:56の場合\n"
         "出力ディレクトリ: [/t/2010//media/SAMPLE/DCIM/]\n出力ファイル名: [090118_123356.JPG]\n"},
        {PreviewKind::Files, "/lib/", "%o-%c %k %l.%e",
         "命名規則プレビュー:\n撮影日時が2009年01月18日12:33:56の場合\n出力ディレクトリ: [/lib/]\n"
         "出力ファイル名: [SAMPLE00001-003 Maker Model.jpg.JPG]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        m_input.folderText = c.folder;
        m_input.patternText = c.pattern;
        EXPECT_EQ(NamingPreviewText(m_texts, c.kind, m_input), c.text);
    }
}

// The sample is 12:33:56 in Japan, which is 03:33:56 UTC and, in January, 04:33:56 in Paris. With
// a shift of minus one day as well, the date goes back from the 18th to the 17th.
TEST_F(NamingPreviewTest, ShowsTheSampleAsTheClockSettingsPutItRight) {
    const struct {
        const char* shift;
        const char* zone;
        const char* name;
    } cases[] = {
        {"", "", "[090118_123356.JPG]"},
        {"+12:00:00", "", "[090119_003356.JPG]"},
        {"", "Europe/Paris", "[090118_043356.JPG]"},
        {"-1:00:00:00", "Europe/Paris", "[090117_043356.JPG]"},
        {"not a shift", "", "[090118_123356.JPG]"},  // refused when the settings are taken
    };
    m_input.folderText = "/lib/";
    m_input.patternText = "%y%m%d_%H%M%S.jpg";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shift) + " " + c.zone);
        m_input.timeShift = c.shift;
        m_input.timeZone = c.zone;
        const std::string text = NamingPreviewText(m_texts, PreviewKind::Files, m_input);
        EXPECT_NE(text.find(c.name), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace kalvo
