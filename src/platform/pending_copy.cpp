#include "platform/pending_copy.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/file_descriptor.h"
#include "platform/file_fault_point.h"
#include "platform/file_system_kind.h"
#include "platform/folder_source.h"
#include "platform/reason_words.h"

namespace kalvo {

namespace {

constexpr size_t kBlockSize = size_t{1} << 20;

bool CopyThroughBuffer(SourceFile& from, const std::string& fromPath, TemporaryFile& to, ContentHasher* hasher,
                       std::string& error) {
    std::vector<uint8_t> block(kBlockSize);
    for (;;) {
        const ptrdiff_t count = from.ReadBlock(block.data(), block.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            error = FileErrorText(ReasonWord::Reading, fromPath);
            return false;
        }
        if (count == 0) return true;
        if (hasher != nullptr) hasher->Add(block.data(), static_cast<size_t>(count));
        if (!to.Write(block.data(), static_cast<size_t>(count))) {
            error = to.Error();
            return false;
        }
    }
}

// Errors by which copy_file_range says it cannot copy between these two files at all (another file
// system on older kernels, file systems without it), as opposed to a failed read or write.
bool KernelCopyRefused(int error) {
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EBADF;
}

enum class KernelCopy {
    Done,     // every byte was copied
    Failed,   // a read or a write failed; `error` says which file
    Refused,  // the kernel copies no more here; the file offsets stand where it stopped
};

// The kernel moves the bytes from file to file without passing them through this process, which
// halves the memory traffic of a copy, as cp does.
KernelCopy CopyInKernel(int from, const std::string& fromPath, int to, const std::string& toPath, std::string& error) {
    constexpr size_t kChunk = size_t{1} << 30;
    for (bool first = true;; first = false) {
        if (Inject(FileOperation::Read, fromPath)) {
            error = FileErrorText(ReasonWord::Reading, fromPath);
            return KernelCopy::Failed;
        }
        if (Inject(FileOperation::Write, toPath)) {
            error = FileErrorText(ReasonWord::Writing, toPath);
            return KernelCopy::Failed;
        }
        const ssize_t count = copy_file_range(from, nullptr, to, nullptr, kChunk, 0);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && KernelCopyRefused(errno)) return KernelCopy::Refused;
        if (count < 0) {
            error = FileErrorText(ReasonWord::CopyingTo, toPath, fromPath);
            return KernelCopy::Failed;
        }
        // Pseudo files report no size and copy as empty; the read loop then finds out what they hold.
        if (count == 0) return first ? KernelCopy::Refused : KernelCopy::Done;
    }
}

// The source writes itself into the copy; the hash, when wanted, is taken of what it wrote, still in
// the page cache.
bool CopyByItself(SourceFile& from, const std::string& fromPath, TemporaryFile& to, ContentHasher* hasher,
                  std::string& error) {
    if (Inject(FileOperation::Read, fromPath) || !from.WriteWholeTo(to.Fd())) {
        error = FileErrorText(ReasonWord::Reading, fromPath);
        return false;
    }
    if (hasher == nullptr) return true;
    std::vector<uint8_t> block(kBlockSize);
    for (off_t offset = 0;;) {
        const ssize_t count = pread(to.Fd(), block.data(), block.size(), offset);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            error = FileErrorText(ReasonWord::Reading, to.Path());
            return false;
        }
        if (count == 0) return true;
        hasher->Add(block.data(), static_cast<size_t>(count));
        offset += count;
    }
}

bool CopyBytes(SourceFile& from, const std::string& fromPath, TemporaryFile& to, const std::string& toPath,
               ContentHasher* hasher, std::string& error) {
    if (from.WritesItself()) return CopyByItself(from, fromPath, to, hasher, error);
    if (from.Descriptor() < 0 || hasher != nullptr) return CopyThroughBuffer(from, fromPath, to, hasher, error);
    switch (CopyInKernel(from.Descriptor(), fromPath, to.Fd(), toPath, error)) {
        case KernelCopy::Done: return true;
        case KernelCopy::Failed: return false;
        case KernelCopy::Refused: break;
    }
    return CopyThroughBuffer(from, fromPath, to, nullptr, error);
}

// Asks the kernel to forget the clean pages of `fd`, the file at `path` (for the fault hook: the copy
// for `dest`), so that the next read goes to the disk; false where they stay in memory all the same.
bool DropCachedPages(int fd, const std::string& path, const std::string& dest) {
    if (MayKeepCachedPages(path)) return false;
    if (Inject(FileOperation::DropCache, dest)) return false;
    return posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
}

// The hash of every byte of `fd` from its start, the copy for `dest`; false, with errno, on a failed read.
bool HashOf(int fd, const std::string& dest, ContentHash& hash) {
    ContentHasher hasher;
    std::vector<uint8_t> block(kBlockSize);
    for (off_t offset = 0;;) {
        const ssize_t count = pread(fd, block.data(), block.size(), offset);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return false;
        if (count == 0) break;
        if (InjectedFault(FileOperation::ReadBack, dest) != 0) block[0] ^= 0x01;
        hasher.Add(block.data(), static_cast<size_t>(count));
        offset += count;
    }
    hash = hasher.Digest();
    return true;
}

