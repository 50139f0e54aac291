#include "cli/terminal_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace kalvo {
namespace {

struct TextCase {
    std::string text;
    std::string shown;
};

TEST(EscapeForTerminalTest, ControlBytesAndBackslashesBecomeVisible) {
    const TextCase cases[] = {
        {"/media/E/DCIM/100CANON/IMG_0001.JPG", "/media/E/DCIM/100CANON/IMG_0001.JPG"},
        {"two\nlines", "two\\nlines"},
        {"a\tb\rc", "a\\tb\\rc"},
        {"\x1b[2Jcleared", "\\x1b[2Jcleared"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"\x01\x1f\x7f", "\\x01\\x1f\\x7f"},
        {"back\\slash\\n", "back\\\\slash\\\\n"},
        {" ~", " ~"},
        {"写真/夏の旅行_01.JPG", "写真/夏の旅行_01.JPG"},
        {"caf\xc3\xa9\xff\x80", "caf\xc3\xa9\xff\x80"},
        // C1 controls (U+0080 to U+009F) in UTF-8; U+00A0 and a lone 0x9B byte are no controls there.
        {"a\xc2\x9b[2Jb", "a\\xc2\\x9b[2Jb"},
        {"\xc2\x80\xc2\x9f", "\\xc2\\x80\\xc2\\x9f"},
        {"\xc2\xa0\x9b[2J", "\xc2\xa0\x9b[2J"},
        {"\xc2", "\xc2"},
        {"", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(EscapeForTerminal(c.text), c.shown);
    }
}

TEST(MessageBoxBodyTest, DropsOnlyTheLineEndOfTheLastLine) {
    const TextCase cases[] = {
        {"Illegal Option Error:\n-outdir\n\n", "Illegal Option Error:\n-outdir\n"},
        {"Illegal Option Error:\n-confirm\nyes\n", "Illegal Option Error:\n-confirm\nyes"},
        {"Unknown option : -foo", "Unknown option : -foo"},
        {"\n", ""},
        {"", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MessageBoxBody(c.text), c.shown);
    }
}

// The widths come from the C library's locale, as the programs set it up at start; C.UTF-8 is in
// every glibc and measures as the user's UTF-8 locales do.
class ColumnTest : public testing::Test {
protected:
    void SetUp() override {
        m_saved = std::setlocale(LC_CTYPE, nullptr);
        if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
    }
    void TearDown() override { std::setlocale(LC_CTYPE, m_saved.c_str()); }

private:
    std::string m_saved;
};

struct CutCase {
    std::string text;
    int columns;
    std::string cut;
};

TEST_F(ColumnTest, CutsByColumnsOnCharacterBoundaries) {
    const std::string accent = "e\xcc\x81";  // e and a combining acute accent: one column
    const CutCase cases[] = {
        {"IMG_0001.JPG", 7, "IMG_000"},
        {"IMG_0001.JPG", 40, "IMG_0001.JPG"},
        {"IMG", 0, ""},
        {"写真/夏", 4, "写真"},
        // A wide character that would stand half in the last column stays out whole.
        {"写真/夏", 3, "写"},
        {"a写真", 2, "a"},
        {"写真/夏の旅行", 9, "写真/夏の"},
        {"caf" + accent + "s", 4, "caf" + accent},
        {accent + accent, 1, accent},
        // A stray byte is no character: one column, never merged with the next.
        {"ab\xff" "cd", 3, "ab\xff"},
        {"", 5, ""},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.text + " to " + std::to_string(c.columns));
        EXPECT_EQ(CutToColumns(c.text, c.columns), c.cut);
        EXPECT_LE(DisplayColumns(c.cut), c.columns);
    }
}

TEST_F(ColumnTest, MeasuresAndPadsByColumns) {
    const TextCase cases[] = {
        {"skipped", "skipped "},
        {"スキップ", "スキップ"},
        {"失敗", "失敗    "},
        {"e\xcc\x81", "e\xcc\x81       "},
        {"", "        "},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PadToColumns(c.text, 8), c.shown);
    }
    EXPECT_EQ(DisplayColumns("写真/IMG_0001.JPG"), 17);
    EXPECT_EQ(DisplayColumns("e\xcc\x81"), 1);
}

}  // namespace
}  // namespace kalvo
