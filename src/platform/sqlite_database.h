#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/sqlite_error.h"
#include "platform/sqlite_statement.h"

struct sqlite3;

namespace kalvo {

// One connection to an SQLite database file, closed when the object dies. Owned by one thread: a
// process that forks opens its own connection after the fork.
class SqliteDatabase {
public:
    // Opens the file at `path` for reading and writing, creating it when it is missing. A write or
    // read that finds the database locked waits up to `busyTimeout` before it fails as Busy.
    // False, with Error() saying why, when the file cannot be opened. (A file that is no database
    // opens; the first statement that reads it fails as Damaged.)
    bool Open(const std::string& path, std::chrono::milliseconds busyTimeout);
    void Close();
    bool IsOpen() const { return m_connection != nullptr; }

    // Runs SQL that carries no values (schema, pragmas, transaction control); false with Error().
    bool Execute(const char* sql);
    // The first column of the first row `sql` gives, as text (empty when it gives no row); false with
    // Error() on failure.
    // For pragmas that answer (journal_mode, quick_check).
    bool QueryText(const char* sql, std::string& text);
    // An invalid statement, with Error() saying why, when `sql` cannot be prepared.
    SqliteStatement Prepare(const char* sql);

    // The number of rows the last INSERT, UPDATE or DELETE changed.
    int64_t Changes() const;
    SqliteError Error() const;

private:
    struct Closer {
        void operator()(sqlite3* connection) const;
    };
    std::unique_ptr<sqlite3, Closer> m_connection;
    // Set when Open itself failed, as a connection that failed to open may be none.
    SqliteError m_openError;
};

}  // namespace kalvo
