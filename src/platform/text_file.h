#pragma once

// Whole-file reading and replacing of small text files such as Kalvo.ini and the language modules.

#include <cstddef>
#include <string>

#include "platform/read_result.h"

namespace kalvo {

// The most ReadFileText reads of one file: far more than a settings file or a language module holds.
inline constexpr size_t kTextFileLimit = size_t{1} << 20;

// Reads the file at `path` into `content` (emptied first), up to kTextFileLimit bytes. Only a regular
// file is opened (a link is followed to what it names), so a FIFO cannot block the caller and a device
// cannot feed it without end.
ReadResult ReadFileText(const std::string& path, std::string& content);

// Gives the file at `path` exactly `content`. The bytes go to a temporary file in the same folder and
// then take the final name by a rename, so a failed write leaves the previous file whole. Nothing is
// flushed to the disk (a power cut may lose the newest content), which suits settings but not
// pictures. A read-only file (no owner write bit) is not replaced, as on Windows, even when the
// process could do it. A replaced file keeps its permission bits. False on any failure.
bool ReplaceFileText(const std::string& path, const std::string& content);

}  // namespace kalvo
