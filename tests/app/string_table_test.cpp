/*
 * Checks the numbered interface texts and the module files that can replace them. A StringTable
 * starts with the program's own Japanese texts; ResourceSource looks for a module in a folder, has
 * ResourceModule parse it and refills the table from the result. ChooseLanguageModule adds the
 * choice of file by window size mode. Two outcomes are kept apart throughout: whether a module
 * file exists, which the load call returns, and whether it parsed, which shows in Module() and
 * LoadError(). The last tests hold the shipped English module against the built-in texts.
 */
#include "app/string_table.h"

#include <gtest/gtest.h>

#include "app/resource_source.h"
#include "app/text_format.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using test::ReadTextFile;
using test::TempDir;
using test::WriteTextFile;

TEST(StringTableTest, StartsWithTheProgramsOwnJapaneseTexts) {
    StringTable table;
    EXPECT_EQ(table.Text(101), "Kalvo について(&A)...");
    EXPECT_EQ(table.Text(107), "JPGファイルやフォルダのウィンドウへの\nドラッグアンドドロップも受け付けます");
    EXPECT_EQ(table.Text(129), "設定とオプションを保存しました");
    EXPECT_EQ(table.Text(148), "命名法とは?");
    // These pairs must stay word for word the same; rewording only one text of a pair fails here.
    EXPECT_EQ(table.Text(121), table.Text(124));
    EXPECT_EQ(table.Text(132), table.Text(141));
    // A number without a text gives an empty string, not an error; 100 and 149 lie just outside
    // the numbers 101 and 148 read above.
    EXPECT_EQ(table.Text(100), "");
    EXPECT_EQ(table.Text(149), "");
    // Arguments are taken strictly in the order of the placeholders: five counts, the megabytes,
    // then hours, minutes and seconds. 12.34 prints as 12.3, and 0, 1, 5 as 0:01:05.
    EXPECT_EQ(
        table.Format(117, {int64_t{3}, int64_t{1}, int64_t{2}, int64_t{0}, int64_t{0}, 12.34, int64_t{0},
                           int64_t{1}, int64_t{5}}),
        "終了しました\n正常3個 元ファイル削除1個 サムネイル2個 回転0個 エラー0個\nコピー終了 12.3 Mbytes\n"
        "時間 0:01:05");
    // The letter is passed twice because the text names the drive twice and each placeholder uses
    // up one argument.
    EXPECT_EQ(table.Format(108, {int64_t{'F'}, int64_t{'F'}}),
              "F ドライブをイジェクトできませんでした\n現在他のプログラムで F "
              "ドライブを参照してはいないでしょうか");
}

class LanguageModuleTest : public ::testing::Test {
protected:
    void WriteModule(const std::string& name, const std::string& body) {
        ASSERT_TRUE(WriteTextFile(m_dir / name, "KALVO-RESOURCES 1\n[strings]\n" + body));
    }

    TempDir m_dir;
    // Must be declared after m_dir, since members are initialized in declaration order and this
    // one reads the folder's path.
    ResourceSource m_source{m_dir.Path() + "/"};
    StringTable m_table;
};

TEST_F(LanguageModuleTest, MissingModuleKeepsTheOwnTexts) {
    // A marker that is neither a built-in text nor a module's, so a table left untouched by the
    // load would show.
    m_table.SetText(105, "stale");
    EXPECT_FALSE(m_source.LoadLanguageModule(kEnglishModule, m_table));
    EXPECT_EQ(m_source.Module(), nullptr);
    EXPECT_EQ(m_table.Text(105), "中止");  // the table is reloaded even when nothing was found
}

TEST_F(LanguageModuleTest, ModuleTextsReplaceTheTableAndMissingNumbersAreEmpty) {
    // The doubled backslashes reach the file as two-character escapes, which the parser turns into
    // a newline, a backslash and a tab. The comment line and the blank line are skipped, and 107
    // has a tab with nothing after it, which is a valid empty text.
    WriteModule(kEnglishModule, "105\tStop\n# comment\n\n129\tSaved\\nline two\\\\ \\t end\n107\t\n");
    EXPECT_TRUE(m_source.LoadLanguageModule(kEnglishModule, m_table));
    ASSERT_NE(m_source.Module(), nullptr);
    EXPECT_EQ(m_table.Text(105), "Stop");
    EXPECT_EQ(m_table.Text(129), "Saved\nline two\\ \t end");
    EXPECT_EQ(m_table.Text(107), "");
    EXPECT_EQ(m_table.Text(101), "");  // the module lacks it
}

TEST_F(LanguageModuleTest, BrokenModuleExistsButLeavesTheCurrentSource) {
    WriteModule(kEnglishModule, "105\tStop\n106 no tab\n");
    EXPECT_TRUE(m_source.LoadLanguageModule(kEnglishModule, m_table));
    EXPECT_EQ(m_source.Module(), nullptr);
    EXPECT_EQ(m_source.LoadError(), (m_dir / kEnglishModule) + ": line 4: a string needs a number, a tab and its text");
    EXPECT_EQ(m_table.Text(105), "中止");
}

TEST_F(LanguageModuleTest, CompactModeChoosesTheJapaneseModuleFirst) {
    WriteModule(kJapaneseCompactModule, "105\tjp small\n");
    WriteModule(kEnglishCompactModule, "105\ten small\n");
    WriteModule(kEnglishModule, "105\ten\n");
    ChooseLanguageModule(m_source, WindowSizeMode::Compact, m_table);
    EXPECT_EQ(m_table.Text(105), "jp small");

    // A second source starts with no module loaded, while the table is reused: 105 has to change
    // from "jp small" to "en", so the load replaces what an earlier module left.
    ResourceSource normal(m_dir.Path() + "/");
    ChooseLanguageModule(normal, WindowSizeMode::Normal, m_table);
    EXPECT_EQ(m_table.Text(105), "en");
}

