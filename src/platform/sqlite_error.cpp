/*
 * Sorts SQLite's result codes into the few kinds callers tell apart, and copies the message, which
 * SQLite may overwrite at its next call.
 */
#include "platform/sqlite_error.h"

#include <sqlite3.h>

namespace kalvo {

namespace {

SqliteFault FaultOf(int code) {
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 517 &
    // 0xff = 5, SQLITE_BUSY.
    switch (code & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return SqliteFault::None;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return SqliteFault::Busy;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return SqliteFault::Damaged;
        case SQLITE_FULL:
            return SqliteFault::Full;
        default:
            return SqliteFault::Other;
    }
}

}  // namespace

SqliteError LastSqliteError(sqlite3* connection) {
    if (connection == nullptr) return {SqliteFault::Other, "out of memory"};
    return {FaultOf(sqlite3_extended_errcode(connection)), sqlite3_errmsg(connection)};
}

}  // namespace kalvo
