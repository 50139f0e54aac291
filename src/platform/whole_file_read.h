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
#include "platform/read_result.h"

namespace kalvo {

// Reads the regular file at `path` into `bytes` (a std::string or a byte vector), up to `limit` bytes.
// Anything else under the path is turned away before it is read: a FIFO, which would block, and a
// device such as /dev/zero, which never ends (errno then says EISDIR for a folder, EINVAL for the
// rest, so that a caller's reason reads right). The buffer is sized once from the file's size, so that
// a picture lands in it in one read; only files that grow meanwhile or report no size (/proc) grow it.
template <typename Bytes>
ReadResult ReadWholeFile(const std::string& path, size_t limit, Bytes& bytes) {
    const auto notRegular = [](const struct stat& status) {
        errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        return ReadResult::Unreadable;
    };
    bytes.clear();
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
    if (!S_ISREG(status.st_mode)) return notRegular(status);
    // The path can be replaced between the check and the open: non-blocking, a FIFO put there opens at
    // once instead of waiting for a writer, and the check on the descriptor then turns it away.
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.Valid()) return errno == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
    if (fstat(fd.Get(), &status) != 0) return ReadResult::Unreadable;
    if (!S_ISREG(status.st_mode)) return notRegular(status);
    constexpr size_t kGrowth = size_t{1} << 20;
    size_t filled = 0;
    bytes.resize(std::min(static_cast<size_t>(status.st_size), limit) + 1);
    for (;;) {
        const ssize_t got = read(fd.Get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            bytes.clear();
            return ReadResult::Unreadable;
        }
        filled += static_cast<size_t>(got);
        if (got == 0) break;
        if (filled > limit) {
            bytes.resize(limit);
            return ReadResult::Cut;
        }
        if (filled == bytes.size()) bytes.resize(std::min(bytes.size() + kGrowth, limit + 1));
    }
    bytes.resize(filled);
    return ReadResult::Read;
}

}  // namespace kalvo
