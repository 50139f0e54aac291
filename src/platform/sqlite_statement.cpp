/*
 * Wraps one prepared statement through its cycle: bind the parameters, step with Next or Run, read
 * the columns while a row is current, then Reset before binding again. The handle is finalized
 * with the object.
 */
#include "platform/sqlite_statement.h"

#include <sqlite3.h>

namespace kalvo {

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* handle) const { sqlite3_finalize(handle); }

SqliteStatement::SqliteStatement(sqlite3_stmt* handle) : m_handle(handle) {}

void SqliteStatement::BindInteger(int index, int64_t value) { sqlite3_bind_int64(m_handle.get(), index, value); }

void SqliteStatement::BindText(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's string may change or go
    // before the statement runs.
    sqlite3_bind_text(m_handle.get(), index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::BindBlob(int index, const std::string& bytes) {
    // A null pointer would bind NULL, which the NOT NULL columns refuse; an empty blob is a value.
    sqlite3_bind_blob(m_handle.get(), index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

SqliteStatement::Step SqliteStatement::Next() {
    const int code = sqlite3_step(m_handle.get());
    if (code == SQLITE_ROW) return Step::Row;
    if (code == SQLITE_DONE) return Step::Done;
    return Step::Failed;
}

bool SqliteStatement::Run() {
    Step step;
    while ((step = Next()) == Step::Row) {
    }
    // A failed statement is left as it is, bindings included; it needs a Reset before new values
    // can be bound.
    if (step == Step::Failed) return false;
    Reset();
    return true;
}

// Resetting alone would keep the old values; once cleared, a parameter that is not bound again
// counts as NULL.
void SqliteStatement::Reset() {
    sqlite3_reset(m_handle.get());
    sqlite3_clear_bindings(m_handle.get());
}

int64_t SqliteStatement::Integer(int column) const { return sqlite3_column_int64(m_handle.get(), column); }

std::string SqliteStatement::Text(int column) const {
    // The text is fetched before its length, as the fetch may convert the value to UTF-8 and
    // change its byte count. The explicit length keeps zero bytes inside the text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_handle.get(), column));
    return text == nullptr ? std::string() : std::string(text, sqlite3_column_bytes(m_handle.get(), column));
}

std::string SqliteStatement::Blob(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_handle.get(), column));
    return bytes == nullptr ? std::string() : std::string(bytes, sqlite3_column_bytes(m_handle.get(), column));
}

SqliteError SqliteStatement::Error() const { return LastSqliteError(sqlite3_db_handle(m_handle.get())); }

}  // namespace kalvo
