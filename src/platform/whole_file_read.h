#pragma once

// Used inside src/platform only: the one way a whole file is read, for pictures and for the settings
// file and the language modules alike.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string>

#include "platform/file_descriptor.h"

namespace kalvo {

// How a whole-file read ended.
enum class WholeFileRead {
    Read,        // every byte
    Cut,         // the first `limit` bytes; the file holds more
    Missing,     // nothing under the path
    Unreadable,  // not a regular file, or reading failed
};

// Reads the regular file at `path` into `bytes` (a std::string or a byte vector), up to `limit` bytes.
// Anything else under the path is turned away before it is read: a FIFO, which would block, and a
// device such as /dev/zero, which never ends. The buffer is sized once from the file's size, so that
// a picture lands in it in one read; only files that grow meanwhile or report no size (/proc) grow it.
template <typename Bytes>
WholeFileRead ReadWholeFile(const std::string& path, size_t limit, Bytes& bytes) {
    bytes.clear();
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return errno == ENOENT ? WholeFileRead::Missing : WholeFileRead::Unreadable;
    if (!S_ISREG(status.st_mode)) return WholeFileRead::Unreadable;
    // The path can be replaced between the check and the open: non-blocking, a FIFO put there opens at
    // once instead of waiting for a writer, and the check on the descriptor then turns it away.
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.Valid()) return errno == ENOENT ? WholeFileRead::Missing : WholeFileRead::Unreadable;
    if (fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return WholeFileRead::Unreadable;
    constexpr size_t kGrowth = size_t{1} << 20;
    size_t filled = 0;
    bytes.resize(std::min(static_cast<size_t>(status.st_size), limit) + 1);
    for (;;) {
        const ssize_t got = read(fd.Get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            bytes.clear();
            return WholeFileRead::Unreadable;
        }
        filled += static_cast<size_t>(got);
        if (got == 0) break;
        if (filled > limit) {
            bytes.resize(limit);
            return WholeFileRead::Cut;
        }
        if (filled == bytes.size()) bytes.resize(std::min(bytes.size() + kGrowth, limit + 1));
    }
    bytes.resize(filled);
    return WholeFileRead::Read;
}

}  // namespace kalvo
