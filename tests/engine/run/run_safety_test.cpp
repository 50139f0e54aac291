#include <gtest/gtest.h>

#include <ostream>

#include <atomic>
#include <cerrno>
#include <set>
#include <filesystem>
#include <sys/stat.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "engine/run/run_import_fixture.h"
#include "platform/file_fault_hook.h"
#include "platform/files.h"
#include "platform/temporary_file.h"

namespace kalvo::test {
namespace {

// Makes chosen operations on chosen paths fail, for as long as it is installed.
class FaultInjector : public FileFaultHook {
public:
    FaultInjector() { SetFileFaultHook(this); }
    ~FaultInjector() override { SetFileFaultHook(nullptr); }

    void Fail(FileOperation operation, const std::string& path) { m_faults.insert({operation, path}); }

    int FaultFor(FileOperation operation, const std::string& path) override {
        return m_faults.count({operation, path}) != 0 ? EIO : 0;
    }

private:
    std::set<std::pair<FileOperation, std::string>> m_faults;
};

TEST_F(ImportRunTest, SourcesAreDeletedOnlyWhenSafelyCopied) {
    m_input.settings.b_deleteok = 1;
    const std::string plain = AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00", 1);
    const std::string locked = AddPicture("IMG_0002.JPG", "2024:05:01 10:00:01", 2);
    const std::string unflushed = AddPicture("IMG_0003.JPG", "2024:05:01 10:00:02", 3);
    ASSERT_TRUE(SetReadOnly(locked));
    FaultInjector faults;
    faults.Fail(FileOperation::Sync, Out() + "240501_100002.JPG");

    Run();

    EXPECT_FALSE(PathExists(plain));
    // A picture protected in the camera is copied, its copy writable, and it stays on the card.
    EXPECT_TRUE(PathExists(locked));
    EXPECT_FALSE(IsReadOnly(Out() + "240501_100001.JPG"));
    // A copy that could not be flushed is no copy: no file under its name, and the source stays.
    EXPECT_TRUE(PathExists(unflushed));
    EXPECT_EQ(FilesIn(Out()), (std::vector<std::string>{"240501_100000.JPG", "240501_100001.JPG"}));
    EXPECT_EQ(Summary(), (SummaryCounts{.copied = 2, .deleted = 1, .errors = 1}));
}

TEST_F(ImportRunTest, KeptSourcesNeedNoFlush) {
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00");
    FaultInjector faults;
    faults.Fail(FileOperation::Sync, Out() + "240501_100000.JPG");

    Run();

    EXPECT_EQ(Summary(), SummaryCounts{.copied = 1});
}

// With -verify on, a run that keeps its sources still reads every copy back from the disk: a copy the
// disk gives back differently fails in verify, although nothing is deleted, and the run fails.
TEST_F(ImportRunTest, VerifiedRunCatchesACopyThatReadsBackDifferently) {
    m_input.settings.b_verify = true;
    const std::string good = AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00", 1);
    const std::string bad = AddPicture("IMG_0002.JPG", "2024:05:01 10:00:01", 2);
    // The second file's copy reads back with a byte flipped; every block of the first reads true.
    class LyingDisk : public FileFaultHook {
    public:
        int FaultFor(FileOperation operation, const std::string& path) override {
            if (operation == FileOperation::Sync) ++syncs;
            return operation == FileOperation::ReadBack && path == lying ? EIO : 0;
        }
        std::string lying;
        std::atomic<int> syncs = 0;  // the copies are flushed on the check threads
    } disk;
    disk.lying = Out() + "240501_100001.JPG";
    SetFileFaultHook(&disk);

    Run();

    SetFileFaultHook(nullptr);
    ASSERT_EQ(m_view.outcomes.size(), 2u);
    EXPECT_EQ(m_view.outcomes[0].result, FileResult::Copied);
    EXPECT_EQ(m_view.outcomes[1].result, FileResult::Failed);
    ASSERT_EQ(m_view.outcomes[1].problems.size(), 1u);
    EXPECT_EQ(m_view.outcomes[1].problems[0].step, FileStep::Verify);
    EXPECT_TRUE(PathExists(good));
    EXPECT_TRUE(PathExists(bad));
    // Flushed before the read-back, or the read-back would read the cache.
    EXPECT_EQ(disk.syncs, 2);
    EXPECT_FALSE(m_result.Succeeded());
    EXPECT_TRUE(m_result.problems.empty());
}

// Importing a folder into itself under the overwrite rule with sources deleted: a picture whose new
// name is its own name must neither be copied onto itself nor deleted, however the folder is spelled.
struct SameFileCase {
    const char* name;
    const char* outdirInsideTemp;
};
void PrintTo(const SameFileCase& c, std::ostream* out) { *out << c.name; }

class SameFileTest : public ImportRunTest, public ::testing::WithParamInterface<SameFileCase> {};

TEST_P(SameFileTest, CountsAsErrorAndLeavesTheFileAlone) {
    ImportSettings& s = m_input.settings;
    s.outdir = m_temp / GetParam().outdirInsideTemp;
    s.naming = "%o";
    s.collision_rule = CollisionRule::Overwrite;
    s.b_deleteok = 1;
    const std::string first = AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00", 1);
    const std::string second = AddPicture("IMG_0002.JPG", "2024:05:01 10:00:01", 2);
    const std::string firstBytes = ReadTextFile(first);
    const std::string secondBytes = ReadTextFile(second);

    Run();

    EXPECT_EQ(ReadTextFile(first), firstBytes);
    EXPECT_EQ(ReadTextFile(second), secondBytes);
    EXPECT_EQ(FilesIn(Card()), (std::vector<std::string>{"IMG_0001.JPG", "IMG_0002.JPG"}));
    EXPECT_EQ(Summary(), SummaryCounts{.errors = 2});
    EXPECT_TRUE(Logged("Activity: -1=0"));
}

INSTANTIATE_TEST_SUITE_P(Spellings, SameFileTest,
                         ::testing::Values(SameFileCase{"SameText", "card/"},
                                           SameFileCase{"OtherSpelling", "card/../card/./"}),
                         [](const ::testing::TestParamInfo<SameFileCase>& info) { return info.param.name; });

TEST_F(ImportRunTest, FailedFilesAreCountedAndTheRestIsCopied) {
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00", 1);
    AddPicture("IMG_0002.JPG", "2024:05:01 10:00:01", 2);
    const std::string vanishing = AddPicture("IMG_0003.JPG", "2024:05:01 10:00:02", 3);
    const std::string old = "picture from an earlier import";
    ASSERT_TRUE(WriteTextFile(Out() + "240501_100000.JPG", old));
    ImportSettings& s = m_input.settings;
    s.collision_rule = CollisionRule::Overwrite;
    // The disk fills up while the first picture is written over an earlier copy, and the third
    // picture is gone from the card by the time it is copied. The copies run ahead of the reports, so
    // it goes once the files are named and before the copies begin.
    FaultInjector faults;
    faults.Fail(FileOperation::Write, Out() + "240501_100000.JPG");
    m_view.At("CopyStart", 1, [&] { std::remove(vanishing.c_str()); });

    Run();

    EXPECT_EQ(ReadTextFile(Out() + "240501_100000.JPG"), old);
    EXPECT_EQ(FilesIn(Out()), (std::vector<std::string>{"240501_100000.JPG", "240501_100001.JPG"}));
    EXPECT_EQ(Summary(), (SummaryCounts{.copied = 1, .errors = 2}));
    EXPECT_TRUE(Logged("Box(information): T120(0.0|0|0|0)"));
    EXPECT_FALSE(m_output.files.Entry(0).copied);
    EXPECT_TRUE(m_output.files.Entry(1).copied);
    EXPECT_FALSE(m_output.files.Entry(2).copied);
}

// Another import into the same library fills the chosen name while the copy is being made: the rule
// decides again, and the other program's file is never replaced.
struct NameTakenCase {
    const char* name;
    void (*rule)(ImportSettings&);
    std::vector<std::string> after;
    SummaryCounts counts;
};
void PrintTo(const NameTakenCase& c, std::ostream* out) { *out << c.name; }

class NameTakenMeanwhileTest : public ImportRunTest, public ::testing::WithParamInterface<NameTakenCase> {};

TEST_P(NameTakenMeanwhileTest, OtherFileStaysAndTheRuleDecidesAgain) {
    GetParam().rule(m_input.settings);
    m_input.settings.b_deleteok = 1;
    const std::string source = AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00");
    const std::string other = "another import's picture";
    m_view.At("Status: T115(", 1, [&] { ASSERT_TRUE(WriteTextFile(Out() + "240501_100000.JPG", other)); });

    Run();

    EXPECT_EQ(ReadTextFile(Out() + "240501_100000.JPG"), other);
    EXPECT_EQ(FilesIn(Out()), GetParam().after);
    EXPECT_EQ(Summary(), GetParam().counts);
    EXPECT_EQ(PathExists(source), GetParam().counts.copied == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, NameTakenMeanwhileTest,
    ::testing::Values(
        NameTakenCase{"Serial", [](ImportSettings& s) { s.collision_rule = CollisionRule::AddSerial; },
                      {"240501_100000.JPG", "240501_100000_01.JPG"}, {.copied = 1, .deleted = 1, .serials = 1}},
        NameTakenCase{"NoCopy", [](ImportSettings& s) { s.collision_rule = CollisionRule::NoCopy; },
                      {"240501_100000.JPG"}, {.skips = 1}}),
    [](const ::testing::TestParamInfo<NameTakenCase>& info) { return info.param.name; });

// A replace or a skip is decided files ahead of the file's claim. Another import renaming its own
// copy over the name in between changes what the decision rested on: the file is decided again on
// what is there now, and the other import's picture is never replaced.
struct ChangedBasisCase {
    const char* name;
    void (*rule)(ImportSettings&);
    Contents before;  // what the library holds: "ours" is the card's picture, "dup" other bytes
    Contents after;   // "theirs" is the other import's picture
    SummaryCounts counts;
};
void PrintTo(const ChangedBasisCase& c, std::ostream* out) { *out << c.name; }

class ChangedBasisTest : public ImportRunTest, public ::testing::WithParamInterface<ChangedBasisCase> {};

TEST_P(ChangedBasisTest, TheFileIsDecidedAgainAndTheOtherPictureStays) {
    const ChangedBasisCase& c = GetParam();
    c.rule(m_input.settings);
    m_input.settings.b_deleteok = 1;
    const std::string source = AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00", 1);
    const std::map<std::string, std::string> bytes = {
        {"ours", ReadTextFile(source)}, {"dup", "an earlier picture kept twice"}, {"theirs", "another import's picture"}};
    for (const auto& [name, tag] : c.before) ASSERT_TRUE(WriteTextFile(Out() + name, bytes.at(tag)));
    const std::string dest = Out() + "240501_100000.JPG";
    m_view.At("File: 0", 1, [&] {
        ASSERT_TRUE(WriteTextFile(Out() + "other-run.part", bytes.at("theirs")));
        std::filesystem::rename(Out() + "other-run.part", dest);
    });

    Run();

    EXPECT_EQ(TagFiles(Out(), bytes, "?"), c.after);
    EXPECT_EQ(Summary(), c.counts);
    EXPECT_EQ(PathExists(source), c.counts.deleted == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ChangedBasisTest,
    ::testing::Values(
        // The name's file had an identical numbered copy, so replacing it lost nothing, until the
        // other import put its picture there.
        ChangedBasisCase{"SmartSerialReplaceOfADuplicate",
                         [](ImportSettings& s) { Serial(s), s.m_SMARTREPLACE = 1; },
                         {{"240501_100000.JPG", "dup"}, {"240501_100000_01.JPG", "dup"}},
                         {{"240501_100000.JPG", "theirs"}, {"240501_100000_01.JPG", "dup"},
                          {"240501_100000_02.JPG", "ours"}},
                         {.copied = 1, .deleted = 1, .serials = 1}},
        // Under the overwrite rule with deletion only a file holding the source's own bytes is
        // replaced; the other import's picture is kept, and so is the source.
        ChangedBasisCase{"OverwriteOfTheSamePicture", Overwrite, {{"240501_100000.JPG", "ours"}},
                         {{"240501_100000.JPG", "theirs"}}, {.skips = 1}},
        // The picture was there already, until the other import replaced it: it is copied after all.
        ChangedBasisCase{"SmartSkip", [](ImportSettings& s) { Serial(s), s.m_SMARTREPLACE = 1; },
                         {{"240501_100000.JPG", "ours"}},
                         {{"240501_100000.JPG", "theirs"}, {"240501_100000_01.JPG", "ours"}},
                         {.copied = 1, .deleted = 1, .serials = 1}}),
    [](const ::testing::TestParamInfo<ChangedBasisCase>& info) { return info.param.name; });

// Two imports of one card at once under the overwrite rule, both deleting their sources: the other
// one puts its own copy of the first picture (made before this run deleted its source) in place of
// this run's copy. The copy is no longer this run's, but it is the only one left of that picture:
// the second picture of the same second must not replace it.
TEST_F(ImportRunTest, OverwriteNeverReplacesAnotherRunsCopyOfADeletedSource) {
    ImportSettings& s = m_input.settings;
    s.collision_rule = CollisionRule::Overwrite;
    s.b_deleteok = 1;
    const std::string first = AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00", 1);
    const std::string second = AddPicture("IMG_0002.JPG", "2024:05:01 10:00:00", 2);
    const std::string firstBytes = ReadTextFile(first);
    const std::string secondBytes = ReadTextFile(second);
    const std::string dest = Out() + "240501_100000.JPG";
    // Right after the first picture is done, before the second one's name is decided.
    m_view.At("Outcome: 0", 1, [&] {
        ASSERT_TRUE(WriteTextFile(Out() + "other-run.part", firstBytes));
        std::filesystem::rename(Out() + "other-run.part", dest);
    });

    Run();

    EXPECT_EQ(ReadTextFile(dest), firstBytes);
    EXPECT_FALSE(PathExists(first));
    EXPECT_EQ(ReadTextFile(second), secondBytes);
    EXPECT_EQ(FilesIn(Out()), std::vector<std::string>{"240501_100000.JPG"});
    EXPECT_EQ(Summary(), (SummaryCounts{.copied = 1, .deleted = 1, .skips = 1}));
    ASSERT_EQ(m_view.outcomes.size(), 2u);
    EXPECT_EQ(m_view.outcomes[1].dest, dest);
    EXPECT_NE(m_view.outcomes[1].skipReason, SkipReason::NameTaken);
}

// A link on the card leads to some file of the user's, which is no picture of the card: the
// collection passes it over, like a pipe, and a link put in a picture's place after the collection
// fails the copy with its reason. Nothing of the linked file reaches the library.
TEST_F(ImportRunTest, LinksOnTheCardAreNeverFollowed) {
    const std::string secret = m_temp / "home/private.JPG";
    ASSERT_TRUE(WriteTextFile(secret, ReadTextFile(AddPicture("IMG_0009.JPG", "2024:05:01 09:00:00", 9))));
    ASSERT_TRUE(std::filesystem::remove(Card() + "IMG_0009.JPG"));
    ASSERT_EQ(chmod(secret.c_str(), 0600), 0);
    ASSERT_EQ(symlink(secret.c_str(), (Card() + "IMG_0002.JPG").c_str()), 0);
    ASSERT_EQ(mkfifo((Card() + "IMG_0003.JPG").c_str(), 0644), 0);
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00", 1);
    const std::string swapped = AddPicture("IMG_0004.JPG", "2024:05:01 10:00:04", 4);
    m_view.At("CopyStart: ", 1, [&] {
        ASSERT_TRUE(std::filesystem::remove(swapped));
        ASSERT_EQ(symlink(secret.c_str(), swapped.c_str()), 0);
    });

    Run();

    EXPECT_EQ(FilesIn(Out()), std::vector<std::string>{"240501_100000.JPG"});
    EXPECT_EQ(Summary(), (SummaryCounts{.copied = 1, .errors = 1}));
    ASSERT_EQ(m_view.outcomes.size(), 2u);
    EXPECT_EQ(m_view.outcomes[1].source, swapped);
    ASSERT_EQ(m_view.outcomes[1].problems.size(), 1u);
    EXPECT_EQ(m_view.outcomes[1].problems[0].step, FileStep::Copy);
    EXPECT_NE(m_view.outcomes[1].problems[0].reason.find("symbolic links"), std::string::npos)
        << m_view.outcomes[1].problems[0].reason;
}

// A rotation command `name` in `folder` that runs the shell lines `script` ($2 is the picture).
std::string TurnCommand(const std::string& folder, const std::string& name, const std::string& script) {
    const std::string path = folder + "/" + name;
    EXPECT_TRUE(WriteTextFile(path, "#!/bin/sh\n" + script));
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

// Stands in for a rotation command whose result no longer decodes, as a lossless turn of a picture
// with a slightly damaged Huffman table does.
// `then` runs after it, as further shell lines.
std::string BreakingTurnCommand(const std::string& folder, const std::string& then = "") {
    return TurnCommand(folder, "breaking-turn", "printf 'not a picture any more' > \"$2\"\n" + then);
}

TEST_F(ImportRunTest, TurnThatBreaksThePictureKeepsAnUnturnedCopyAndTheSource) {
    ImportSettings& s = m_input.settings;
    s.b_orientation = 1;
    s.b_deleteok = 1;
    m_input.turnCommand = BreakingTurnCommand(m_temp.Path());
    const std::string source = AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00", 1, 6);
    const std::string bytes = ReadTextFile(source);

    Run();

    EXPECT_EQ(ReadTextFile(Out() + "240501_100000.JPG"), bytes);
    EXPECT_TRUE(PathExists(source));
    EXPECT_EQ(Summary(), (SummaryCounts{.copied = 1, .errors = 1}));
    ASSERT_EQ(m_view.outcomes.size(), 1u);
    EXPECT_EQ(m_view.outcomes[0].turn, StepResult::Failed);
    EXPECT_FALSE(m_view.outcomes[0].sourceDeleted);
}

// Another run clears the library's folder just as this one claims its turned picture's name; the turn
// command put a file of its own in the pending copy's place and ended.
class ClearingAtTheClaim : public FileFaultHook {
public:
    ClearingAtTheClaim(std::string folder, std::string name) : m_folder(std::move(folder)), m_name(std::move(name)) {
        SetFileFaultHook(this);
    }
    ~ClearingAtTheClaim() override { SetFileFaultHook(nullptr); }

    int FaultFor(FileOperation operation, const std::string& path) override {
        if (operation == FileOperation::Rename && path == m_folder + m_name) RemoveStaleTemporaryFiles(m_folder);
        return 0;
    }

private:
    std::string m_folder;
    std::string m_name;
};

TEST_F(ImportRunTest, TurnedCopyIsHeldUntilItTakesItsName) {
    ImportSettings& s = m_input.settings;
    s.b_orientation = 1;
    m_input.turnCommand =
        TurnCommand(m_temp.Path(), "replacing-turn", "cp \"$2\" \"$2.new\" && mv \"$2.new\" \"$2\"\n");
    const std::string bytes = ReadTextFile(AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00", 1, 6));
    ClearingAtTheClaim clearing(Out(), "240501_100000.JPG");

    Run();

    EXPECT_EQ(ReadTextFile(Out() + "240501_100000.JPG"), bytes);
    EXPECT_EQ(Summary(), (SummaryCounts{.copied = 1, .rotated = 1}));
}

// Another program removed the turned copy before the run could take hold of it again: the copy is
// made again, unturned, and the source stays.
TEST_F(ImportRunTest, TurnedCopyThatVanishedIsMadeAgainUnturned) {
    ImportSettings& s = m_input.settings;
    s.b_orientation = 1;
    s.b_deleteok = 1;
    m_input.turnCommand = TurnCommand(m_temp.Path(), "vanishing-turn", "rm -f \"$2\"\n");
    const std::string source = AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00", 1, 6);
    const std::string bytes = ReadTextFile(source);

    Run();

    EXPECT_EQ(ReadTextFile(Out() + "240501_100000.JPG"), bytes);
    EXPECT_TRUE(PathExists(source));
    EXPECT_EQ(Summary(), (SummaryCounts{.copied = 1, .errors = 1}));
    ASSERT_EQ(m_view.outcomes.size(), 1u);
    ASSERT_EQ(m_view.outcomes[0].problems.size(), 1u);
    EXPECT_EQ(m_view.outcomes[0].problems[0],
              (FileProblem{FileStep::Turn, "while taking hold of " + Out() +
                                               "240501_100000.JPG: No such file or directory; the copy stays unturned"}));
}

TEST_F(ImportRunTest, FileLostAfterABrokenTurnCountsOneError) {
    ImportSettings& s = m_input.settings;
    s.b_orientation = 1;
    const std::string source = m_temp / "card/IMG_0001.JPG";
    // The card is pulled while the turn runs: the unturned copy cannot be made again.
    m_input.turnCommand = BreakingTurnCommand(m_temp.Path(), "rm -f '" + source + "'\n");
    ASSERT_EQ(AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00", 1, 6), source);

    Run();

    EXPECT_FALSE(PathExists(Out() + "240501_100000.JPG"));
    EXPECT_EQ(Summary(), (SummaryCounts{.errors = 1}));
    ASSERT_EQ(m_view.outcomes.size(), 1u);
    EXPECT_EQ(m_view.outcomes[0].result, FileResult::Failed);
    ASSERT_EQ(m_view.outcomes[0].problems.size(), 2u);
    EXPECT_EQ(m_view.outcomes[0].problems[0].step, FileStep::Turn);
    EXPECT_EQ(m_view.outcomes[0].problems[1].step, FileStep::Copy);
}

TEST_F(ImportRunTest, FailedTurnAndThumbnailAreCountedWithTheirReasons) {
    ImportSettings& s = m_input.settings;
    s.b_orientation = 1;
    s.b_thumb = 1;
    m_input.turnCommand = m_temp / "no-such-command";
    // A file stands where the thumbnail folder should be.
    ASSERT_TRUE(WriteTextFile(m_temp / "thumbs", "not a folder"));
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00", 1, 6);

    Run();

    EXPECT_EQ(Summary(), (SummaryCounts{.copied = 1, .errors = 2}));
    ASSERT_EQ(m_view.outcomes.size(), 1u);
    const FileOutcome& outcome = m_view.outcomes[0];
    EXPECT_EQ(outcome.result, FileResult::Copied);
    EXPECT_EQ(outcome.turn, StepResult::Failed);
    EXPECT_EQ(outcome.thumbnail, StepResult::Failed);
    ASSERT_EQ(outcome.problems.size(), 2u);
    EXPECT_EQ(outcome.problems[0].step, FileStep::Turn);
    EXPECT_NE(outcome.problems[0].reason.find("no-such-command could not be started"), std::string::npos);
    EXPECT_EQ(outcome.problems[0].reason,
              (m_temp / "no-such-command") + " could not be started: No such file or directory");
    EXPECT_EQ(outcome.problems[1].step, FileStep::Thumbnail);
    EXPECT_NE(outcome.problems[1].reason.find("Not a directory"), std::string::npos) << outcome.problems[1].reason;
}

// Makes chosen operations fail with chosen errors: on the paths named, or on every path that holds a
// text, from the n-th time an operation is asked about such a path.
class PathFaults : public FileFaultHook {
public:
    PathFaults() { SetFileFaultHook(this); }
    ~PathFaults() override { SetFileFaultHook(nullptr); }

    void Fail(FileOperation operation, const std::string& pathOrPart, int error, int fromAsk = 1) {
        m_rules.push_back({operation, pathOrPart, error, fromAsk});
    }

    int FaultFor(FileOperation operation, const std::string& path) override {
        for (Rule& rule : m_rules) {
            if (rule.operation != operation || path.find(rule.part) == std::string::npos) continue;
            if (++rule.asked >= rule.fromAsk) return rule.error;
        }
        return 0;
    }

private:
    struct Rule {
        FileOperation operation;
        std::string part;
        int error;
        int fromAsk;
        int asked = 0;
    };
    std::vector<Rule> m_rules;
};

// A folder that cannot be made (a read-only file system) fails the files meant for it with the reason
// the system gave for the folder, not with what that left for the files.
TEST_F(ImportRunTest, FolderThatCannotBeMadeGivesItsOwnReason) {
    ImportSettings& s = m_input.settings;
    s.outdir = m_temp / "library/%Y/";
    s.b_thumb = 1;
    s.thumbdir = m_temp / "thumbs/%Y/";
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00");
    const struct {
        const char* name;
        std::string refused;  // the folder level that cannot be made
        FileResult result;
        FileStep step;
        SummaryCounts counts;
    } cases[] = {
        {"output folder", m_temp / "library", FileResult::Failed, FileStep::Copy, {.errors = 1}},
        {"thumbnail folder",
         m_temp / "thumbs",
         FileResult::Copied,
         FileStep::Thumbnail,
         {.copied = 1, .errors = 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(m_temp / "library");
        std::filesystem::remove_all(m_temp / "thumbs");
        m_view.outcomes.clear();
        m_log.clear();
        PathFaults faults;
        faults.Fail(FileOperation::CreateFolder, c.refused, EROFS);

        Run();

        ASSERT_EQ(m_view.outcomes.size(), 1u);
        const FileOutcome& outcome = m_view.outcomes[0];
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.problems,
                  (std::vector<FileProblem>{
                      {c.step, "while creating the folder " + c.refused + ": Read-only file system"}}));
        EXPECT_EQ(Summary(), c.counts);
    }
}

// The status writes at the end of a copy give the system's reason when every attempt failed: making
// the copy writable (the file then counts as failed) and giving it the source's file time.
TEST_F(ImportRunTest, FailedStatusWritesGiveTheSystemsReason) {
    const std::string dest = Out() + "240501_100000.JPG";
    const struct {
        const char* name;
        int fromAsk;  // the copy's first status write clears its read-only attribute, the next set its time
        FileResult result;
        FileProblem problem;
        SummaryCounts counts;
    } cases[] = {
        {"writable",
         1,
         FileResult::Failed,
         {FileStep::Writable,
          "while clearing the read-only attribute of " + dest + ": Operation not permitted"},
         {.errors = 1}},
        {"file time",
         2,
         FileResult::Copied,
         {FileStep::FileTime, "while setting the file time of " + dest + ": Operation not permitted"},
         {.copied = 1, .errors = 1}},
    };
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Out());
        m_view.outcomes.clear();
        m_log.clear();
        PathFaults faults;
        faults.Fail(FileOperation::StatusWrite, dest, EPERM, c.fromAsk);

        Run();

        ASSERT_EQ(m_view.outcomes.size(), 1u);
        EXPECT_EQ(m_view.outcomes[0].result, c.result);
        EXPECT_EQ(m_view.outcomes[0].problems, std::vector<FileProblem>{c.problem});
        EXPECT_EQ(Summary(), c.counts);
    }
}

// A picture that jpgrotw refuses is turned by re-encoding it, which a full disk can stop: the failure
// names the picture, not the temporary file it was worked on under.
TEST_F(ImportRunTest, TurnThatFillsTheDiskNamesThePicture) {
    ImportSettings& s = m_input.settings;
    s.b_orientation = 1;
    m_input.turnCommand = TurnCommand(m_temp.Path(), "refusing-turn", "exit 1\n");
    const std::string source = AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00", 1, 6);
    PathFaults faults;
    // Only the turned picture's bytes go to a file whose own name is a temporary one.
    faults.Fail(FileOperation::Write, "/.kalvo-", ENOSPC);

    Run();

    ASSERT_EQ(m_view.outcomes.size(), 1u);
    const FileOutcome& outcome = m_view.outcomes[0];
    EXPECT_EQ(outcome.result, FileResult::Copied);
    EXPECT_EQ(outcome.turn, StepResult::Failed);
    EXPECT_EQ(outcome.problems,
              (std::vector<FileProblem>{{FileStep::Turn, "while writing " + Out() +
                                                             "240501_100000.JPG: No space left on device"}}));
    EXPECT_EQ(ReadTextFile(Out() + "240501_100000.JPG"), ReadTextFile(source));
}

// Process numbers above the system's largest one belong to no process.
constexpr char kGoneProcess[] = "4194399";

TEST_F(ImportRunTest, TemporaryCopiesOfAKilledRunAreClearedBeforeWriting) {
    // An earlier version's copy under way in a running process; this version's files are locked.
    const std::string live = ".kalvo-" + std::to_string(getppid()) + "-7.tmp";
    const std::vector<std::string> stale = {".kalvo-locked-" + std::to_string(getpid()) + "-9.tmp",
                                            std::string(".kalvo-") + kGoneProcess + "-3.tmp",
                                            std::string(".kalvo-copy-") + kGoneProcess + "-0.tmp",
                                            std::string("240501_100000.JPG.kalvo-") + kGoneProcess + "-1.tmp"};
    for (const std::string& name : stale) ASSERT_TRUE(WriteTextFile(Out() + name, "half a picture"));
    ASSERT_TRUE(WriteTextFile(Out() + live, "a copy in progress"));
    ASSERT_TRUE(WriteTextFile(Out() + "notes.kalvo-x.tmp", "not ours"));
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00");

    Run();

    EXPECT_EQ(FilesIn(Out()), (std::vector<std::string>{live, "240501_100000.JPG", "notes.kalvo-x.tmp"}));
}

}  // namespace
}  // namespace kalvo::test