// Leaves a new file the permissions the umask gave it, less any the source lacks: a private file
// gets a private copy, a read-only source a read-only copy unless the copy is to stay writable.
bool LimitPermissions(const TemporaryFile& file, uint32_t sourceMode, CopyPermissions kind) {
    struct stat status {};
    const int fd = file.Fd();
    if (fstat(fd, &status) != 0) return false;
    const mode_t kept = kind == CopyPermissions::Writable ? sourceMode | S_IWUSR : sourceMode;
    const mode_t permissions = status.st_mode & kept & 0777;
    return permissions == (status.st_mode & 07777) || fchmod(fd, permissions) == 0 ||
           PermissionsNotHeld(errno, file.Path());
}

}  // namespace

PendingCopy::PendingCopy() = default;
PendingCopy::~PendingCopy() = default;

bool PendingCopy::Fail(ReasonWord action, const std::string& path) {
    m_error = FileErrorText(action, path);
    m_file.reset();
    return false;
}

const std::string& PendingCopy::Path() const {
    static const std::string kNone;
    return m_file ? m_file->Path() : kNone;
}

bool PendingCopy::Hold() {
    if (!m_file) {
        errno = ENOENT;
        m_error = FileErrorText(ReasonWord::TakingHoldOfCopy, Path());
        return false;
    }
    if (m_file->Hold()) return true;
    m_error = m_file->Error();
    return false;
}

bool PendingCopy::Make(const std::string& from, const std::string& to, FlushMode flush, CopyPermissions permissions) {
    return Make(*FolderSource::Plain(), from, to, flush, permissions);
}

bool PendingCopy::Make(Source& source, const std::string& from, const std::string& to, FlushMode flush,
                       CopyPermissions permissions, ContentHasher* hasher) {
    m_file.reset();
    SourceStamp stamp;
    const std::unique_ptr<SourceFile> file = source.OpenToCopy(from, stamp, m_error);
    if (!file) return false;
    m_dest = to;
    m_file = std::make_unique<TemporaryFile>(to);
    if (!m_file->Valid()) {
        m_error = m_file->Error();
        m_file.reset();
        return false;
    }
    // Before any byte is copied, so that a private picture is never readable by others meanwhile.
    if (!LimitPermissions(*m_file, stamp.permissions, permissions))
        return Fail(ReasonWord::SettingPermissions, to);
    if (!CopyBytes(*file, from, *m_file, to, hasher, m_error)) {
        m_file.reset();
        return false;
    }
    const int fd = m_file->Fd();
    struct timespec times[2] = {stamp.accessTime, stamp.writeTime};
    futimens(fd, times);
    if (!m_file->Finish(flush)) {
        m_error = m_file->Error();
        m_file.reset();
        return false;
    }
    return true;
}

bool PendingCopy::ReadBack(ContentHash& hash, bool& fromDisk) {
    if (!m_file) {
        errno = ENOENT;
        m_error = FileErrorText(ReasonWord::Reading, Path());
        return false;
    }
    // Finish closed the copy's own descriptor; the one held since is a lock, not for reading.
    const FileDescriptor file(open(Path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!file.Valid()) {
        m_error = FileErrorText(ReasonWord::Reading, Path());
        return false;
    }
    // Pages still dirty would not be dropped, and the read-back would read them from memory.
    if (Inject(FileOperation::Sync, m_dest) || fsync(file.Get()) != 0) {
        m_error = FileErrorText(ReasonWord::Flushing, m_dest);
        return false;
    }
    fromDisk = DropCachedPages(file.Get(), Path(), m_dest);
    if (HashOf(file.Get(), m_dest, hash)) return true;
    m_error = FileErrorText(ReasonWord::Reading, Path());
    return false;
}

ClaimResult PendingCopy::Claim(const std::string& to, ClaimMode mode, FlushMode flush) {
    if (!m_file) {
        errno = ENOENT;
        m_error = FileErrorText(ReasonWord::GivingCopyItsName, to);
        return ClaimResult::Failed;
    }
    struct stat target {};
    if (mode == ClaimMode::Replace && lstat(to.c_str(), &target) == 0 && S_ISREG(target.st_mode) &&
        (target.st_mode & S_IWUSR) == 0) {
        errno = EACCES;
        m_error = FileErrorText(ReasonWord::ReplacingReadOnly, to);
        return ClaimResult::Failed;
    }
    const ClaimResult result = m_file->Claim(to, mode, flush);
    if (result == ClaimResult::Failed) m_error = m_file->Error();
    return result;
}

bool CopyFile(const std::string& from, const std::string& to, FlushMode flush, std::string* error) {
    std::string ignored;
    std::string& text = error != nullptr ? *error : ignored;
    if (SameFile(from, to)) {
        errno = EINVAL;
        text = FileErrorText(ReasonWord::CopyingOntoItself, to);
        return false;
    }
    if (IsFolder(to)) {
        errno = EISDIR;
        text = FileErrorText(ReasonWord::Replacing, to);
        return false;
    }
    PendingCopy copy;
    if (!copy.Make(from, to, flush, CopyPermissions::AsSource)) {
        text = copy.Error();
        return false;
    }
    if (copy.Claim(to, ClaimMode::Replace, flush) == ClaimResult::Claimed) return true;
    text = copy.Error();
    return false;
}

}  // namespace kalvo
