#include "platform/name_claim.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/file_descriptor.h"
#include "platform/file_fault_point.h"
#include "platform/temporary_file.h"

namespace kalvo {

namespace {

// The first line of a placeholder's note; the placeholder's name follows. No copy of a picture or
// movie starts so.
constexpr std::string_view kNoteHeader = "kalvo placeholder\n";
// A note holds one name; a longer temporary file is a copy.
constexpr size_t kLongestNote = 2048;

// How file systems without the no-replace rename refuse it: EINVAL (FUSE, most others), ENOSYS (old
// kernels), EOPNOTSUPP (some network file systems).
bool NoReplaceRenameUnsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// How file systems without hard links refuse one: EPERM (FUSE drives such as exFAT, as link(2)
// documents), EOPNOTSUPP (the same value as ENOTSUP here), ENOSYS and EINVAL (network shares).
bool HardLinksUnsupported(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL;
}

// Writes the note that names the placeholder `to` while it stands; the note is removed when `note`
// goes out of scope, after the placeholder was replaced or removed.
bool WriteNote(TemporaryFile& note, const std::string& to) {
    const std::string text = std::string(kNoteHeader) + NameOfPath(to);
    return note.Valid() && note.Write(text.data(), text.size()) && note.Finish(FlushMode::None);
}

// Takes the name `to` with a new empty file, or a new empty folder for a folder; its status in `made`.
ClaimResult MakePlaceholder(const std::string& to, bool folder, struct stat& made) {
    bool created = false;
    if (folder) {
        created = mkdir(to.c_str(), 0777) == 0 && lstat(to.c_str(), &made) == 0;
    } else {
        FileDescriptor fd(open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        created = fd.Valid() && fstat(fd.Get(), &made) == 0;
    }
    if (created) return ClaimResult::Claimed;
    return errno == EEXIST ? ClaimResult::NameTaken : ClaimResult::Failed;
}

// Removes `path` when it is an empty file or folder, and still the one `made` when that is given:
// whoever replaced a placeholder keeps what they put there.
void RemoveEmpty(const std::string& path, const struct stat* made) {
    struct stat now {};
    if (lstat(path.c_str(), &now) != 0) return;
    if (made != nullptr && (now.st_dev != made->st_dev || now.st_ino != made->st_ino)) return;
    if (S_ISDIR(now.st_mode))
        rmdir(path.c_str());
    else if (S_ISREG(now.st_mode) && now.st_size == 0)
        unlink(path.c_str());
}

ClaimResult ClaimThroughPlaceholder(const std::string& from, const std::string& to) {
    struct stat source {};
    if (lstat(from.c_str(), &source) != 0) return ClaimResult::Failed;
    TemporaryFile note(to);
    if (!WriteNote(note, to)) return ClaimResult::Failed;
    struct stat made {};
    const ClaimResult placeholder = MakePlaceholder(to, S_ISDIR(source.st_mode), made);
    if (placeholder != ClaimResult::Claimed) return placeholder;
    // The placeholder is ours, so replacing it replaces nobody's file.
    if (!Inject(FileOperation::ReplacePlaceholder, to) && rename(from.c_str(), to.c_str()) == 0)
        return ClaimResult::Claimed;
    const int reason = errno;
    RemoveEmpty(to, &made);
    errno = reason;
    return ClaimResult::Failed;
}

}  // namespace

ClaimResult RenameWithoutReplacing(const std::string& from, const std::string& to) {
    if (!Inject(FileOperation::RenameNoReplace, to) &&
        renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return ClaimResult::Claimed;
    if (errno == EEXIST) return ClaimResult::NameTaken;
    if (!NoReplaceRenameUnsupported(errno)) return ClaimResult::Failed;
    // A hard link takes the name just as atomically.
    if (!Inject(FileOperation::Link, to) && link(from.c_str(), to.c_str()) == 0) {
        unlink(from.c_str());
        return ClaimResult::Claimed;
    }
    if (errno == EEXIST) return ClaimResult::NameTaken;
    if (!HardLinksUnsupported(errno)) return ClaimResult::Failed;
    return ClaimThroughPlaceholder(from, to);
}

// A note whose process died before it made its placeholder names a name that was free a moment
// before; an empty file that another program put there in that moment goes too, which loses no
// bytes.
void RemoveStalePlaceholder(const std::string& path) {
    char text[kLongestNote];
    ssize_t length = -1;
    {
        FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        if (fd.Valid()) length = read(fd.Get(), text, sizeof text);
    }
    if (length <= 0 || static_cast<size_t>(length) == sizeof text) return;
    const std::string_view note(text, static_cast<size_t>(length));
    if (!note.starts_with(kNoteHeader)) return;
    const std::string_view name = note.substr(kNoteHeader.size());
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string_view("/\0", 2)) != name.npos)
        return;
    RemoveEmpty(FolderOfPath(path) + "/" + std::string(name), nullptr);
}

}  // namespace kalvo
