#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ledger/import_record.h"
#include "engine/ledger/ledger_result.h"
#include "platform/sqlite_database.h"
#include "platform/sqlite_statement.h"

namespace kalvo {

// The files this user's runs have imported, kept across runs, cards and library moves in one SQLite
// file, so that a run can skip what was imported before by content. A record is written once its
// copy is verified, one transaction per file, so that a kill or a power cut leaves at most the last
// files unrecorded (imported again, never lost). Several processes may use the file at once.
//
// Any failure (no folder, locked past the busy timeout, a full disk, a damaged file found late) is
// returned once as Failed; the ledger is then unusable and every later call returns Unusable and does
// nothing. A damaged file found at Open is set aside beside itself, never deleted, and a new one made.
//
// Owned by one thread; a process that forks opens its own ledger after the fork.
class ImportLedger {
public:
    static constexpr std::chrono::milliseconds kBusyTimeout{5000};

    // The user's ledger: imported.db in the kalvo folder of the user's state folder
    // ($XDG_STATE_HOME, else ~/.local/state); empty when there is no home folder.
    static std::string DefaultPath();

    // `busyTimeout`: how long a call waits for another process's write before it fails.
    explicit ImportLedger(std::string path, std::chrono::milliseconds busyTimeout = kBusyTimeout);

    // Opens the file, making it and its folder on first use. `now` (seconds since 1970 UTC) names a
    // damaged file that is set aside.
    LedgerResult Open(int64_t now);
    // Opens the file only when it is there, for a command that reads or forgets records: it makes no
    // file nor folder, and a damaged file is Failed and left as it is. Unusable when there is no
    // ledger yet (nothing was ever recorded); Failed also when a file stands where a folder should.
    LedgerResult OpenExisting();

    // Records one copied and verified file, in a transaction of its own.
    LedgerResult Record(const ImportRecord& record);

    // The newest record of a file found at the same place on the same card with the same size and
    // time: the file need not be read.
    LedgerAnswer<std::optional<ImportRecord>> FindBySourceIdentity(const SourceIdentity& source);
    // The newest record of a file with the same content: same size and same hash.
    LedgerAnswer<std::optional<ImportRecord>> FindByFingerprint(uint64_t size, const std::string& hash);
    // Whether any record has this size: a file of another size was never imported, and need not be
    // read to be hashed.
    LedgerAnswer<bool> HasSize(uint64_t size);

    // Every record, by card, then by run time, then by path on the card.
    LedgerAnswer<std::vector<ImportRecord>> List();
    // Removes the records of one card, or all; the value is the number removed.
    LedgerAnswer<int64_t> Forget(const std::string& card);
    LedgerAnswer<int64_t> ForgetAll();

    const std::string& Path() const { return m_path; }
    bool Usable() const { return m_state.Done(); }

private:
    LedgerResult OpenFile();
    bool SwitchToWal();
    LedgerResult SetAside(const std::string& damage, int64_t now);
    bool CreateSchema();
    bool PrepareStatements();
    LedgerResult Fail(const std::string& action, const SqliteError& error);
    LedgerResult Fail(const std::string& action, SqliteStatement& statement);
    LedgerAnswer<std::optional<ImportRecord>> FindOne(SqliteStatement& statement, const char* action);

    std::string m_path;
    std::chrono::milliseconds m_busyTimeout;
    LedgerResult m_state{LedgerStatus::Unusable, "the import ledger was not opened"};
    SqliteDatabase m_database;
    // Prepared once at Open; declared after the connection so that they are finalized before it closes.
    SqliteStatement m_insert;
    SqliteStatement m_findBySource;
    SqliteStatement m_findByFingerprint;
    SqliteStatement m_hasSize;
};

}  // namespace kalvo
