/*
 * Holds one SQLite connection and turns the library's result codes into true or false, with the
 * reason fetched afterwards through Error. Open must succeed before SQL is run or prepared, and
 * m_connection is set only then. Error therefore answers from the connection while there is one,
 * and from m_openError otherwise.
 */
#include "platform/sqlite_database.h"

#include <sqlite3.h>

namespace kalvo {

// The statements go first (their owners finalize them before); close_v2 also waits for any left.
void SqliteDatabase::Closer::operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }

bool SqliteDatabase::Open(const std::string& path, std::chrono::milliseconds busyTimeout) {
    Close();
    sqlite3* connection = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &connection,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails: its message has to be
        // copied before the close frees it.
        m_openError = LastSqliteError(connection);
        sqlite3_close_v2(connection);
        return false;
    }
    m_connection.reset(connection);
    // Forgets an earlier failed Open, so that after a later Close the error reads "not open" and
    // not the old reason.
    m_openError = {};
    sqlite3_extended_result_codes(connection, 1);
    sqlite3_busy_timeout(connection, static_cast<int>(busyTimeout.count()));
    return true;
}

void SqliteDatabase::Close() { m_connection.reset(); }

bool SqliteDatabase::Execute(const char* sql) {
    return sqlite3_exec(m_connection.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteDatabase::QueryText(const char* sql, std::string& text) {
    SqliteStatement statement = Prepare(sql);
    if (!statement.IsValid()) return false;
    const SqliteStatement::Step step = statement.Next();
    if (step == SqliteStatement::Step::Failed) return false;
    // On failure `text` keeps what it held; a NULL in the column gives an empty text, as no row
    // does.
    text = step == SqliteStatement::Step::Row ? statement.Text(0) : std::string();
    return true;
}

SqliteStatement SqliteDatabase::Prepare(const char* sql) {
    sqlite3_stmt* handle = nullptr;
    if (sqlite3_prepare_v2(m_connection.get(), sql, -1, &handle, nullptr) != SQLITE_OK) return {};
    return SqliteStatement(handle);
}

int64_t SqliteDatabase::Changes() const { return sqlite3_changes64(m_connection.get()); }

SqliteError SqliteDatabase::Error() const {
    if (!m_connection) return m_openError.fault == SqliteFault::None ? SqliteError{SqliteFault::Other, "not open"}
                                                                      : m_openError;
    return LastSqliteError(m_connection.get());
}

}  // namespace kalvo
