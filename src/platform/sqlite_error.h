#pragma once

#include <string>

struct sqlite3;

namespace kalvo {

// What kind of failure SQLite reported, for the callers that treat some kinds apart.
enum class SqliteFault {
    None,
    Busy,     // another connection held the lock past the busy timeout
    Damaged,  // the file is no database, or its pages contradict each other
    Full,     // the disk (or the file system's quota) is full
    Other,    // anything else: an I/O error, a refused open, a constraint
};

// A failure of one SQLite call: its kind and SQLite's own words for it.
struct SqliteError {
    SqliteFault fault = SqliteFault::None;
    std::string message;
};

// The error of the last call on `connection` that failed; SQLite keeps it per connection.
SqliteError LastSqliteError(sqlite3* connection);

}  // namespace kalvo
