/*
 * Checks two helpers that prepare text for display, one making control characters visible and one
 * trimming a message's final line end, each against a table of inputs and exact results.
 */
#include "app/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kalvo {
namespace {

// Both fields are std::string, not C strings, so that a text can contain a NUL byte.
struct TextCase {
    std::string text;
    std::string shown;
};

// Backslashes are doubled so that a literal \n in a name cannot be mistaken for an escaped line
// feed. Bytes that are not valid UTF-8 pass through unchanged.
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

// At most one line feed goes: a text ending in two keeps the first, and line feeds inside the text
// stay.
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

}  // namespace
}  // namespace kalvo
