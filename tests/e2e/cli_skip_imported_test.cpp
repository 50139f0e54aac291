// -skipimported on: kalvo-cli skips what the import ledger says was imported before, wherever the
// picture comes from and wherever its copy went since, and imports everything when the ledger
// cannot be used.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <thread>

#include "e2e/cli_sandbox.h"
#include "e2e/small_pictures.h"
#include "engine/ledger/import_ledger.h"
#include "mkcard/mkcard.h"
#include "platform/content_hasher.h"
#include "platform/sqlite_database.h"
#include "support/small_disk.h"

namespace kalvo::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr int kPictures = 6;
constexpr char kLedgerWarning[] = "The import ledger cannot be used: ";

// `count` pictures below `folder`, each shot (and written) in a second of its own; `first` numbers the
// first, so that two cards made with other numbers hold other pictures.
void WritePictures(const std::string& folder, int count, int first = 0, const std::string& stem = "IMG_") {
    for (int i = first; i < first + count; ++i) {
        const std::string second = (i < 10 ? "0" : "") + std::to_string(i);
        ASSERT_TRUE(WriteSmallPicture(folder + "/" + stem + std::to_string(1000 + i) + ".JPG",
                                      {"2005:02:14 10:00:" + second, static_cast<uint32_t>(i + 1)}));
    }
}

std::vector<std::string> ImportArguments(const CliSandbox& box, const std::string& folders) {
    return {"-autodetect", "off", "-indir", folders, "-outdir", box / "out/", "-makethumbnails", "off",
            "-rotatebyexif", "off", "-skipimported", "on"};
}

size_t CountLines(const std::string& text, const std::string& part) {
    const std::vector<std::string> lines = LinesOf(text);
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != line.npos; }));
}

size_t CopiedLines(const ChildOutcome& run) { return CountLines(run.out, "copied  "); }
size_t ImportedBeforeLines(const ChildOutcome& run) { return CountLines(run.out, "(imported on "); }

