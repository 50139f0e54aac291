// --imported and --forget-imported against a ledger filled as a run fills it, and against ledgers that
// are missing or cannot be used.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/cli_sandbox.h"
#include "engine/ledger/import_ledger.h"
#include "platform/system_info.h"
#include "support/temp_dir.h"

namespace kalvo::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Runs the command-line program's listing and forgetting of past imports, and checks the text, the
// exit code and what stays on disk. The ledger is written directly through ImportLedger at the
// sandbox's ledger path, then the program runs as a child process on that same file, and the
// ledger is opened again afterwards to see what is left. A test that expects records has to fill
// the ledger before its first run; the others start from no ledger or from an unusable one.
ImportRecord Imported(const std::string& card, int64_t runTime, const std::string& path,
                      const std::string& library, const std::string& backup = {}) {
    // The time inside the source lies 86400 seconds, one day, before the run, so a listing that
    // printed it instead of the run time would show another date and fail. The hash is plain text
    // built from the path, which keeps the records' hashes distinct.
    return {"hash of " + path, {card, path, 1000, runTime - 86400}, library, backup, runTime};
}

class CliImported : public ::testing::Test {
protected:
    void SetUp() override { m_box.InstallEnglish(); }

    // Records as a run does; in another order than the listing's, which the ledger sorts.
    void Fill() {
        // Local to this helper, so the object is gone before a child process opens the same file.
        ImportLedger ledger(m_box.LedgerPath());
        ASSERT_TRUE(ledger.Open(0).Done());
        // IMG_0003 is recorded before IMG_0001, and EOS_DIGITAL before 1234-ABCD, so insertion
        // order cannot pass for the sorted order.
        for (const ImportRecord& record : {
                 Imported("EOS_DIGITAL", m_march1, "DCIM/100CANON/MVI_0001.MOV", "/lib/m1.mov"),
                 Imported("1234-ABCD", m_march2, "DCIM/100TEST/IMG_0003.JPG", "/lib/a3.jpg"),
                 Imported("1234-ABCD", m_march1, "DCIM/100TEST/IMG_0002.JPG", "/lib/a2.jpg",
                          "/backup/a2.jpg"),
                 Imported("1234-ABCD", m_march1, "DCIM/100TEST/IMG_0001.JPG", "/lib/a1.jpg"),
                 Imported("ZZ\x1b[2J", m_march2, "DCIM/\x1b]0;x\x07.JPG", "/lib/z.jpg"),
             })
            ASSERT_TRUE(ledger.Record(record).Done());
    }

    // Returns a value, so it checks with EXPECT: a gtest ASSERT compiles only in a function
    // returning void.
    std::vector<ImportRecord> Left() {
        ImportLedger ledger(m_box.LedgerPath());
        EXPECT_TRUE(ledger.Open(0).Done());
        return ledger.List().value;
    }

    CliSandbox m_box;
    // Built from local time, as the expected listings show it; the single-digit minute and second
    // also check the zero padding, 09:05:00 and 10:00:07.
    const int64_t m_march1 = MakeLocalTime(2005, 3, 1, 9, 5, 0);
    const int64_t m_march2 = MakeLocalTime(2005, 3, 2, 10, 0, 7);
};

