#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/file_bytes.h"
#include "platform/file_descriptor.h"

namespace kalvo {

namespace {

ReadResult FailureOf(int error) {
    return error == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
}

// Reads `fd` to its end or until more than `limit` bytes have come.
ReadResult ReadUpTo(int fd, size_t limit, std::string& content) {
    char buffer[65536];
    while (content.size() <= limit) {
        const size_t wanted = std::min(sizeof buffer, limit + 1 - content.size());
        ssize_t got = read(fd, buffer, wanted);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            content.clear();
            return ReadResult::Unreadable;
        }
        if (got == 0) return ReadResult::Read;
        content.append(buffer, static_cast<size_t>(got));
    }
    content.resize(limit);
    return ReadResult::Cut;
}

}  // namespace

ReadResult ReadFileText(const std::string& path, std::string& content) {
    content.clear();
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return FailureOf(errno);
    if (!S_ISREG(status.st_mode)) return ReadResult::Unreadable;
    // The path can be replaced between the check and the open: non-blocking, a FIFO put there opens at
    // once instead of waiting for a writer, and the check on the descriptor then turns it away.
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.Valid()) return FailureOf(errno);
    if (fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return ReadResult::Unreadable;
    return ReadUpTo(fd.Get(), kTextFileLimit, content);
}

bool ReplaceFileText(const std::string& path, const std::string& content) {
    // No flush: these files hold settings, never a picture, and a flush at the end of an import waits
    // for the gigabytes just copied to reach the disk. The rename still keeps a normal run from ever
    // leaving a half-written file, and ext4 (auto_da_alloc, on by default) commits a replacing
    // rename only after the new bytes.
    return ReplaceFileBytes(path, reinterpret_cast<const uint8_t*>(content.data()), content.size(),
                            FlushMode::None);
}

}  // namespace kalvo
