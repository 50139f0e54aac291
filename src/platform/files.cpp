/*
 * Answers questions about a path from stat or lstat, and changes attributes, names and folders
 * with one system call after the checks. The queries that follow links go through StatPath. The
 * calls that change something ask Inject just before they act, so a test can make them fail with
 * the disk untouched. Where a caller can receive an error text, errno is settled before the text
 * is built. Nothing is remembered between calls, so an answer holds only for the moment it was
 * taken.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <vector>

#include "platform/file_descriptor.h"
#include "platform/file_fault_point.h"
#include "platform/file_system_kind.h"
#include "platform/name_claim.h"
#include "platform/temporary_file.h"
#include "platform/text_case.h"

namespace kalvo {

namespace {

// Sets ENOENT itself for an empty path, so errno holds a reason after either kind of failure; the
// callers that build an error text count on that.
bool StatPath(const std::string& path, struct stat& status) {
    if (!path.empty()) return stat(path.c_str(), &status) == 0;
    errno = ENOENT;
    return false;
}

PathType TypeOf(mode_t mode) {
    if (S_ISREG(mode)) return PathType::File;
    if (S_ISDIR(mode)) return PathType::Folder;
    return PathType::Other;
}

bool HasOwnerWriteBit(mode_t mode) {
    return (mode & S_IWUSR) != 0;
}

// The byte lengths must agree before letters are compared, so spellings whose upper and lower case
// take different numbers of bytes count as different names.
bool EqualWithoutCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && WithLetterCase(a, LetterCase::Upper) == WithLetterCase(b, LetterCase::Upper);
}

// `folder` free of links, "." and ".."; empty when it cannot be resolved.
std::string ResolvedFolder(const std::string& folder) {
    // realpath allocates the result with malloc when it is given no buffer, so it must go back
    // through free, not delete.
    const std::unique_ptr<char, decltype(&free)> resolved(realpath(folder.c_str(), nullptr), &free);
    return resolved ? std::string(resolved.get()) : std::string();
}

// Whether the resolved paths `a` and `b` lead to one entry: the same file, or names equal without
// regard to case in one folder of a file system that may fold case. FUSE drives and shares number
// each spelling they were asked for as a file of its own, so their identities cannot tell.
bool SameEntry(const std::string& a, const std::string& b) {
    // Settles the question by text, then by identity, then by name, and climbs to the parent
    // folders only when the last names agree but for case. DCIM and dcim go on to their parents;
    // DCIM and MISC end it. The root has no name to compare, so it stops the climb.
    if (a == b) return true;
    FileId idA, idB;
    if (GetFileId(a, idA) && GetFileId(b, idB) && idA == idB) return true;
    if (a == "/" || b == "/" || !EqualWithoutCase(NameOfPath(a), NameOfPath(b))) return false;
    const std::string folderA = FolderOfPath(a);
    return MayFoldCase(folderA) && SameEntry(folderA, FolderOfPath(b));
}

}  // namespace

bool GetFileStatus(const std::string& path, FileStatus& status) {
    status = FileStatus{};
    struct stat st {};
    if (!StatPath(path, st)) return false;
    status.type = TypeOf(st.st_mode);
    status.size = static_cast<uint64_t>(st.st_size);
    status.writeTime = static_cast<int64_t>(st.st_mtim.tv_sec);
    status.readOnly = !HasOwnerWriteBit(st.st_mode);
    status.id = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    return true;
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return StatPath(path, st);
}

bool NameTaken(const std::string& path) {
    struct stat st {};
    return !path.empty() && lstat(path.c_str(), &st) == 0;
}

FileVersion GetFileVersion(const std::string& path) {
    struct stat st {};
    if (path.empty() || lstat(path.c_str(), &st) != 0) return {};
    // Seconds and remainder become one number: 2 s and 5 ns give 2000000005. A signed 64-bit count
    // of nanoseconds reaches to the year 2262.
    const auto nanoseconds = [](const timespec& time) {
        return static_cast<int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
    };
    return {.type = S_ISLNK(st.st_mode) ? PathType::Other : TypeOf(st.st_mode),
            .id = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)},
            .size = static_cast<uint64_t>(st.st_size),
            .modified = nanoseconds(st.st_mtim),
            .changed = nanoseconds(st.st_ctim)};
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return StatPath(path, st) && S_ISDIR(st.st_mode);
}

// On failure `size` keeps the caller's value, unlike GetFileStatus, which resets its output first.
bool GetFileSize(const std::string& path, uint64_t& size) {
    struct stat st {};
    if (!StatPath(path, st)) return false;
    size = static_cast<uint64_t>(st.st_size);
    return true;
}

bool GetFileId(const std::string& path, FileId& id) {
    struct stat st {};
    if (!StatPath(path, st)) return false;
    id = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    return true;
}

bool SameFile(const std::string& a, const std::string& b) {
    FileId idA, idB;
    if (!GetFileId(a, idA) || !GetFileId(b, idB)) return false;
    if (idA == idB) return true;
    // Different inodes may still be two spellings of one file, but only on one device and with
    // names that agree but for case: IMG.JPG and img.jpg go on, IMG.JPG and IMG2.JPG stop here.
    if (idA.device != idB.device || !EqualWithoutCase(NameOfPath(a), NameOfPath(b))) return false;
    // Only the folders are resolved, so that links and ".." cannot hide a common folder; the last
    // names were compared as given.
    const std::string folderA = ResolvedFolder(FolderOfPath(a));
    const std::string folderB = ResolvedFolder(FolderOfPath(b));
    // Without the test for folding, a.jpg and A.jpg in one folder of a case-sensitive file system
    // would pass for one file.
    return !folderA.empty() && !folderB.empty() && MayFoldCase(folderA) && SameEntry(folderA, folderB);
}

bool IsReadOnly(const std::string& path) {
    struct stat st {};
    return StatPath(path, st) && !HasOwnerWriteBit(st.st_mode);
}

bool ClearReadOnly(const std::string& path, std::string* error) {
    const auto failed = [&] {
        if (error != nullptr) *error = FileErrorText(ReasonWord::ClearingReadOnly, path);
        return false;
    };
    struct stat st {};
    if (!StatPath(path, st)) return failed();
    // Stands before the write bit is looked at, so an injected failure shows also for a file that
    // is writable already.
    if (Inject(FileOperation::StatusWrite, path)) return failed();
    if (HasOwnerWriteBit(st.st_mode)) return true;
    // The mask drops the file type from the mode and keeps the permission bits: 0444 becomes 0644.
    // PermissionsNotHeld leaves errno as chmod set it, so failed() still reports the reason of the
    // chmod.
    return chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0 || PermissionsNotHeld(errno, path) || failed();
}

bool SetReadOnly(const std::string& path) {
    struct stat st {};
    if (!StatPath(path, st)) return false;
    if (Inject(FileOperation::StatusWrite, path)) return false;
    // Clears the write bits of owner, group and others and keeps the rest: 0644 becomes 0444.
    return chmod(path.c_str(), st.st_mode & 07777 & ~static_cast<mode_t>(0222)) == 0;
}

bool SetLastWriteTime(const std::string& path, int64_t time, std::string* error) {
    const auto failed = [&] {
        if (error != nullptr) *error = FileErrorText(ReasonWord::SettingFileTime, path);
        return false;
    };
    struct stat st {};
    if (!StatPath(path, st)) return failed();
    if (Inject(FileOperation::StatusWrite, path)) return failed();
    // The first entry is the access time, which UTIME_OMIT leaves alone; the second is the write
    // time, set to a whole second.
    struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(time), 0}};
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0 || failed();
}

bool DeleteFile(const std::string& path, std::string* error) {
    // Takes the code as an argument because the refusals for folders and read-only files are
    // decided here, with no failed system call to set errno.
    const auto failed = [&](int code) {
        errno = code;
        if (error != nullptr) *error = FileErrorText(ReasonWord::Deleting, path);
        return false;
    };
    struct stat st {};
    if (!StatPath(path, st)) return failed(errno);
    if (S_ISDIR(st.st_mode)) return failed(EISDIR);
    // unlink asks for write permission on the folder, not on the file, so the read-only rule has
    // to be applied here.
    if (!HasOwnerWriteBit(st.st_mode)) return failed(EACCES);
    if (Inject(FileOperation::Delete, path) || unlink(path.c_str()) != 0) return failed(errno);
    return true;
}

bool RenameFile(const std::string& from, const std::string& to, RenameMode mode) {
    if (from.empty() || to.empty() || Inject(FileOperation::Rename, from)) return false;
    if (mode == RenameMode::Replace) return rename(from.c_str(), to.c_str()) == 0;
    return RenameWithoutReplacing(from, to) == ClaimResult::Claimed;
}

bool CreateFolder(const std::string& path, std::string* error) {
    const auto failed = [&] {
        // A file in the way is what the files meant for the folder would meet: no folder.
        const int code = errno;
        // `code` was saved first because the stat inside IsFolder may change errno. A folder that
        // exists already keeps EEXIST.
        errno = code == EEXIST && !IsFolder(path) ? ENOTDIR : code;
        if (error != nullptr) *error = FileErrorText(ReasonWord::CreatingFolder, path);
        return false;
    };
    if (path.empty()) {
        errno = ENOENT;
        return failed();
    }
    if (Inject(FileOperation::CreateFolder, path)) return failed();
    // The process's umask takes its bits from 0777: with 022 the folder gets 0755.
    return mkdir(path.c_str(), 0777) == 0 || failed();
}

}  // namespace kalvo
