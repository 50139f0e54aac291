/*
 * Gives ProfileFile short ini texts, reads values back by section and key, and checks the whole
 * text after changes. Lookups ignore the case of section and key names, and the first of two equal
 * names is the one that counts. Writing edits the text line by line: a known key keeps its place
 * and spelling, a new key goes to the end of its section, and a new section goes to the end of the
 * text. Comments, blank lines, line ends and a byte-order mark survive a write.
 */
#include "app/profile_file.h"

#include <gtest/gtest.h>

namespace kalvo {
namespace {

TEST(ProfileFileTest, ReadsNamesWithoutCaseAndTrimsValues) {
    ProfileFile file(
        "; leading comment\n"
        "[programdata]\n"
        "  INDIR =  /media/card/ \n"
        "quoted=\"  two blanks  \"\n"
        "empty=\n"
        "indir=second key of the same name is not read\n"
        "[ProgramData]\n"
        "naming=second section of the same name is not read\n");
    // An empty value is still a value for GetString, so "empty" gives "" and not the fallback. The
    // key "naming" stands only under the second [ProgramData], which is not searched, so it does
    // give the fallback.
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"ProgramData", "indir", "/media/card/"},    {"PROGRAMDATA", "InDir", "/media/card/"},
        {"ProgramData", "quoted", "  two blanks  "}, {"ProgramData", "empty", ""},
        {"ProgramData", "naming", "fallback"},       {"Other", "indir", "fallback"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(file.GetString(c.section, c.key, "fallback"), c.expected);
    }
    EXPECT_FALSE(file.Find("ProgramData", "; leading comment").has_value());
}

TEST(ProfileFileTest, ReadsIntegersAsTheLeadingDecimalNumber) {
    ProfileFile file("[s]\na=42\nb= -7 \nc=12abc\nd=abc\ne=\n");
    EXPECT_EQ(file.GetInt("s", "a", 5), 42);
    EXPECT_EQ(file.GetInt("s", "b", 5), -7);
    EXPECT_EQ(file.GetInt("s", "c", 5), 12);
    // A value that is there but starts with no digits gives 0, not the default of 5.
    EXPECT_EQ(file.GetInt("s", "d", 5), 0);
    EXPECT_EQ(file.GetInt("s", "e", 5), 5);  // an empty value counts as missing
    EXPECT_EQ(file.GetInt("s", "missing", 5), 5);
}

TEST(ProfileFileTest, ReplacesInPlaceAndKeepsEveryOtherLine) {
    ProfileFile file(
        "; my notes\n"
        "[ProgramData]\n"
        "Naming=old\n"
        "# not a key of ours\n"
        "unknown_key=kept\n"
        "\n"
        "[Other]\n"
        "x=1\n");
    file.SetString("programdata", "NAMING", "%Y%m%d");
    // The new key lands after unknown_key and before the blank line, so the gap in front of
    // [Other] stays where it was.
    file.SetInt("PROGRAMDATA", "thumbwidth", 160);
    // ProgramData2 begins like ProgramData but must not match it; it becomes a section of its own
    // at the end.
    file.SetInt("ProgramData2", "bMiniSize", 1);
    file.SetInt("other", "x", 2);
    EXPECT_EQ(file.Text(),
              "; my notes\n"
              "[ProgramData]\n"
              "Naming=%Y%m%d\n"
              "# not a key of ours\n"
              "unknown_key=kept\n"
              "thumbwidth=160\n"
              "\n"
              "[Other]\n"
              "x=2\n"
              "[ProgramData2]\n"
              "bMiniSize=1\n");
}

TEST(ProfileFileTest, FreshFileListsKeysInWriteOrder) {
    ProfileFile file;
    file.SetString("ProgramData", "indir", "/in/");
    file.SetString("ProgramData", "outdir", "/out/");
    file.SetString("ProgramData", "indir", "/in2/");
    EXPECT_EQ(file.Text(), "[ProgramData]\nindir=/in2/\noutdir=/out/\n");
}

TEST(ProfileFileTest, KeepsCrLfLineEnds) {
    ProfileFile file("[ProgramData]\r\nnaming=a\r\n");
    EXPECT_EQ(file.GetString("ProgramData", "naming", ""), "a");
    file.SetString("ProgramData", "naming", "b");
    // The added line takes CR LF from the text around it, so the file does not end up with mixed
    // line ends.
    file.SetString("ProgramData", "outdir", "c");
    EXPECT_EQ(file.Text(), "[ProgramData]\r\nnaming=b\r\noutdir=c\r\n");
}

// An editor that saves UTF-8 puts a byte-order mark before the first header. The first section is
// still the first section, and the mark stays where the editor put it.
TEST(ProfileFileTest, ByteOrderMarkKeepsTheFirstSection) {
    const std::string bom = "\xEF\xBB\xBF";
    for (const char* end : {"\n", "\r\n"}) {
        SCOPED_TRACE(end[0] == '\r' ? "CR LF" : "LF");
        const std::string eol = end;
        ProfileFile file(bom + "[ProgramData]" + eol + "naming=a" + eol + "m_counter_exec=4" + eol);
        EXPECT_EQ(file.GetString("ProgramData", "naming", "fallback"), "a");
        EXPECT_EQ(file.GetInt("ProgramData", "m_counter_exec", 0), 4);
        file.SetInt("ProgramData", "m_counter_exec", 5);
        file.SetString("ProgramData", "outdir", "c");
        EXPECT_EQ(file.Text(), bom + "[ProgramData]" + eol + "naming=a" + eol + "m_counter_exec=5" + eol +
                                   "outdir=c" + eol);
    }
    // A text that is nothing but the mark has no line end to copy, so the new lines end in LF, and
    // the header goes after the mark.
    ProfileFile onlyMark(bom);
    onlyMark.SetInt("ProgramData", "m_counter_exec", 1);
    EXPECT_EQ(onlyMark.Text(), bom + "[ProgramData]\nm_counter_exec=1\n");
}

}  // namespace
}  // namespace kalvo
