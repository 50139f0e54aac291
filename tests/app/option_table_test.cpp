// The table of options that --help, the manual pages and the shell completion are made from, against
// the command line the programs really take and the texts every language gives it.
#include "app/option_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <set>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/info_request.h"
#include "app/resource_source.h"
#include "app/string_table.h"

namespace kalvo {
namespace {

// The words that are no option of ApplyCommandLine: the bare input folder and the requests answered
// in place of a run.
bool AnsweredElsewhere(const std::string& word) {
    return word == "/" || InfoRequestIn({word}) != InfoRequest::None;
}

TEST(OptionTableTest, ListsExactlyTheOptionsTheCommandLineTakes) {
    std::set<std::string> listed;
    for (const OptionEntry& entry : OptionTable())
        if (!AnsweredElsewhere(entry.word)) listed.insert(entry.word);
    const std::vector<std::string> taken = CommandLineOptionWords();
    EXPECT_EQ(listed, std::set<std::string>(taken.begin(), taken.end()));
    EXPECT_EQ(listed.size(), taken.size());
}

TEST(OptionTableTest, EachOptionTakesTheValueItIsListedWith) {
    for (const OptionEntry& entry : OptionTable()) {
        if (AnsweredElsewhere(entry.word)) continue;
        SCOPED_TRACE(entry.word);
        ImportSettings settings;
        const bool alone = ApplyCommandLine({entry.word}, settings).accepted;
        const bool on = ApplyCommandLine({entry.word, "on"}, settings).accepted;
        // The clock options and -camera take only their own forms of text.
        const std::string word = entry.word;
        const char* text = word == "-timeshift"  ? "+01:00:00"
                           : word == "-timezone" ? "camera"
                           : word == "-camera"   ? "Canon EOS 5D@usb:001,004"
                                                 : "%y%m/";
        const bool other = ApplyCommandLine({entry.word, text}, settings).accepted;
        switch (entry.value) {
            case OptionValue::None:
                EXPECT_TRUE(alone);
                EXPECT_FALSE(other);  // the next word is read as an option of its own
                break;
            case OptionValue::OnOff:
                EXPECT_FALSE(alone);
                EXPECT_TRUE(on);
                EXPECT_FALSE(other);
                break;
            case OptionValue::Folder:
            case OptionValue::Other:
                EXPECT_FALSE(alone);
                EXPECT_TRUE(other);
                break;
        }
    }
}

// The program's own table and each shipped module give every option a line whose value's name says
// what the option takes.
TEST(OptionTableTest, EveryLanguageDescribesEveryOption) {
    for (const char* module : {"", kEnglishModule, kJapaneseCompactModule, kEnglishCompactModule}) {
        SCOPED_TRACE(module);
        StringTable texts;
        ResourceSource source(std::string(KALVO_SOURCE_DIR) + "/resources/");
        if (*module != '\0') {
            ASSERT_TRUE(source.LoadLanguageModule(module, texts));
            ASSERT_TRUE(source.LoadError().empty()) << source.LoadError();
        }
        const std::vector<OptionLine> lines = OptionLines(texts);
        ASSERT_EQ(lines.size(), OptionTable().size());
        for (size_t i = 0; i < lines.size(); ++i) {
            const OptionEntry& entry = OptionTable()[i];
            SCOPED_TRACE(entry.word);
            EXPECT_EQ(lines[i].option, entry.word);
            EXPECT_FALSE(lines[i].description.empty());
            EXPECT_EQ(lines[i].description.find('\t'), std::string::npos);
            switch (entry.value) {
                case OptionValue::None: EXPECT_EQ(lines[i].valueName, ""); break;
                case OptionValue::OnOff: EXPECT_EQ(lines[i].valueName, "on|off"); break;
                case OptionValue::Folder:
                case OptionValue::Other: EXPECT_FALSE(lines[i].valueName.empty()); break;
            }
        }
    }
}

// The columns are measured as the programs measure them once start-up has set the user's locale.
TEST(OptionTableTest, UsageLinesTheDescriptionsUpInTheTerminalsColumns) {
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    StringTable texts;
    texts.SetText(kUsageText, "usage: kalvo-cli\n");
    for (const OptionEntry& entry : OptionTable()) texts.SetText(entry.textId, "\tx");
    texts.SetText(209, "on|off\tdetect");               // -autodetect
    texts.SetText(210, "ディレクトリ[,...]\tfolders");  // -indir: six wide characters
    texts.SetText(211, "FOLDER\tbare");                 // "/", which its value follows
    texts.SetText(215, "PATTERN\tfile rule");           // -thumbnailoutfile PATTERN: one column short
    texts.SetText(216, "A_LONG_VALUE_NAME\twide");      // past the column
    texts.SetText(223, "no tab at all");                // -ow_addsn: all description
    const std::string usage = UsageText(texts);
    for (const char* line : {
             "usage: kalvo-cli\n  -autodetect on|off        detect\n",
             "\n  -indir ディレクトリ[,...] folders\n",
             "\n  /FOLDER                   bare\n",
             "\n  -thumbnailoutfile PATTERN file rule\n",
             "\n  -thumbnailwidth A_LONG_VALUE_NAME wide\n",
             "\n  -ow_addsn                 no tab at all\n",
             "\n  -h, --help                x\n",
             "\n  --version                 x\n",
         }) {
        EXPECT_NE(usage.find(line), std::string::npos) << line << "\nin\n" << usage;
    }
    EXPECT_EQ(std::count(usage.begin(), usage.end(), '\n'), 1 + static_cast<long>(OptionTable().size()));
    std::setlocale(LC_CTYPE, "C");
}

}  // namespace
}  // namespace kalvo
