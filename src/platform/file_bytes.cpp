#include "platform/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/file_descriptor.h"
#include "platform/file_reader.h"
#include "platform/temporary_file.h"

namespace kalvo {

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    FileReader reader;
    if (!reader.Open(path)) return false;
    // One byte past the size seen, so that the end shows in the first read and a whole picture lands in
    // its one buffer; growing by chunks is only for files that grow meanwhile or report no size (/proc).
    constexpr size_t kChunk = 1 << 20;
    bytes.resize(static_cast<size_t>(status.st_size) + 1);
    size_t filled = 0;
    for (;;) {
        filled += reader.Read(bytes.data() + filled, bytes.size() - filled);
        if (filled < bytes.size()) {
            bytes.resize(filled);
            return true;
        }
        bytes.resize(bytes.size() + kChunk);
    }
}

bool ReplaceFileBytes(const std::string& path, const uint8_t* data, size_t size, FlushMode flush) {
    return WriteFileAs(path, data, size, flush, ClaimMode::Replace) == ClaimResult::Claimed;
}

ClaimResult WriteFileAs(const std::string& path, const uint8_t* data, size_t size, FlushMode flush, ClaimMode mode,
                        std::string* error) {
    std::string ignored;
    std::string& text = error != nullptr ? *error : ignored;
    struct stat existing {};
    const bool exists = ::lstat(path.c_str(), &existing) == 0;
    if (exists && mode == ClaimMode::Replace && (!S_ISREG(existing.st_mode) || (existing.st_mode & S_IWUSR) == 0)) {
        errno = S_ISREG(existing.st_mode) ? EACCES : EISDIR;
        text = "while replacing " + path + ": " + std::generic_category().message(errno);
        return ClaimResult::Failed;
    }
    TemporaryFile file(path);
    bool written = file.Valid() && file.Write(data, size);
    if (written && exists && S_ISREG(existing.st_mode) && ::fchmod(file.Fd(), existing.st_mode & 07777) != 0)
        written = file.Fail("while setting the permissions of", path);
    written = written && file.Finish(flush);
    const ClaimResult result = written ? file.Claim(path, mode, flush) : ClaimResult::Failed;
    if (result == ClaimResult::Failed) text = file.Error();
    return result;
}

}  // namespace kalvo
