// The ledger shared by processes, and killed in the middle of its writes.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "engine/ledger/import_ledger.h"
#include "engine/ledger/ledger_records.h"
#include "platform/sqlite_database.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using test::IsWholeRecord;
using test::NumberedRecord;

// Records `count` files of `card` in a child process of its own, which opens the ledger after the
// fork; `reached` (when not negative) gets a byte once `signalAt` records are in. Exits 0 when every
// call succeeded.
pid_t RecordInChild(const std::string& path, const std::string& card, int count, int signalAt = -1,
                    int reached = -1) {
    const pid_t child = fork();
    if (child != 0) return child;
    ImportLedger ledger(path);
    LedgerResult result = ledger.Open(0);
    bool ok = result.status == LedgerStatus::Ok;
    for (int n = 0; ok && n < count; ++n) {
        result = ledger.Record(NumberedRecord(card, n));
        ok = result.status == LedgerStatus::Ok;
        if (n + 1 == signalAt) ok = write(reached, "r", 1) == 1 && ok;
    }
    if (!ok) std::fprintf(stderr, "%s: %s\n", card.c_str(), result.reason.c_str());
    _exit(ok ? 0 : 1);
}

int ExitCode(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(ImportLedgerProcessTest, TwoProcessesRecordAtOnce) {
    test::TempDir dir;
    const std::string path = dir / "kalvo/imported.db";
    // Both start on a ledger that does not exist yet: they make it together too.
    const pid_t first = RecordInChild(path, "SLOT-1", 300);
    const pid_t second = RecordInChild(path, "SLOT-2", 300);
    EXPECT_EQ(ExitCode(first), 0);
    EXPECT_EQ(ExitCode(second), 0);

    ImportLedger ledger(path);
    ASSERT_EQ(ledger.Open(0).status, LedgerStatus::Ok);
    const std::vector<ImportRecord> records = ledger.List().value;
    ASSERT_EQ(records.size(), 600u);
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i], NumberedRecord(i < 300 ? "SLOT-1" : "SLOT-2", static_cast<int>(i % 300)));
    }
}

TEST(ImportLedgerProcessTest, KillAtAnyMomentLeavesItConsistent) {
    test::TempDir dir;
    const std::string path = dir / "imported.db";
    // How many records the child has made before it is killed, one round each; the later rounds
    // also meet the records of the earlier ones.
    const int moments[] = {1, 7, 60, 250};
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        int reached[2];
        ASSERT_EQ(pipe(reached), 0);
        const std::string card = "KILL-" + std::to_string(round);
        const pid_t child = RecordInChild(path, card, 1000000, moments[round], reached[1]);
        close(reached[1]);
        char byte = 0;
        const bool signalled = read(reached[0], &byte, 1) == 1;
        close(reached[0]);
        // A few more records' worth of writing, so that the kill falls at another point of each round.
        for (int spin = 0; spin < round * 20000; ++spin) asm volatile("");
        kill(child, SIGKILL);
        ASSERT_TRUE(signalled) << "the child stopped before its " << moments[round] << "th record";
        EXPECT_EQ(ExitCode(child), 128 + SIGKILL);

        {
            SqliteDatabase database;
            std::string integrity;
            ASSERT_TRUE(database.Open(path, std::chrono::milliseconds(0)));
            ASSERT_TRUE(database.QueryText("PRAGMA integrity_check", integrity));
            EXPECT_EQ(integrity, "ok");
        }
        ImportLedger ledger(path);
        ASSERT_EQ(ledger.Open(0).status, LedgerStatus::Ok);
        int ofThisRound = 0;
        for (const ImportRecord& record : ledger.List().value) {
            EXPECT_TRUE(IsWholeRecord(record)) << record.source.card << " " << record.source.path;
            if (record.source.card == card) ++ofThisRound;
        }
        EXPECT_GE(ofThisRound, moments[round]);
        EXPECT_TRUE(ledger.FindBySourceIdentity(NumberedRecord(card, moments[round] - 1).source).value);
    }
}

}  // namespace
}  // namespace kalvo