std::string HashOfFile(const std::string& path) {
    const std::string bytes = ReadTextFile(path);
    ContentHasher hasher;
    hasher.Add(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    const ContentHash hash = hasher.Digest();
    return std::string(hash.begin(), hash.end());
}

std::vector<ImportRecord> Records(const CliSandbox& box) {
    ImportLedger ledger(box.LedgerPath());
    EXPECT_TRUE(ledger.OpenExisting().Done());
    return ledger.List().value;
}

// The ledger is whole, and every file it holds is in the library with the content recorded.
void ExpectLedgerTrue(const CliSandbox& box) {
    SqliteDatabase check;
    std::string integrity;
    ASSERT_TRUE(check.Open(box.LedgerPath(), 1000ms));
    ASSERT_TRUE(check.QueryText("PRAGMA integrity_check", integrity));
    EXPECT_EQ(integrity, "ok");
    check.Close();
    for (const ImportRecord& record : Records(box)) {
        ASSERT_TRUE(fs::exists(record.libraryPath)) << record.source.path << " recorded as " << record.libraryPath;
        EXPECT_EQ(HashOfFile(record.libraryPath), record.hash) << record.libraryPath;
        EXPECT_EQ(fs::file_size(record.libraryPath), record.source.size) << record.libraryPath;
    }
}

// The contents in the library, with the number of files holding each.
std::map<std::string, int> LibraryContents(const CliSandbox& box) {
    std::map<std::string, int> contents;
    for (const std::string& name : FilesUnder(box / "out")) ++contents[ReadTextFile(box / ("out/" + name))];
    return contents;
}

class CliSkipImported : public ::testing::Test {
protected:
    void SetUp() override {
        m_box.InstallEnglish();
        WritePictures(Card(), kPictures);
    }
    std::string Card() const { return m_box / "cards/E/DCIM/100CANON"; }
    ChildOutcome Import(const std::string& folders, const std::vector<std::string>& variables = {}) const {
        return m_box.Run(ImportArguments(m_box, folders), variables);
    }

    CliSandbox m_box;
};

TEST_F(CliSkipImported, SecondImportOfACardSkipsEveryFileAsImportedBefore) {
    const ChildOutcome first = Import(Card() + "/");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(CopiedLines(first), static_cast<size_t>(kPictures));
    EXPECT_EQ(Records(m_box).size(), static_cast<size_t>(kPictures));
    ExpectLedgerTrue(m_box);
    const std::vector<std::string> library = FilesUnder(m_box / "out");

    const ChildOutcome second = Import(Card() + "/");
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(CopiedLines(second), 0u) << second.out;
    EXPECT_EQ(ImportedBeforeLines(second), static_cast<size_t>(kPictures)) << second.out;
    // Each skipped file names where its copy went.
    for (const ImportRecord& record : Records(m_box))
        EXPECT_THAT(second.out, HasSubstr(" as " + record.libraryPath + ")"));
    EXPECT_THAT(second.err, HasSubstr("Skipped " + std::to_string(kPictures) + " files imported before"));
    EXPECT_EQ(FilesUnder(m_box / "out"), library);
    EXPECT_EQ(Records(m_box).size(), static_cast<size_t>(kPictures));
}

// Moved, renamed or deleted since, a copy still counts as imported: the ledger remembers the picture,
// not the file.
TEST_F(CliSkipImported, LibraryReorganisedSinceStillSkipsWhatWasImported) {
    ASSERT_EQ(Import(Card() + "/").exitCode, 0);
    std::vector<std::string> library = FilesUnder(m_box / "out");
    ASSERT_EQ(library.size(), static_cast<size_t>(kPictures));
    const std::string out = m_box / "out/";
    fs::create_directories(out + "sorted/holiday");
    fs::rename(out + library[0], out + "sorted/holiday/first.jpg");
    fs::rename(out + library[1], out + library[1] + ".renamed.jpg");
    fs::remove(out + library[2]);
    const std::vector<std::string> reorganised = FilesUnder(m_box / "out");

    const ChildOutcome again = Import(Card() + "/");
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(CopiedLines(again), 0u) << again.out;
    EXPECT_EQ(ImportedBeforeLines(again), static_cast<size_t>(kPictures)) << again.out;
    EXPECT_EQ(FilesUnder(m_box / "out"), reorganised);
}

TEST_F(CliSkipImported, SamePicturesOnAnotherCardAreSkippedByTheirContent) {
    ASSERT_EQ(Import(Card() + "/").exitCode, 0);
    // Another card, other names, other file times: only the bytes are the same.
    const std::string other = m_box / "cards/F/DCIM/101OTHER";
    fs::create_directories(other);
    for (const auto& entry : fs::directory_iterator(Card())) {
        const std::string copy = other + "/X" + entry.path().filename().string();
        fs::copy_file(entry.path(), copy);
        fs::last_write_time(copy, fs::last_write_time(entry.path()) + 3h);
    }

    const ChildOutcome run = Import(other + "/");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(CopiedLines(run), 0u) << run.out;
    EXPECT_EQ(ImportedBeforeLines(run), static_cast<size_t>(kPictures)) << run.out;
    EXPECT_EQ(FilesUnder(m_box / "out").size(), static_cast<size_t>(kPictures));
}

// Both cards of a camera that writes each picture to two cards, in one run: each picture is imported
// once. With the names it has from its shooting time, the second file waits for the first to be
// finished; named after its source file, it is copied while the first one is still on its way.
TEST_F(CliSkipImported, SamePictureTwiceInOneRunIsImportedOnce) {
    struct Naming {
        const char* name;
        std::vector<std::string> options;
    };
    for (const Naming& naming : {Naming{"by shooting time", {}}, Naming{"by source name", {"-outfile", "%o", "-thumbnailoutfile", "%o"}}}) {
        SCOPED_TRACE(naming.name);
        CliSandbox box;
        box.InstallEnglish();
        const std::string first = box / "cards/E/DCIM/100CANON";
        const std::string second = box / "cards/F/DCIM/100CANON";
        WritePictures(first, kPictures);
        WritePictures(second, kPictures, 0, "DUP_");
        std::vector<std::string> arguments = ImportArguments(box, first + "/," + second + "/");
        arguments.insert(arguments.end(), naming.options.begin(), naming.options.end());

        const ChildOutcome run = box.Run(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(CopiedLines(run), static_cast<size_t>(kPictures)) << run.out;
        EXPECT_EQ(ImportedBeforeLines(run), static_cast<size_t>(kPictures)) << run.out;
        EXPECT_THAT(run.out, HasSubstr("(" + std::to_string(kPictures) + " of them imported before)"));
        const std::map<std::string, int> contents = LibraryContents(box);
        EXPECT_EQ(contents.size(), static_cast<size_t>(kPictures));
        for (const auto& [bytes, files] : contents) EXPECT_EQ(files, 1);
        ExpectLedgerTrue(box);
    }
}

// Two runs at once, each on a card of its own into one library: neither finds the ledger in its way,
// and between them they record every picture.
TEST_F(CliSkipImported, TwoRunsAtOnceBothRecordInOneLedger) {
    const std::string other = m_box / "cards/F/DCIM/100CANON";
    WritePictures(other, kPictures, kPictures);
    ChildOutcome first, second;
    std::thread parallel([&] { second = Import(other + "/"); });
    first = Import(Card() + "/");
    parallel.join();
    for (const ChildOutcome* run : {&first, &second}) {
        EXPECT_EQ(run->exitCode, 0) << run->err;
        EXPECT_THAT(run->err, Not(HasSubstr(kLedgerWarning)));
        EXPECT_EQ(CopiedLines(*run), static_cast<size_t>(kPictures));
    }
    EXPECT_EQ(Records(m_box).size(), static_cast<size_t>(2 * kPictures));
    ExpectLedgerTrue(m_box);

    const ChildOutcome both = Import(Card() + "/," + other + "/");
    EXPECT_EQ(CopiedLines(both), 0u) << both.out;
    EXPECT_EQ(ImportedBeforeLines(both), static_cast<size_t>(2 * kPictures)) << both.out;
}

TEST_F(CliSkipImported, SettingOffMakesNoLedger) {
    std::vector<std::string> arguments = ImportArguments(m_box, Card() + "/");
    arguments.back() = "off";
    for (int run = 0; run < 2; ++run) {
        const ChildOutcome off = m_box.Run(arguments);
        EXPECT_EQ(off.exitCode, 0) << off.err;
        EXPECT_EQ(ImportedBeforeLines(off), 0u);
    }
    EXPECT_FALSE(fs::exists(m_box.StateFolder() + "/kalvo")) << "a ledger folder was made";
}

// A ledger that cannot be used costs no picture: the run imports every file, says why once, and
// succeeds (it skipped nothing, which makes duplicates at worst).
void ExpectImportedDespiteTheLedger(const CliSandbox& box, const std::string& reason,
                                    const std::vector<std::string>& variables = {}) {
    const std::string card = box / "cards/E/DCIM/100CANON";
    WritePictures(card, kPictures);
    const ChildOutcome run = box.Run(ImportArguments(box, card + "/"), variables);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(CopiedLines(run), static_cast<size_t>(kPictures)) << run.out << run.err;
    EXPECT_EQ(CountLines(run.err, kLedgerWarning), 1u) << run.err;
    EXPECT_THAT(run.err, HasSubstr(reason));
    EXPECT_EQ(FilesUnder(box / "out").size(), static_cast<size_t>(kPictures));
}

TEST(CliSkipImportedFault, LedgerThatCannotBeOpenedIsReportedOnceAndEverythingIsImported) {
    struct Fault {
        const char* name;
        void (*make)(const CliSandbox&);
        const char* reason;  // a part of the reported reason
    };
    const Fault faults[] = {
        {"a folder in its place", [](const CliSandbox& box) { fs::create_directories(box.LedgerPath()); },
         "unable to open"},
        {"under a file", [](const CliSandbox& box) { ASSERT_TRUE(WriteTextFile(box.StateFolder(), "no folder")); },
         "Not a directory"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        CliSandbox box;
        box.InstallEnglish();
        fault.make(box);
        ExpectImportedDespiteTheLedger(box, fault.reason);
    }
}

// Another process holds the ledger's write lock for longer than the run waits.
TEST(CliSkipImportedFault, LedgerLockedPastTheTimeoutIsReportedOnceAndEverythingIsImported) {
    CliSandbox box;
    box.InstallEnglish();
    ImportLedger made(box.LedgerPath());
    ASSERT_TRUE(made.Open(0).Done());
    SqliteDatabase holder;
    ASSERT_TRUE(holder.Open(box.LedgerPath(), 0ms));
    ASSERT_TRUE(holder.Execute("BEGIN EXCLUSIVE"));
    ExpectImportedDespiteTheLedger(box, "locked", {"KALVO_LEDGER_TIMEOUT_MS=100"});
    ASSERT_TRUE(holder.Execute("ROLLBACK"));
    EXPECT_THAT(Records(box), IsEmpty());
}

TEST(CliSkipImportedFault, LedgerOnAFullDiskIsReportedOnceAndEverythingIsImported) {
    CliSandbox box;
    box.InstallEnglish();
    SmallDisk disk(box.StateFolder());
    if (!disk.Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (the test needs root)";
    {
        ImportLedger made(box.LedgerPath());
        ASSERT_TRUE(made.Open(0).Done());
    }
    FillDisk(box.StateFolder() + "/filler");
    ExpectImportedDespiteTheLedger(box, "");
}

// A damaged ledger is set aside as it was, and the run imports and records into a new one.
TEST_F(CliSkipImported, DamagedLedgerIsSetAsideAndANewOneRecordsTheRun) {
    const std::string damage(8192, '\x5a');
    ASSERT_TRUE(WriteTextFile(m_box.LedgerPath(), damage));
    const ChildOutcome run = Import(Card() + "/");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(CopiedLines(run), static_cast<size_t>(kPictures));
    EXPECT_EQ(CountLines(run.err, "was damaged"), 1u) << run.err;

    std::vector<std::string> aside;
    for (const auto& entry : fs::directory_iterator(fs::path(m_box.LedgerPath()).parent_path())) {
        if (entry.path().filename().string().starts_with("imported.db.corrupt-")) aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadTextFile(aside[0]), damage);
    ExpectLedgerTrue(m_box);

    const ChildOutcome again = Import(Card() + "/");
    EXPECT_EQ(ImportedBeforeLines(again), static_cast<size_t>(kPictures)) << again.out;
    EXPECT_THAT(again.err, Not(HasSubstr("damaged")));
}

// Killed at any moment, a run leaves a ledger that is whole and true: every file it records is in the
// library with the recorded content. The kills come after more and more copies, as the test reads
// them: the run is then in the middle of whatever file comes next, never waiting for the test.
TEST(CliSkipImportedKill, KilledRunsLeaveAWholeAndTrueLedger) {
    CliSandbox box;
    box.InstallEnglish();
    constexpr int kFiles = 150;
    ASSERT_TRUE(mkcard::WriteBulkCard(box / "cards/E", kFiles, 3000));
    const std::vector<std::string> arguments = ImportArguments(box, box / "cards/E/DCIM/");
    for (int copiedBeforeKill : {0, 1, 4, 13, 30, 70}) {
        SCOPED_TRACE("killed after " + std::to_string(copiedBeforeKill) + " copies");
        auto child = box.Start(arguments);
        std::string line;
        for (int copied = 0; copied < copiedBeforeKill && child->ReadLine(line);)
            if (line.starts_with("copied  ")) ++copied;
        child->Signal(SIGKILL);
        child->Finish();
        if (!fs::exists(box.LedgerPath())) continue;
        ExpectLedgerTrue(box);
        // A file is reported copied once it is recorded. (A busy machine may let the run get through
        // the card before the kill lands, which proves no less.)
        EXPECT_GE(Records(box).size(), static_cast<size_t>(copiedBeforeKill));
    }
    const ChildOutcome last = box.Run(arguments);
    EXPECT_EQ(last.exitCode, 0) << last.err;
    ExpectLedgerTrue(box);
    // Nothing was lost: every picture of the card is in the library.
    const std::map<std::string, int> library = LibraryContents(box);
    for (const std::string& name : FilesUnder(box / "cards/E"))
        EXPECT_EQ(library.count(ReadTextFile(box / ("cards/E/" + name))), 1u) << name;
    EXPECT_GE(Records(box).size(), 1u);
}

}  // namespace
}  // namespace kalvo::test
