// Faults that must not stop an import: each leaves the ledger reported once and unusable, or, for a
// damaged file, set aside and made anew.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ledger/import_ledger.h"
#include "engine/ledger/ledger_records.h"
#include "platform/sqlite_database.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using namespace std::chrono_literals;
using test::NumberedRecord;
namespace fs = std::filesystem;

// After a failure every call does nothing and says the ledger is unusable, with the first reason.
void ExpectUnusable(ImportLedger& ledger, const std::string& reason) {
    EXPECT_FALSE(ledger.Usable());
    const ImportRecord record = NumberedRecord("ANY", 1);
    // All seven calls run while the braced list is built, before the first check, so a call that
    // replaced the stored reason would show in the results after it.
    for (const LedgerResult& result : {ledger.Record(record), ledger.FindBySourceIdentity(record.source).result,
                                       ledger.FindByFingerprint(1, "h").result, ledger.HasSize(1).result,
                                       ledger.List().result, ledger.Forget("ANY").result, ledger.ForgetAll().result}) {
        EXPECT_EQ(result.status, LedgerStatus::Unusable);
        EXPECT_EQ(result.reason, reason);
    }
}

// Reads the records back through a second ledger, so the answer comes from the file and not from
// the object under test. Open must say Ok here: a file set aside as damaged would give Recovered
// and an empty list.
std::vector<ImportRecord> RecordsIn(const std::string& path) {
    ImportLedger ledger(path);
    EXPECT_EQ(ledger.Open(0).status, LedgerStatus::Ok);
    return ledger.List().value;
}

// A plain file named state stands where the path needs a folder, so state/kalvo cannot be made
// below it. The reason has to name that path.
TEST(ImportLedgerFaultTest, FolderThatCannotBeMadeIsReportedOnce) {
    test::TempDir dir;
    ASSERT_TRUE(test::WriteTextFile(dir / "state", "a file where the folder should be"));
    ImportLedger ledger(dir / "state/kalvo/imported.db");
    const LedgerResult opened = ledger.Open(0);
    EXPECT_EQ(opened.status, LedgerStatus::Failed);
    EXPECT_NE(opened.reason.find(dir / "state"), std::string::npos) << opened.reason;
    ExpectUnusable(ledger, opened.reason);
    EXPECT_EQ(test::ReadTextFile(dir / "state"), "a file where the folder should be");
}

TEST(ImportLedgerFaultTest, LockedPastItsTimeoutIsReportedOnceAndStaysUnusable) {
    test::TempDir dir;
    ImportLedger ledger(dir / "imported.db", 20ms);
    ASSERT_EQ(ledger.Open(0).status, LedgerStatus::Ok);
    ASSERT_EQ(ledger.Record(NumberedRecord("CARD", 1)).status, LedgerStatus::Ok);

    // This second connection holds the lock until its COMMIT, so Record waits out its 20 ms and
    // fails instead of getting its turn.
    SqliteDatabase other;
    ASSERT_TRUE(other.Open(dir / "imported.db", 0ms));
    ASSERT_TRUE(other.Execute("BEGIN EXCLUSIVE"));
    const LedgerResult locked = ledger.Record(NumberedRecord("CARD", 2));
    EXPECT_EQ(locked.status, LedgerStatus::Failed);
    EXPECT_NE(locked.reason.find("locked"), std::string::npos) << locked.reason;
    ExpectUnusable(ledger, locked.reason);

    // Freed, the lock changes nothing for this ledger: it stays unusable for the rest of its run.
    ASSERT_TRUE(other.Execute("COMMIT"));
    ExpectUnusable(ledger, locked.reason);
    // The one record is from before the lock. The count also shows that the refused Record left
    // nothing behind and that the ForgetAll calls inside ExpectUnusable deleted nothing.
    ASSERT_EQ(RecordsIn(dir / "imported.db").size(), 1u);
}

// A ledger of a few pages, for damage that only a read of its later pages finds.
void WriteLedger(const std::string& path, int records) {
    // The ledger object is gone when this returns, before a caller damages the file. A failed
    // assertion leaves this helper only, not the calling test.
    ImportLedger ledger(path);
    ASSERT_EQ(ledger.Open(0).status, LedgerStatus::Ok);
    for (int n = 0; n < records; ++n) ASSERT_EQ(ledger.Record(NumberedRecord("CARD", n)).status, LedgerStatus::Ok);
}

