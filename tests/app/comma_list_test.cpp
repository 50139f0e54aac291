#include "app/comma_list.h"

#include <gtest/gtest.h>

namespace kalvo {
namespace {

// Text to items and back: plain texts split at every "," exactly as they always did, a quoted item
// keeps its commas and doubled quotes.
TEST(CommaListTest, TextToItemsAndBack) {
    const struct {
        const char* text;
        StringList items;
        const char* written;  // the text the items give back
    } cases[] = {
        {"", {}, ""},
        {"/a/", {"/a/"}, "/a/"},
        {"/a/,/b/", {"/a/", "/b/"}, "/a/,/b/"},
        {"/a/,,/b/,", {"/a/", "", "/b/", ""}, "/a/,,/b/,"},
        {",", {"", ""}, ","},
        {" /a/ , /b/ ", {" /a/ ", " /b/ "}, " /a/ , /b/ "},
        {"/a/,\"/Trip, Paris/\"", {"/a/", "/Trip, Paris/"}, "/a/,\"/Trip, Paris/\""},
        {"\"/Trip, Paris/\"", {"/Trip, Paris/"}, "\"/Trip, Paris/\""},
        {"/a/, \"/b, c/\" ,/d/", {"/a/", "/b, c/", "/d/"}, "/a/,\"/b, c/\",/d/"},
        {"\"say \"\"hi\"\", you\"", {"say \"hi\", you"}, "\"say \"\"hi\"\", you\""},
        {"\"/quoted/\"", {"/quoted/"}, "/quoted/"},
        {"\"\"", {""}, "\"\""},
        {"\"\",/a/", {"", "/a/"}, ",/a/"},
        // Quotes that do not close an item are part of it, as before.
        {"\"/a,/b/", {"\"/a", "/b/"}, "\"/a,/b/"},
        {"\"/a\"b/,/c/", {"\"/a\"b/", "/c/"}, "\"/a\"b/,/c/"},
        {"/a\"b\"/", {"/a\"b\"/"}, "/a\"b\"/"},
        {"\"", {"\""}, "\""},
        // An item that would read back as a quoted one is written quoted.
        {"\"\"\"/a/\"\"\"", {"\"/a/\""}, "\"\"\"/a/\"\"\""},
        {"ソ,表", {"ソ", "表"}, "ソ,表"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const StringList items = ParseCommaList(c.text);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(FormatCommaList(items), c.written);
        EXPECT_EQ(ParseCommaList(FormatCommaList(items)), items);
    }
}

}  // namespace
}  // namespace kalvo
