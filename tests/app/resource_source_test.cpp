/*
 * Checks how a language module read from a file supplies dialog templates and texts, and which
 * module start-up settles on. The dialog tests write a module into a temporary folder, load it
 * into one source and one string table, and compare the source's answers with the built-in
 * templates. The language test builds fresh folders for each case, lets ChooseLanguage fill the
 * table, and reads text 105 to see which file won. A module that fails to parse shows up as
 * built-in text plus a load error.
 */
#include "app/resource_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/builtin_dialogs.h"
#include "app/string_table.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using test::TempDir;
using test::WriteTextFile;

// Dialog 153 alone, in the tab-separated form of a module. Load puts it after the [strings]
// section, so it brings its own section header but no file header.
constexpr const char* kEnglishSizeDialog =
    "[dialog 153]\ncaption\tWindow size\nsize\t187\t44\nfont\tMS UI Gothic\t9\n"
    "control\t1090\tcheckbox\t12\t9\t78\t10\t-\tSmall window\n"
    "control\t1\tbutton\t130\t7\t50\t14\tdefault\tOK\n"
    "control\t2\tbutton\t130\t24\t50\t14\t-\tCancel\n";

class DialogLookupTest : public ::testing::Test {
protected:
    // Writes the module and loads it into m_source and m_table together. The result is no verdict
    // on the content: it is still true for a module that fails to parse, so tests look at Module()
    // to learn whether the module took effect.
    bool Load(const std::string& body) {
        EXPECT_TRUE(
            WriteTextFile(m_dir / kEnglishModule, "KALVO-RESOURCES 1\n[strings]\n105\tStop\n" + body));
        return m_source.LoadLanguageModule(kEnglishModule, m_table);
    }

    TempDir m_dir;
    ResourceSource m_source{m_dir.Path() + "/"};
    StringTable m_table;
};

TEST_F(DialogLookupTest, WithoutAModuleTheProgramsOwnTemplatesServe) {
    // Pointers are compared, so the source has to hand out the built-in template itself, not an
    // equal copy.
    for (int number : kDialogNumbers) EXPECT_EQ(m_source.Dialog(number), BuiltInDialog(number)) << number;
    EXPECT_EQ(m_source.Dialog(101), nullptr);
}

TEST_F(DialogLookupTest, ATemplateTheModuleLacksIsTheProgramsOwn) {
    ASSERT_TRUE(Load(kEnglishSizeDialog));
    ASSERT_NE(m_source.Module(), nullptr);
    ASSERT_NE(m_source.Dialog(153), nullptr);
    EXPECT_EQ(m_source.Dialog(153)->caption, "Window size");
    EXPECT_EQ(m_source.Dialog(102), BuiltInDialog(102));
    EXPECT_EQ(m_table.Text(105), "Stop");
}

TEST_F(DialogLookupTest, AModuleWithABrokenDialogIsIgnoredWhole) {
    std::string broken = kEnglishSizeDialog;
    // Only the first control's kind changes. The [strings] section stays well formed, so text 105
    // reading 中止 below shows that nothing is taken from a module with one bad part.
    broken.replace(broken.find("checkbox"), 8, "tickbox");
    EXPECT_TRUE(Load(broken));
    EXPECT_EQ(m_source.Module(), nullptr);
    EXPECT_EQ(m_source.Dialog(153), BuiltInDialog(153));
    EXPECT_EQ(m_table.Text(105), "中止");
}


// Which module start-up takes: the user's own, else the module rule in the program's folder, else the
// locale's choice from the shelf. Each module says where it lies in text 105.
TEST(LanguageChoiceTest, UserFolderThenProgramFolderThenTheLocale) {
    constexpr LocaleLanguage ja = LocaleLanguage::Japanese, other = LocaleLanguage::Other;
    constexpr WindowSizeMode normal = WindowSizeMode::Normal, compact = WindowSizeMode::Compact;
    const std::vector<std::string> fullShelf = {"shelf/kalvo_en", "shelf/kalvo_jp_small", "shelf/kalvo_en_small"};
    struct Case {
        const char* name;
        LocaleLanguage locale;
        WindowSizeMode mode;
        std::vector<std::string> files;  // "place/module"; "!" before it for a module that does not parse
        const char* text105;
    };
    const Case cases[] = {
        {"Japanese locale: the program's own", ja, normal, fullShelf, "中止"},
        {"other locale: English", other, normal, fullShelf, "shelf kalvo_en"},
        {"Japanese locale, compact: the compact Japanese module", ja, compact, fullShelf, "shelf kalvo_jp_small"},
        {"other locale, compact: the compact English module", other, compact, fullShelf, "shelf kalvo_en_small"},
        {"other locale without its module on the shelf", other, normal, {"shelf/kalvo_en_small"}, "中止"},
        {"a module next to the program beats the locale", ja, normal, {"program/kalvo_en", "shelf/kalvo_en"},
         "program kalvo_en"},
        {"the module rule next to the program, compact", other, compact,
         {"program/kalvo_jp_small", "program/kalvo_en_small", "shelf/kalvo_en_small"}, "program kalvo_jp_small"},
        {"compact ignores kalvo_en next to the program", other, compact, {"program/kalvo_en", "shelf/kalvo_en_small"},
         "shelf kalvo_en_small"},
        {"the user's module beats the locale", ja, normal, {"user/kalvo_en"}, "user kalvo_en"},
        {"the user's module beats the program's folder", other, normal,
         {"user/kalvo_en", "program/kalvo_en", "shelf/kalvo_en"}, "user kalvo_en"},
        {"the user's compact module", ja, compact, {"user/kalvo_en_small", "program/kalvo_jp_small"},
         "user kalvo_en_small"},
        {"a user's module of the other size does not count", other, normal,
         {"user/kalvo_jp_small", "program/kalvo_en"}, "program kalvo_en"},
        {"a broken user's module still is the user's choice", other, normal,
         {"!user/kalvo_en", "program/kalvo_en", "shelf/kalvo_en"}, "中止"},
        {"a broken shelf module leaves the program's own", other, normal, {"!shelf/kalvo_en"}, "中止"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        bool anyBroken = false;
        for (std::string file : c.files) {
            const bool broken = file.starts_with("!");
            anyBroken = anyBroken || broken;
            if (broken) file.erase(0, 1);
            // "user/kalvo_en" splits at the slash into "user" and "kalvo_en"; a module that parses
            // then carries "user kalvo_en" as text 105, naming folder and file at once.
            const std::string place = file.substr(0, file.find('/'));
            const std::string module = file.substr(file.find('/') + 1);
            const std::string body =
                broken ? "not a module\n" : "KALVO-RESOURCES 1\n[strings]\n105\t" + place + " " + module + "\n";
            ASSERT_TRUE(WriteTextFile(dir / file, body));
        }
        const LanguagePlaces places{dir / "user/", dir / "program/", dir / "shelf/", c.locale};
        ResourceSource source(places.programFolder);
        StringTable table;
        // Acts as a leftover text. The cases that expect 中止 pass only if ChooseLanguage also
        // resets the table when it ends up with no module.
        table.SetText(105, "stale");
        ChooseLanguage(source, c.mode, places, table);
        EXPECT_EQ(table.Text(105), c.text105);
        // Whoever put a broken module there learns why it is not used.
        EXPECT_EQ(source.LoadError().empty(), !anyBroken) << source.LoadError();
    }
}

}  // namespace
}  // namespace kalvo
