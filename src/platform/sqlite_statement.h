#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/sqlite_error.h"

struct sqlite3_stmt;

namespace kalvo {

// One prepared SQL statement, finalized when the object dies. Values reach it only through its
// numbered parameters (?1, ?2, ...), never through the SQL text. Owned by the thread of its connection.
class SqliteStatement {
public:
    // What one step of the statement gave.
    enum class Step {
        Row,     // a row of results is ready to be read
        Done,    // the statement ran to its end
        Failed,  // Error() says why
    };

    SqliteStatement() = default;
    explicit SqliteStatement(sqlite3_stmt* handle);

    // False for a statement that could not be prepared.
    bool IsValid() const { return m_handle != nullptr; }

    // Parameters are numbered from 1. A text is bound as UTF-8 text, a blob as its bytes, whatever
    // they hold (a zero byte included).
    void BindInteger(int index, int64_t value);
    void BindText(int index, const std::string& text);
    void BindBlob(int index, const std::string& bytes);

    Step Next();
    // Runs the statement to its end and readies it for the next use: for statements that return no rows.
    bool Run();
    // Readies the statement for another run; its bindings are cleared.
    void Reset();

    // Columns of the current row, numbered from 0.
    int64_t Integer(int column) const;
    std::string Text(int column) const;
    std::string Blob(int column) const;

    // The error of the last failed step.
    SqliteError Error() const;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* handle) const;
    };
    std::unique_ptr<sqlite3_stmt, Finalizer> m_handle;
};

}  // namespace kalvo
