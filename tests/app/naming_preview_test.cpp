/*
 * Compares the whole preview text for a folder and a file name pattern with the expected Japanese
 * lines, using a fixed set of sample values.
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
    // The two empty texts are filled in by each case. The start and import times differ in every
    // part, so a mix-up shows: %Y gives 2009 and %aY gives 2010. The final 3 appears as 003
    // through %c.
    PreviewInput m_input{"", "", test::Jst(2009, 1, 18, 12, 33, 56), test::Jst(2010, 7, 4, 8, 0, 0), 3};
};

// Cleaning trims outer blanks, ends the folder with a slash and adds the .JPG ending.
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

}  // namespace
}  // namespace kalvo
