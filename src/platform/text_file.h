#pragma once

// Whole-file reading and replacing of small text files such as Kalvo.ini and the language modules.

#include <string>

namespace kalvo {

// What ReadFileText found.
enum class ReadResult {
    Read,        // `content` holds every byte of the file
    Missing,     // no file at the path
    Unreadable,  // the path exists but could not be read whole (a folder, no permission, I/O error)
};

// Reads every byte of the file at `path` into `content` (emptied first).
ReadResult ReadFileText(const std::string& path, std::string& content);

// Gives the file at `path` exactly `content`. The bytes go to a temporary file in the same folder and
// then take the final name by a rename, so a failed write leaves the previous file whole. Nothing is
// flushed to the disk (a power cut may lose the newest content), which suits settings but not
// pictures. A read-only file (no owner write bit) is not replaced, as on Windows, even when the
// process could do it. A replaced file keeps its permission bits. False on any failure.
bool ReplaceFileText(const std::string& path, const std::string& content);

}  // namespace kalvo
