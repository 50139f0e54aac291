#pragma once

#include <string>
#include <utility>

#include "engine/destination_files.h"

namespace kalvo {

// What becomes of a source once it has been copied.
enum class SourceMode {
    Keep,    // the source stays; the copy need not reach the disk before the run goes on
    Delete,  // the source is deleted, so the copy must be on the disk and equal to it first
};

// Copies one file of a run to its destination and deletes its source without ever losing a picture:
// the copy lands under its final name only when complete, a source is deleted only when its copy
// is flushed and holds the same bytes, and a protected (read-only) source is never deleted.
class FileTransfer {
public:
    // `sleep` spends the waits between attempts to make a copy writable.
    FileTransfer(SourceMode mode, StatusWriteSleeper sleep) : m_mode(mode), m_sleep(std::move(sleep)) {}

    // Copies `source` to `dest`, replacing a file there, and makes the copy writable. False, with
    // nothing attempted, when both name the same file, whatever the spelling; false as well when the
    // copy fails (the file at `dest`, if any, is then as it was) or when the copy cannot be made
    // writable (the copy then stays).
    bool Copy(const std::string& source, const std::string& dest) const;

    // Deletes `source` when the mode says so and `dest` holds the same bytes; true when it was deleted.
    bool DeleteSource(const std::string& source, const std::string& dest) const;

private:
    SourceMode m_mode;
    StatusWriteSleeper m_sleep;
};

}  // namespace kalvo
