/*
 * Reads whole files into memory, and writes them under a temporary name that becomes the final one
 * last. Both read forms rest on ReadWholeFile, and ReplaceFileBytes is WriteFileAs reduced to a
 * yes or no. A write goes through permissions, bytes, finish and claim in that order, and the
 * first step that fails skips the rest.
 */
#include "platform/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_fault_point.h"
#include "platform/file_system_kind.h"
#include "platform/temporary_file.h"
#include "platform/whole_file_read.h"

namespace kalvo {

namespace {

// "64 MiB" for a whole number of mebibytes, else the bytes.
std::string SizeText(size_t bytes) {
    constexpr size_t kMebibyte = size_t{1} << 20;
    // 67108864 gives "64 MiB" and 1500000 gives "1500000 bytes"; without the zero test, 0 would
    // read "0 MiB".
    if (bytes != 0 && bytes % kMebibyte == 0) return std::to_string(bytes / kMebibyte) + " MiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
    return ReadWholeFile(path, SIZE_MAX - 1, bytes) == ReadResult::Read;
}

ReadResult ReadFileBytes(const std::string& path, size_t limit, std::vector<uint8_t>& bytes,
                         std::string& error) {
    const ReadResult read = ReadWholeFile(path, limit, bytes);
    // FileErrorText words errno, so it has to run before another call changes errno; a cut read is
    // worded from the limit instead.
    if (read == ReadResult::Unreadable) error = FileErrorText(ReasonWord::Reading, path);
    if (read == ReadResult::Cut)
        error = ReasonText(ReasonWord::Reading) + " " + path + ": " + ReasonText(ReasonWord::LargerThan, SizeText(limit));
    return read;
}

bool ReplaceFileBytes(const std::string& path, const uint8_t* data, size_t size, FlushMode flush) {
    return WriteFileAs(path, data, size, flush, ClaimMode::Replace) == ClaimResult::Claimed;
}

ClaimResult WriteFileAs(const std::string& path, const uint8_t* data, size_t size, FlushMode flush, ClaimMode mode,
                        std::string* error, const std::string& shownAs) {
    std::string ignored;
    std::string& text = error != nullptr ? *error : ignored;
    struct stat existing {};
    const bool exists = ::lstat(path.c_str(), &existing) == 0;
    // A rename needs write permission on the folder only, so it would replace a read-only file if
    // this did not refuse first. lstat does not follow links, so a symbolic link is refused too.
    if (exists && mode == ClaimMode::Replace && (!S_ISREG(existing.st_mode) || (existing.st_mode & S_IWUSR) == 0)) {
        errno = S_ISREG(existing.st_mode) ? EACCES : EISDIR;
        text = FileErrorText(ReasonWord::Replacing, shownAs.empty() ? path : shownAs);
        return ClaimResult::Failed;
    }
    TemporaryFile file(path, shownAs);
    bool written = file.Valid();
    // Before the bytes, so that the new content of a private file is never readable by others.
    if (written && exists && S_ISREG(existing.st_mode) && ::fchmod(file.Fd(), existing.st_mode & 07777) != 0 &&
        !PermissionsNotHeld(errno, file.Path()))
        written = file.Fail(ReasonWord::SettingPermissions, path);
    written = written && file.Write(data, size) && file.Finish(flush);
    const ClaimResult result = written ? file.Claim(path, mode, flush) : ClaimResult::Failed;
    // NameTaken leaves the caller's text as it was.
    if (result == ClaimResult::Failed) text = file.Error();
    return result;
}

}  // namespace kalvo
