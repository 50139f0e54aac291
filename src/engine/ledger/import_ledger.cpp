#include "engine/ledger/import_ledger.h"

#include <utility>

#include "platform/destination_files.h"
#include "platform/files.h"
#include "platform/sleeper.h"
#include "platform/system_info.h"

namespace kalvo {

namespace {

// The schema this program writes. A file of a newer version is left alone: an older program cannot
// know what the newer one keeps in it.
constexpr int kSchemaVersion = 1;

// The fast path matches on the source's place and stamp, the content look-up on size and hash; both
// indexes cover their whole key, so each look-up is one index search.
constexpr const char* kSchema = R"sql(
CREATE TABLE imports (
    id INTEGER PRIMARY KEY,
    size INTEGER NOT NULL,
    hash BLOB NOT NULL,
    card TEXT NOT NULL,
    source_path TEXT NOT NULL,
    source_time INTEGER NOT NULL,
    library_path TEXT NOT NULL,
    backup_path TEXT NOT NULL,
    run_time INTEGER NOT NULL
);
CREATE INDEX imports_by_source ON imports (card, source_path, size, source_time);
CREATE INDEX imports_by_fingerprint ON imports (size, hash);
PRAGMA user_version = 1;
)sql";

constexpr const char* kColumns = "hash, card, source_path, size, source_time, library_path, backup_path, run_time";

std::string Select(const char* rest) { return std::string("SELECT ") + kColumns + " FROM imports " + rest; }

ImportRecord ReadRecord(const SqliteStatement& row) {
    ImportRecord record;
    record.hash = row.Blob(0);
    record.source.card = row.Text(1);
    record.source.path = row.Text(2);
    record.source.size = static_cast<uint64_t>(row.Integer(3));
    record.source.time = row.Integer(4);
    record.libraryPath = row.Text(5);
    record.backupPath = row.Text(6);
    record.runTime = row.Integer(7);
    return record;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// The first free name of `base`, `base`-2, `base`-3, ... for a file set aside.
std::string FreeName(const std::string& base) {
    std::string name = base;
    for (int n = 2; NameTaken(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

constexpr const char* kNoHome = "the import ledger has no folder: no home folder is set";

// The nearest name above `path` that exists, when it is no folder: nothing could be made below it.
std::string FileAbove(const std::string& path) {
    for (size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0;
         slash = path.rfind('/', slash - 1)) {
        const std::string above = path.substr(0, slash);
        if (NameTaken(above)) return IsFolder(above) ? std::string() : above;
    }
    return {};
}

}  // namespace

std::string ImportLedger::DefaultPath() {
    const std::string state = UserStateFolder();
    return state.empty() ? std::string() : state + "/kalvo/imported.db";
}

ImportLedger::ImportLedger(std::string path, std::chrono::milliseconds busyTimeout)
    : m_path(std::move(path)), m_busyTimeout(busyTimeout) {}

LedgerResult ImportLedger::Open(int64_t now) {
    if (m_path.empty()) return m_state = {LedgerStatus::Failed, kNoHome};
    std::string reason;
    if (!CreateFolderPath(FolderOf(m_path), reason))
        return m_state = {LedgerStatus::Failed, "cannot make the folder of the import ledger " + m_path + ": " + reason};
    LedgerResult opened = OpenFile();
    if (opened.status == LedgerStatus::Recovered) {
        LedgerResult aside = SetAside(opened.reason, now);
        if (!aside.Done()) return m_state = aside;
        opened = OpenFile();
        if (opened.status == LedgerStatus::Recovered)
            opened = {LedgerStatus::Failed, "the new import ledger " + m_path + " is damaged too: " + opened.reason};
        if (opened.Done()) opened = aside;
    }
    if (!opened.Done()) m_database.Close();
    return m_state = opened;
}

LedgerResult ImportLedger::OpenExisting() {
    if (m_path.empty()) return m_state = {LedgerStatus::Failed, kNoHome};
    if (!NameTaken(m_path)) {
        const std::string file = FileAbove(m_path);
        if (file.empty()) return m_state = {LedgerStatus::Unusable, "there is no import ledger " + m_path};
        return m_state = {LedgerStatus::Failed,
                          "cannot open the import ledger " + m_path + ": " + file + " is not a folder"};
    }
    LedgerResult opened = OpenFile();
    if (opened.status == LedgerStatus::Recovered)
        opened = {LedgerStatus::Failed, "the import ledger " + m_path + " is damaged: " + opened.reason};
    if (!opened.Done()) m_database.Close();
    return m_state = opened;
}

// Ok, Failed, or Recovered when the file is damaged: Open then sets it aside (the reason is the damage).
LedgerResult ImportLedger::OpenFile() {
    if (!m_database.Open(m_path, m_busyTimeout)) return Fail("opening the import ledger", m_database.Error());
    std::string version;
    std::string check;
    if (!m_database.QueryText("PRAGMA user_version", version) || !m_database.QueryText("PRAGMA quick_check", check)) {
        const SqliteError error = m_database.Error();
        if (error.fault == SqliteFault::Damaged) return {LedgerStatus::Recovered, error.message};
        return Fail("reading the import ledger", error);
    }
    if (check != "ok") return {LedgerStatus::Recovered, check};
    if (std::stoi(version) > kSchemaVersion)
        return {LedgerStatus::Failed, "the import ledger " + m_path + " was written by a newer version (schema " +
                                          version + ")"};
    if (!SwitchToWal() || !m_database.Execute("PRAGMA synchronous = NORMAL"))
        return Fail("opening the import ledger", m_database.Error());
    if (version == "0" && !CreateSchema()) return Fail("making the tables of the import ledger", m_database.Error());
    if (!PrepareStatements()) return Fail("reading the import ledger", m_database.Error());
    return {};
}

// Write-ahead logging lets readers go on while another process writes, and a commit needs no flush:
// a power cut may lose the last records (files imported again), never the file's consistency. The
// switch needs the file to itself, and SQLite does not wait for that as it waits for a write: when
// another process opens a new file at the same moment, the switch is tried again, up to the timeout.
bool ImportLedger::SwitchToWal() {
    constexpr std::chrono::milliseconds kRetry{10};
    for (std::chrono::milliseconds waited{0};; waited += kRetry) {
        std::string mode;
        if (m_database.QueryText("PRAGMA journal_mode = WAL", mode)) return true;
        if (m_database.Error().fault != SqliteFault::Busy || waited >= m_busyTimeout) return false;
        SleepOnThisThread(kRetry);
    }
}

LedgerResult ImportLedger::SetAside(const std::string& damage, int64_t now) {
    m_database.Close();
    const std::string aside = FreeName(m_path + ".corrupt-" + std::to_string(now));
    if (!RenameFile(m_path, aside, RenameMode::NoReplace))
        return {LedgerStatus::Failed, "the import ledger " + m_path + " is damaged (" + damage +
                                          ") and cannot be set aside"};
    // The journal files belong to the damaged file; a new database must not replay them.
    for (const char* suffix : {"-wal", "-shm"})
        if (NameTaken(m_path + suffix)) RenameFile(m_path + suffix, aside + suffix, RenameMode::NoReplace);
    return {LedgerStatus::Recovered,
            "the import ledger " + m_path + " was damaged (" + damage + "); it was set aside as " + aside +
                " and a new one made"};
}

// Another process may be making the tables at the same moment: the version is read again under the
// write lock.
bool ImportLedger::CreateSchema() {
    if (!m_database.Execute("BEGIN IMMEDIATE")) return false;
    std::string version;
    const bool made = m_database.QueryText("PRAGMA user_version", version) &&
                      (version != "0" || m_database.Execute(kSchema)) && m_database.Execute("COMMIT");
    if (!made) m_database.Execute("ROLLBACK");
    return made;
}

bool ImportLedger::PrepareStatements() {
    m_insert = m_database.Prepare(
        "INSERT INTO imports (hash, card, source_path, size, source_time, library_path, backup_path, run_time) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    m_findBySource = m_database.Prepare(
        Select("WHERE card = ?1 AND source_path = ?2 AND size = ?3 AND source_time = ?4 "
               "ORDER BY run_time DESC, id DESC LIMIT 1").c_str());
    m_findByFingerprint =
        m_database.Prepare(Select("WHERE size = ?1 AND hash = ?2 ORDER BY run_time DESC, id DESC LIMIT 1").c_str());
    m_hasSize = m_database.Prepare("SELECT 1 FROM imports WHERE size = ?1 LIMIT 1");
    return m_insert.IsValid() && m_findBySource.IsValid() && m_findByFingerprint.IsValid() && m_hasSize.IsValid();
}

// Closes the file, so that an unusable ledger holds no lock another process could wait for.
LedgerResult ImportLedger::Fail(const std::string& action, const SqliteError& error) {
    m_state = {LedgerStatus::Failed, action + " " + m_path + ": " + error.message};
    for (SqliteStatement* statement : {&m_insert, &m_findBySource, &m_findByFingerprint, &m_hasSize})
        *statement = SqliteStatement();
    m_database.Close();
    return m_state;
}

LedgerResult ImportLedger::Fail(const std::string& action, SqliteStatement& statement) {
    const SqliteError error = statement.Error();
    statement.Reset();
    return Fail(action, error);
}

LedgerResult ImportLedger::Record(const ImportRecord& record) {
    if (!Usable()) return {LedgerStatus::Unusable, m_state.reason};
    m_insert.BindBlob(1, record.hash);
    m_insert.BindText(2, record.source.card);
    m_insert.BindText(3, record.source.path);
    m_insert.BindInteger(4, static_cast<int64_t>(record.source.size));
    m_insert.BindInteger(5, record.source.time);
    m_insert.BindText(6, record.libraryPath);
    m_insert.BindText(7, record.backupPath);
    m_insert.BindInteger(8, record.runTime);
    // One statement outside a transaction is a transaction of its own.
    if (!m_insert.Run()) return Fail("recording " + record.source.path + " in the import ledger", m_insert);
    return {};
}

LedgerAnswer<std::optional<ImportRecord>> ImportLedger::FindOne(SqliteStatement& statement, const char* action) {
    const SqliteStatement::Step step = statement.Next();
    if (step == SqliteStatement::Step::Failed) return {Fail(action, statement)};
    LedgerAnswer<std::optional<ImportRecord>> answer;
    if (step == SqliteStatement::Step::Row) answer.value = ReadRecord(statement);
    statement.Reset();
    return answer;
}

LedgerAnswer<std::optional<ImportRecord>> ImportLedger::FindBySourceIdentity(const SourceIdentity& source) {
    if (!Usable()) return {{LedgerStatus::Unusable, m_state.reason}};
    m_findBySource.BindText(1, source.card);
    m_findBySource.BindText(2, source.path);
    m_findBySource.BindInteger(3, static_cast<int64_t>(source.size));
    m_findBySource.BindInteger(4, source.time);
    return FindOne(m_findBySource, "looking up a file in the import ledger");
}

LedgerAnswer<std::optional<ImportRecord>> ImportLedger::FindByFingerprint(uint64_t size, const std::string& hash) {
    if (!Usable()) return {{LedgerStatus::Unusable, m_state.reason}};
    m_findByFingerprint.BindInteger(1, static_cast<int64_t>(size));
    m_findByFingerprint.BindBlob(2, hash);
    return FindOne(m_findByFingerprint, "looking up a file's content in the import ledger");
}

LedgerAnswer<bool> ImportLedger::HasSize(uint64_t size) {
    if (!Usable()) return {{LedgerStatus::Unusable, m_state.reason}};
    m_hasSize.BindInteger(1, static_cast<int64_t>(size));
    const SqliteStatement::Step step = m_hasSize.Next();
    if (step == SqliteStatement::Step::Failed) return {Fail("looking up a size in the import ledger", m_hasSize)};
    m_hasSize.Reset();
    return {{}, step == SqliteStatement::Step::Row};
}

LedgerAnswer<std::vector<ImportRecord>> ImportLedger::List() {
    if (!Usable()) return {{LedgerStatus::Unusable, m_state.reason}};
    SqliteStatement list = m_database.Prepare(Select("ORDER BY card, run_time, source_path, id").c_str());
    if (!list.IsValid()) return {Fail("listing the import ledger", m_database.Error())};
    LedgerAnswer<std::vector<ImportRecord>> answer;
    SqliteStatement::Step step;
    while ((step = list.Next()) == SqliteStatement::Step::Row) answer.value.push_back(ReadRecord(list));
    if (step == SqliteStatement::Step::Failed) return {Fail("listing the import ledger", list)};
    return answer;
}

LedgerAnswer<int64_t> ImportLedger::Forget(const std::string& card) {
    if (!Usable()) return {{LedgerStatus::Unusable, m_state.reason}};
    SqliteStatement forget = m_database.Prepare("DELETE FROM imports WHERE card = ?1");
    if (!forget.IsValid()) return {Fail("forgetting a card in the import ledger", m_database.Error())};
    forget.BindText(1, card);
    if (!forget.Run()) return {Fail("forgetting the card " + card + " in the import ledger", forget)};
    return {{}, m_database.Changes()};
}

LedgerAnswer<int64_t> ImportLedger::ForgetAll() {
    if (!Usable()) return {{LedgerStatus::Unusable, m_state.reason}};
    if (!m_database.Execute("DELETE FROM imports")) return {Fail("emptying the import ledger", m_database.Error())};
    return {{}, m_database.Changes()};
}

}  // namespace kalvo