TEST_F(LanguageModuleTest, CompactModeTriesEnglishOnlyWhenTheJapaneseFileIsAbsent) {
    WriteModule(kEnglishCompactModule, "105\ten small\n");
    ChooseLanguageModule(m_source, WindowSizeMode::Compact, m_table);
    EXPECT_EQ(m_table.Text(105), "en small");

    // An unloadable Japanese module still counts as found: the program's own texts stay.
    ASSERT_TRUE(WriteTextFile(m_dir / kJapaneseCompactModule, "not a module\n"));
    // A fresh source and table keep the "en small" loaded above from showing through. The English
    // compact file is still there, so getting the built-in text proves that the fallback depends
    // on the Japanese file being absent, not on its failing to load.
    ResourceSource again(m_dir.Path() + "/");
    StringTable table;
    ChooseLanguageModule(again, WindowSizeMode::Compact, table);
    EXPECT_EQ(table.Text(105), "中止");
}

TEST_F(LanguageModuleTest, CompactModeIgnoresTheNormalEnglishModule) {
    WriteModule(kEnglishModule, "105\ten\n");
    // Neither compact file exists here, and the search ends there instead of going on to the
    // full-size English module.
    ChooseLanguageModule(m_source, WindowSizeMode::Compact, m_table);
    EXPECT_EQ(m_table.Text(105), "中止");
}

// Each text breaks one rule, and the error must name the line where it does. Numbers are taken
// strictly: a leading blank before 101 is refused, not trimmed.
TEST(ResourceModuleTest, FormatErrors) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "line 1: the first line is not \"KALVO-RESOURCES 1\""},
        {"KALVO-RESOURCES 2\n", "line 1: the first line is not \"KALVO-RESOURCES 1\""},
        {"KALVO-RESOURCES 1\n101\tx\n", "line 2: a line outside any section"},
        {"KALVO-RESOURCES 1\n[strings]\nabc\tx\n", "line 3: the string number is not a number in 1..65535"},
        {"KALVO-RESOURCES 1\n[strings]\n0\tx\n", "line 3: the string number is not a number in 1..65535"},
        {"KALVO-RESOURCES 1\n[strings]\n65536\tx\n", "line 3: the string number is not a number in 1..65535"},
        {"KALVO-RESOURCES 1\n[strings]\n 101\tx\n", "line 3: the string number is not a number in 1..65535"},
        {"KALVO-RESOURCES 1\n[strings]\n101\tC:\\x\n",
         "line 3: the text holds an unknown escape (only \\n, \\r, \\t and \\\\ are known)"},
        {"KALVO-RESOURCES 1\n[strings]\n101\tends in \\\n",
         "line 3: the text holds an unknown escape (only \\n, \\r, \\t and \\\\ are known)"},
        {"KALVO-RESOURCES 1\r\n[strings]\r\n101\ta\r\n101\tb\r\n", "line 4: string 101 appears twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ResourceModule module;
        std::string error;
        EXPECT_FALSE(module.Parse(c.text, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(module.FindString(101), nullptr);
    }
}

TEST(ResourceModuleTest, KeepsOtherSectionsForTheirReaders) {
    ResourceModule module;
    std::string error;
    ASSERT_TRUE(module.Parse(
        "KALVO-RESOURCES 1\r\n[pictures]\r\nicon\t128\r\n[strings]\r\n101\tAbout\r\n", error))
        << error;
    ASSERT_NE(module.SectionLines("pictures"), nullptr);
    // Lines of a section the parser does not interpret are handed out as written, tab included,
    // but without the carriage return of the file's line ending.
    EXPECT_EQ(*module.SectionLines("pictures"), std::vector<std::string>{"icon\t128"});
    // The strings section is turned into numbered texts, so it is reached through FindString and
    // not as raw lines.
    EXPECT_EQ(module.SectionLines("strings"), nullptr);
    ASSERT_NE(module.FindString(101), nullptr);
    EXPECT_EQ(*module.FindString(101), "About");
}

// The shipped English module: it loads, has every text, and each text takes the same arguments as
// the program's own, so a caller formatting it gets the values where they belong.
TEST(ShippedEnglishModuleTest, TranslatesEveryTextWithTheSamePlaceholders) {
    ResourceModule module;
    std::string error;
    ASSERT_TRUE(module.Parse(ReadTextFile(std::string(KALVO_SOURCE_DIR) + "/resources/kalvo_en"), error))
        << error;
    for (int id = kFirstTextId; id <= kLastTextId; ++id) {
        SCOPED_TRACE(id);
        const std::string* text = module.FindString(id);
        // Has to be an ASSERT: the lines below dereference the pointer.
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->empty());
        // Catches a text copied into the module without being translated.
        EXPECT_NE(*text, BuiltInText(id));
        // Compares the kinds and their order only, so a translation may change a width such as
        // %02d to %d but may not swap a text with a number.
        EXPECT_EQ(PlaceholderKinds(*text), PlaceholderKinds(BuiltInText(id)));
    }
}

TEST(ShippedEnglishModuleTest, BuildCopiesItToTheModuleShelf) {
    // Compares the whole contents, so an edited resource fails here until the build has copied it
    // again.
    EXPECT_EQ(ReadTextFile(std::string(KALVO_BIN_DIR) + "/modules/kalvo_en"),
              ReadTextFile(std::string(KALVO_SOURCE_DIR) + "/resources/kalvo_en"));
}

}  // namespace
}  // namespace kalvo
