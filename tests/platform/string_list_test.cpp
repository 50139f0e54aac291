/*
 * Pins down the edge cases of the text helpers: SplitList runs over a table of inputs and its list
 * is compared item by item, a list is read past its end, and TrimWhiteSpace gets text with blanks
 * inside, nothing but blanks, and none.
 */
#include "platform/string_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvo {
namespace {

std::vector<std::string> Items(const StringList& list) {
    return {list.begin(), list.end()};
}

TEST(SplitListTest, KeepsEveryPieceBetweenSeparators) {
    const struct {
        const char* text;
        const char* separator;
        std::vector<std::string> items;
    } cases[] = {
        {"", ",", {}},
        {"a", ",", {"a"}},
        {"a,b", ",", {"a", "b"}},
        {"a,,b", ",", {"a", "", "b"}},
        {"a,", ",", {"a", ""}},
        {",", ",", {"", ""}},
        {",a", ",", {"", "a"}},
        {" a , b ", ",", {" a ", " b "}},
        {"-on  x", " ", {"-on", "", "x"}},
        {"E:/DCIM/,G:/DCIM/", ",", {"E:/DCIM/", "G:/DCIM/"}},
        {"写真,動画", ",", {"写真", "動画"}},
    };
    StringList list;
    // One list serves the whole table, so items that SplitList failed to drop would turn up in the
    // next case; this one would spoil the first, which expects none.
    list.Append("left over from before");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SplitList(c.text, c.separator, list);
        EXPECT_EQ(Items(list), c.items);
        EXPECT_EQ(list.Count(), c.items.size());
    }
}

TEST(StringListTest, IndexBeyondTheCountAnswersEmptyText) {
    StringList list;
    SplitList("a,b", ",", list);
    EXPECT_EQ(list.At(0), "a");
    EXPECT_EQ(list.At(1), "b");
    // Index 2 equals the count and is the first out of range; after Clear even index 0 is.
    EXPECT_EQ(list.At(2), "");
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.At(0), "");
}

TEST(TrimWhiteSpaceTest, TrimsBothEndsOnly) {
    EXPECT_EQ(TrimWhiteSpace(" \t a b \r\n"), "a b");
    EXPECT_EQ(TrimWhiteSpace(" \t\n"), "");
    EXPECT_EQ(TrimWhiteSpace("ab"), "ab");
}

}  // namespace
}  // namespace kalvo