// Card 1234-ABCD has two run times and so gets two date headings, with its files in path order
// under each.
TEST_F(CliImported, ListsTheFilesByCardThenRunDate) {
    Fill();
    const ChildOutcome run = m_box.Run({"--imported"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.err, IsEmpty());
    // What came from the card reaches the terminal without its control bytes.
    EXPECT_THAT(LinesOf(run.out),
                ElementsAre("Card 1234-ABCD", "  Imported 2005-03-01 09:05:00",
                            "    DCIM/100TEST/IMG_0001.JPG -> /lib/a1.jpg",
                            "    DCIM/100TEST/IMG_0002.JPG -> /lib/a2.jpg (backup /backup/a2.jpg)",
                            "  Imported 2005-03-02 10:00:07", "    DCIM/100TEST/IMG_0003.JPG -> /lib/a3.jpg",
                            "Card EOS_DIGITAL", "  Imported 2005-03-01 09:05:00",
                            "    DCIM/100CANON/MVI_0001.MOV -> /lib/m1.mov", "Card ZZ\\x1b[2J",
                            "  Imported 2005-03-02 10:00:07", "    DCIM/\\x1b]0;x\\x07.JPG -> /lib/z.jpg"));

    // The date follows the language's own rule.
    const CliSandbox japanese;
    // This sandbox has no English installed; pointing XDG_STATE_HOME at the first one's state
    // folder makes it list the same records.
    const ChildOutcome shown = japanese.Run({"--imported"}, {"XDG_STATE_HOME=" + m_box.StateFolder()});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_THAT(LinesOf(shown.out),
                testing::IsSupersetOf({"カード 1234-ABCD", "  2005/03/01 09:05:00 の取り込み",
                                       "    DCIM/100TEST/IMG_0001.JPG → /lib/a1.jpg"}));
}

// Of the five records three belong to 1234-ABCD, so forgetting it reports 3 and the later "all"
// reports 2.
TEST_F(CliImported, ForgetsOneCardOrAll) {
    Fill();
    const ChildOutcome one = m_box.Run({"--forget-imported", "1234-ABCD"});
    EXPECT_EQ(one.exitCode, 0) << one.err;
    EXPECT_EQ(one.out, "3 import records forgotten\n");
    std::vector<std::string> cards;
    for (const ImportRecord& record : Left()) cards.push_back(record.source.card);
    EXPECT_THAT(cards, ElementsAre("EOS_DIGITAL", "ZZ\x1b[2J"));

    // A card without records is most often a card named wrongly: the user hears of it.
    const ChildOutcome again = m_box.Run({"--forget-imported", "1234-ABCD"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_THAT(again.out, IsEmpty());
    EXPECT_THAT(again.err, HasSubstr("No imports are recorded for card 1234-ABCD"));

    const ChildOutcome all = m_box.Run({"--forget-imported", "all"});
    EXPECT_EQ(all.exitCode, 0) << all.err;
    EXPECT_EQ(all.out, "2 import records forgotten\n");
    EXPECT_THAT(Left(), IsEmpty());
    const ChildOutcome listed = m_box.Run({"--imported"});
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_EQ(listed.out, "No imports are recorded.\n");

    // A missing card name is a usage error with exit code 2, apart from the 1 for a card without
    // records.
    const ChildOutcome refused = m_box.Run({"--forget-imported"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_THAT(refused.err, HasSubstr("--forget-imported"));
}

// Neither command makes a ledger, nor its folder, to say that there is nothing in it.
TEST_F(CliImported, MissingLedgerHoldsNothingAndIsNotMade) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string out;
    } cases[] = {
        {{"--imported"}, 0, "No imports are recorded.\n"},
        {{"--forget-imported", "all"}, 0, "No imports are recorded.\n"},
        {{"--forget-imported", "1234-ABCD"}, 1, ""},
    };
    for (const Case& c : cases) {
        // The last argument tells the cases apart; the first is the same for both forgetting ones.
        SCOPED_TRACE(c.arguments.back());
        const ChildOutcome run = m_box.Run(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_EQ(run.out, c.out);
        // Checked after each run, since the cases share one sandbox and a folder made by one would
        // still be there for the next.
        EXPECT_FALSE(fs::exists(m_box.StateFolder()));
    }
    CliSandbox japanese;
    const ChildOutcome run = japanese.Run({"--imported"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "取り込みの記録はありません\n");
}

// A ledger that cannot be opened is reported with its reason, and left as it was found: a damaged one
// is neither set aside nor replaced by these commands.
TEST_F(CliImported, UnusableLedgerFailsWithItsReasonAndIsLeftAlone) {
    const std::string damaged = "this is no database, but somebody's notes\n";
    struct Case {
        const char* name;
        std::string file;
        std::string content;
        std::string reason;
    } cases[] = {
        {"a file for the folder", m_box.StateFolder() + "/kalvo", "x",
         m_box.StateFolder() + "/kalvo is not a folder"},
        {"a damaged ledger", m_box.LedgerPath(), damaged + std::string(8192, 'x'), "is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves a regular file named kalvo where the second needs a folder, so the
        // state folder is cleared before each case.
        fs::remove_all(m_box.StateFolder());
        fs::create_directories(fs::path(c.file).parent_path());
        ASSERT_TRUE(WriteTextFile(c.file, c.content));
        // Both commands run on the same file without rewriting it, so the second also meets
        // whatever the first left.
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"--imported"}, std::vector<std::string>{"--forget-imported", "all"}}) {
            SCOPED_TRACE(arguments.front());
            const ChildOutcome run = m_box.Run(arguments);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_THAT(run.out, IsEmpty());
            EXPECT_THAT(run.err, HasSubstr("The import ledger cannot be used: "));
            EXPECT_THAT(run.err, HasSubstr(c.reason));
            EXPECT_EQ(ReadTextFile(c.file), c.content);
            // Exactly one file means that nothing was set aside or created next to it.
            EXPECT_EQ(FilesUnder(m_box.StateFolder()).size(), 1u);
        }
    }
}

}  // namespace
}  // namespace kalvo::test