// Each case damages the file first and then opens it: Open must keep the damaged bytes under
// another name and leave an empty ledger that takes records.
TEST(ImportLedgerFaultTest, DamagedFileIsSetAsideAndANewOneMade) {
    struct Case {
        const char* name;
        void (*damage)(const std::string& path);
    };
    const Case cases[] = {
        {"garbage bytes", [](const std::string& path) { test::WriteTextFile(path, std::string(8192, 'x')); }},
        {"cut in half",
         [](const std::string& path) {
             WriteLedger(path, 400);
             fs::resize_file(path, fs::file_size(path) / 2);
         }},
        {"a page in the middle overwritten",
         [](const std::string& path) {
             WriteLedger(path, 400);
             std::string bytes = test::ReadTextFile(path);
             // Swaps 4096 bytes from the middle on for as many x, so the length stays the same: in
             // a file of 40960 bytes, bytes 20480 to 24575 change. A file under 8192 bytes would
             // grow instead, so the record count must stay high enough.
             bytes.replace(bytes.size() / 2, 4096, 4096, 'x');
             test::WriteTextFile(path, bytes);
         }},
        {"cut inside its header",
         [](const std::string& path) {
             WriteLedger(path, 10);
             // SQLite's file header takes 100 bytes, so 60 bytes end inside it.
             fs::resize_file(path, 60);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const std::string path = dir / "imported.db";
        c.damage(path);
        // Taken before Open, which moves the file away from this path.
        const std::string damaged = test::ReadTextFile(path);

        ImportLedger ledger(path);
        const LedgerResult opened = ledger.Open(1767225600);
        ASSERT_EQ(opened.status, LedgerStatus::Recovered) << opened.reason;
        const std::string aside = path + ".corrupt-1767225600";
        EXPECT_NE(opened.reason.find(aside), std::string::npos) << opened.reason;
        EXPECT_EQ(test::ReadTextFile(aside), damaged);

        EXPECT_TRUE(ledger.List().value.empty());
        const ImportRecord record = NumberedRecord("CARD", 1);
        ASSERT_EQ(ledger.Record(record).status, LedgerStatus::Ok);
        EXPECT_TRUE(ledger.FindBySourceIdentity(record.source).value.has_value());
    }
}

// Set aside twice in the same second, neither damaged file is replaced by the other.
TEST(ImportLedgerFaultTest, SetAsideNeverReplacesAnEarlierOne) {
    test::TempDir dir;
    const std::string path = dir / "imported.db";
    for (const char* bytes : {"first damage", "second damage"}) {
        // The second round writes over the new ledger that the first one made. The content is 4096
        // times the first letter and then the words, which tell the two files apart afterwards.
        ASSERT_TRUE(test::WriteTextFile(path, std::string(4096, bytes[0]) + bytes));
        ImportLedger ledger(path);
        ASSERT_EQ(ledger.Open(42).status, LedgerStatus::Recovered);
    }
    EXPECT_NE(test::ReadTextFile(path + ".corrupt-42").find("first damage"), std::string::npos);
    EXPECT_NE(test::ReadTextFile(path + ".corrupt-42-2").find("second damage"), std::string::npos);
}

TEST(ImportLedgerFaultTest, NewerSchemaIsLeftAlone) {
    test::TempDir dir;
    const std::string path = dir / "imported.db";
    WriteLedger(path, 3);
    {
        // The block closes this connection before the ledger opens the file.
        SqliteDatabase database;
        ASSERT_TRUE(database.Open(path, 0ms));
        ASSERT_TRUE(database.Execute("PRAGMA user_version = 2"));
    }
    ImportLedger ledger(path);
    const LedgerResult opened = ledger.Open(0);
    EXPECT_EQ(opened.status, LedgerStatus::Failed);
    EXPECT_NE(opened.reason.find("newer"), std::string::npos) << opened.reason;
    ExpectUnusable(ledger, opened.reason);
    // Open(0) would have set the file aside under this name, so its absence shows that a newer
    // schema is not treated as damage.
    EXPECT_FALSE(fs::exists(path + ".corrupt-0"));
}

TEST(ImportLedgerFaultTest, FullDiskIsReportedOnceAndLosesNoRecordSaidDone) {
    test::TempDir dir;
    test::SmallDisk disk(dir / "disk");
    if (!disk.Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (the test needs root)";
    const std::string path = dir / "disk/imported.db";
    ImportLedger ledger(path);
    ASSERT_EQ(ledger.Open(0).status, LedgerStatus::Ok);
    // Holds just the records for which Record said Ok; the file must match it exactly at the end.
    std::vector<ImportRecord> recorded;
    for (int n = 0; n < 20; ++n) {
        recorded.push_back(NumberedRecord("CARD", n));
        ASSERT_EQ(ledger.Record(recorded.back()).status, LedgerStatus::Ok);
    }
    test::FillDisk(dir / "disk/filler");

    std::string reason;
    // Some records may still fit after the disk is full, so the loop goes on until the ledger
    // gives up. The limit of 5000 keeps it from running on if that never happens.
    for (int n = 20; n < 5000 && ledger.Usable(); ++n) {
        const LedgerResult result = ledger.Record(NumberedRecord("CARD", n));
        if (result.status == LedgerStatus::Ok) recorded.push_back(NumberedRecord("CARD", n));
        if (result.status == LedgerStatus::Failed) reason = result.reason;
    }
    ASSERT_FALSE(ledger.Usable()) << "5000 records fitted on a full disk";
    EXPECT_NE(reason.find("full"), std::string::npos) << reason;
    ExpectUnusable(ledger, reason);

    // Gives the disk room again, so the checks below do not fail for lack of space themselves.
    fs::remove(dir / "disk/filler");
    SqliteDatabase check;
    std::string integrity;
    ASSERT_TRUE(check.Open(path, 0ms));
    ASSERT_TRUE(check.QueryText("PRAGMA integrity_check", integrity));
    EXPECT_EQ(integrity, "ok");
    // Equality works both ways: a record reported Ok must be in the file, and one reported Failed
    // must not.
    EXPECT_EQ(RecordsIn(path), recorded);
}

}  // namespace
}  // namespace kalvo
