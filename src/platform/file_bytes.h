#pragma once

// Whole-file reads and writes for the picture work and the hand-off list. Paths are UTF-8 byte
// strings; nothing throws.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/read_result.h"
#include "platform/temporary_file.h"

namespace kalvo {

// Reads the whole file at `path` into `bytes`; false when it cannot be opened or read.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes);

// Reads the regular file at `path` into `bytes`, up to `limit` bytes, so that a file far larger than
// its kind ever is cannot exhaust the memory. `error` receives the reason when the result is Cut or
// Unreadable ("while reading <path>: ...").
ReadResult ReadFileBytes(const std::string& path, size_t limit, std::vector<uint8_t>& bytes,
                         std::string& error);

// Replaces the file at `path` with `size` bytes, or creates it. The bytes go to a temporary file in
// the same folder that takes the final name by a rename only when everything was written (and, with
// FlushMode::Sync, flushed), so a failure leaves the earlier file whole and no partial one behind.
// A replaced file keeps its permission bits. A read-only file (no owner write bit) is not replaced,
// as on Windows.
bool ReplaceFileBytes(const std::string& path, const uint8_t* data, size_t size, FlushMode flush);

// Writes `size` bytes as the file `path` through a temporary file that takes the name as `mode` says:
// NoReplace leaves anything already under the name alone (NameTaken); Replace replaces a writable file
// and keeps its permission bits, but never a read-only file or a folder. `error` receives the reason of
// a failure, naming the file `shownAs` when that is given.
ClaimResult WriteFileAs(const std::string& path, const uint8_t* data, size_t size, FlushMode flush, ClaimMode mode,
                        std::string* error = nullptr, const std::string& shownAs = {});

}  // namespace kalvo
