#include "platform/text_file.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/file_bytes.h"
#include "platform/file_descriptor.h"

namespace kalvo {

ReadResult ReadFileText(const std::string& path, std::string& content) {
    content.clear();
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid()) return errno == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
    char buffer[65536];
    for (;;) {
        ssize_t got = read(fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            content.clear();
            return ReadResult::Unreadable;
        }
        if (got == 0) return ReadResult::Read;
        content.append(buffer, static_cast<size_t>(got));
    }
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
