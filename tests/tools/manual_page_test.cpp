// The manual pages as the build writes them, checked against the tables the programs work from.
#include "mkoptiondocs/manual_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/resource_source.h"
#include "app/string_table.h"
#include "engine/naming/name_pattern.h"
#include "engine/model/import_settings.h"
#include "mkoptiondocs/completion_script.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::string Resource(const std::string& name) {
    return test::ReadTextFile(std::string(KALVO_SOURCE_DIR) + "/resources/" + name);
}

// The page of `program` in English, as mkoptiondocs makes it.
std::string PageOf(const std::string& program) {
    StringTable texts;
    ResourceSource source(std::string(KALVO_SOURCE_DIR) + "/resources/");
    EXPECT_TRUE(source.LoadLanguageModule("kalvo_en", texts));
    return docs::ProgramManualPage(Resource(program + ".1.in"), Resource("kalvo-shared.1.in"), texts, "9.9",
                                   "2027-01-04");
}

// What each code prints for the sample of the pages: IMG_0001.JPG, a Canon EOS 20D, shot on Monday
// 14 February 2005 at 12:34:59, the first import of its day.
const std::map<char, std::string> kSampleExpansions = {
    {'Y', "2005"},     {'y', "05"},  {'m', "02"},  {'d', "14"},  {'H', "12"},         {'M', "34"},
    {'S', "59"},       {'w', "Mon"}, {'W', "月"},  {'g', "17"},  {'k', "Canon"},      {'l', "Canon EOS 20D"},
    {'o', "IMG_0001"}, {'e', "jpg"}, {'E', "JPG"}, {'c', "001"}, {'p', "~/Pictures"}, {'%', "%"},
};

// Every code of the expansion's table has its paragraph, with its meaning and what it prints for the
// sample, in both pages; a code added to the table without an example here fails too.
TEST(ManualPageTest, EveryPatternCodeIsListedWithAnExample) {
    for (const char* program : {"kalvo", "kalvo-cli"}) {
        SCOPED_TRACE(program);
        const std::string page = PageOf(program);
        for (const NameCode& code : NameCodes()) {
            SCOPED_TRACE(std::string(1, code.code));
            const auto example = kSampleExpansions.find(code.code);
            ASSERT_NE(example, kSampleExpansions.end());
            EXPECT_THAT(page, HasSubstr(std::string(".TP\n.B %") + code.code + "\n" + code.meaning +
                                        ": \\fB" + example->second + "\\fR\n"));
        }
        EXPECT_THAT(page, HasSubstr("\\fB%aY%am%ad\\fR gives \\fB20050301\\fR"));
        EXPECT_THAT(page, Not(HasSubstr("@")));
    }
}

// The defaults the pages give are those of a fresh settings record; and every page names what it
// reads and writes, the variables it takes and how it ends.
TEST(ManualPageTest, DefaultsFilesAndVariablesAreListed) {
    const ImportSettings fresh;
    for (const char* program : {"kalvo", "kalvo-cli"}) {
        SCOPED_TRACE(program);
        const std::string page = PageOf(program);
        EXPECT_THAT(page, HasSubstr("\\fB" + fresh.naming +
                                    "\\fR, which names the sample \\fB050214_123459.JPG\\fR"));
        EXPECT_THAT(page, HasSubstr("\\fBJPG,JPEG,AVI,MOV\\fR"));
        EXPECT_EQ(fresh.collision_rule, CollisionRule::NoCopy);
        EXPECT_THAT(page, HasSubstr("the file is not copied (\\fB\\-ow_nocopy\\fR)"));
        EXPECT_THAT(page, HasSubstr("\\fB~/Pictures/%Y%m/thumb_out/%Y%m/\\fR"));
        for (const char* named : {"Kalvo.ini", "kalvo_en", "Kalvo.html", ".SH EXIT STATUS", "KALVO_VOLUMES",
                                  "KALVO_WORKERS", "LC_MESSAGES", "Orientation 3", "same second",
                                  "XDG_STATE_HOME", "$XDG_STATE_HOME/kalvo/imported.db"})
            EXPECT_THAT(page, HasSubstr(named));
    }
}

// How a page names an option: roff's minus signs for the "-" typed.
std::string Roff(const std::string& text) {
    std::string escaped;
    for (char c : text) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    return escaped;
}

// Every option of the table, the ledger's requests included, has its paragraph in both pages, and the
// completion offers its words.
TEST(ManualPageTest, EveryOptionOfTheTableIsDocumentedAndCompleted) {
    StringTable texts;
    ResourceSource source(std::string(KALVO_SOURCE_DIR) + "/resources/");
    ASSERT_TRUE(source.LoadLanguageModule("kalvo_en", texts));
    const std::string completion = docs::CompletionScript(OptionTable());
    const size_t list = completion.rfind("compgen -W '") + 12;
    const std::string offered = " " + completion.substr(list, completion.find('\'', list) - list) + " ";
    for (const char* program : {"kalvo", "kalvo-cli"}) {
        const std::string page = PageOf(program);
        for (const OptionLine& option : OptionLines(texts)) {
            SCOPED_TRACE(std::string(program) + " " + option.option);
            const std::string names = "\"" + Roff(option.names);
            const std::string request = option.valueName.empty() ? ".B " : ".BI ";
            EXPECT_THAT(page, HasSubstr(".TP\n" + request + names));
            EXPECT_THAT(page, HasSubstr("\n" + option.description + "\n"));
            if (option.option != "/") {
                EXPECT_THAT(offered, HasSubstr(" " + option.option + " "));
            }
        }
        EXPECT_THAT(page, HasSubstr(".BI \"\\-\\-forget\\-imported \" \"CARD|all\""));
        EXPECT_THAT(page, HasSubstr(".B \"\\-\\-imported\"\n"));
    }
    EXPECT_THAT(completion, HasSubstr("|--forget-imported)\n            return ;;"));
}

}  // namespace
}  // namespace kalvo
