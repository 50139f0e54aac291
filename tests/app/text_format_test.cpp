#include "app/text_format.h"

#include <gtest/gtest.h>

namespace kalvo {
namespace {

TEST(TextFormatTest, FillsConversionsLikePrintf) {
    struct Case {
        const char* format;
        std::vector<TextArg> args;
        const char* expected;
    } cases[] = {
        {"%s -> %s", {std::string("a.jpg"), std::string("b.jpg")}, "a.jpg -> b.jpg"},
        {"%3.1lf / %3.1lf Mbytes", {1.25, 1024.0}, "1.2 / 1024.0 Mbytes"},
        {"%d:%02d:%02d", {int64_t{3}, int64_t{4}, int64_t{5}}, "3:04:05"},
        {"%4d/\n%4d", {int64_t{7}, int64_t{120}}, "   7/\n 120"},
        {"%c drive, %c", {int64_t{'E'}, int64_t{'E'}}, "E drive, E"},
        {"100%% done", {}, "100% done"},
        {"[%-5s]", {std::string("ab")}, "[ab   ]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FormatText(c.format, c.args), c.expected);
    }
}

// A translated text may not match its arguments; nothing it holds may read past them or crash.
TEST(TextFormatTest, MismatchedTextsAreSafe) {
    struct Case {
        const char* format;
        std::vector<TextArg> args;
        const char* expected;
    } cases[] = {
        {"%s and %s", {std::string("one")}, "one and %s"},  // missing argument: copied as it stands
        {"%d", {}, "%d"},
        {"%s", {int64_t{42}}, "42"},                        // number for a text
        {"%d files", {std::string("many")}, "many files"},  // text for a number
        {"%d", {2.9}, "2"},
        {"%.1f", {int64_t{3}}, "3.0"},
        {"%n%p%*d", {int64_t{1}, int64_t{2}}, "%n%p%*d"},  // never writes or reads through pointers
        {"%99999d", {int64_t{1}}, "%99999d"},              // widths beyond 999 are not printed
        {"%", {int64_t{1}}, "%"},
        {"%ld %hhd", {int64_t{70000}, int64_t{300}}, "70000 300"},
        {"%#s|%05s|%+c", {std::string("x"), std::string("y"), int64_t{'z'}}, "x|    y|z"},
        {"%s", {std::string("%d %s %n")}, "%d %s %n"},  // arguments are never formats
        {"no placeholders", {int64_t{1}, std::string("extra")}, "no placeholders"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FormatText(c.format, c.args), c.expected);
    }
}

TEST(TextFormatTest, PlaceholderKindsInOrder) {
    using K = PlaceholderKind;
    EXPECT_EQ(PlaceholderKinds("%s ->\n%s\n%3.1lf / %3.1lf\n%d:%02d:%02d"),
              (std::vector<K>{K::Text, K::Text, K::Real, K::Real, K::Integer, K::Integer, K::Integer}));
    EXPECT_EQ(PlaceholderKinds("%% %c %p %n"), (std::vector<K>{K::Integer}));
    EXPECT_TRUE(PlaceholderKinds("plain").empty());
}

}  // namespace
}  // namespace kalvo
