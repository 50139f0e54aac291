#include "platform/text_columns.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace kalvo {
namespace {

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
    const struct {
        std::string text;
        std::string padded;
    } pads[] = {
        {"skipped", "skipped "},
        {"スキップ", "スキップ"},
        {"失敗", "失敗    "},
        {"e\xcc\x81", "e\xcc\x81       "},
        {"", "        "},
    };
    for (const auto& c : pads) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PadToColumns(c.text, 8), c.padded);
    }
    EXPECT_EQ(DisplayColumns("写真/IMG_0001.JPG"), 17);
    EXPECT_EQ(DisplayColumns("e\xcc\x81"), 1);
}

}  // namespace
}  // namespace kalvo
