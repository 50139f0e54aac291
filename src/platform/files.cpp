#include "platform/files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>
#include <vector>

#include "platform/file_descriptor.h"
#include "platform/file_fault_point.h"

namespace kalvo {

namespace {

bool StatPath(const std::string& path, struct stat& status) {
    return !path.empty() && stat(path.c_str(), &status) == 0;
}

PathType TypeOf(mode_t mode) {
    if (S_ISREG(mode)) return PathType::File;
    if (S_ISDIR(mode)) return PathType::Folder;
    return PathType::Other;
}

bool HasOwnerWriteBit(mode_t mode) {
    return (mode & S_IWUSR) != 0;
}

// Makes the next system call look as if it failed with `fault`; true when a fault was injected.
bool Inject(FileOperation operation, const std::string& path) {
    int fault = InjectedFault(operation, path);
    if (fault == 0) return false;
    errno = fault;
    return true;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The temporary file that CopyFile fills. Removed when it goes out of scope, unless it was given
// its final name.
class TemporaryCopy {
public:
    explicit TemporaryCopy(const std::string& folder) {
        static std::atomic<unsigned> serial{0};
        for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
            std::string candidate = folder + "/.kalvo-copy-" + std::to_string(getpid()) + "-" +
                                    std::to_string(serial.fetch_add(1)) + ".tmp";
            // 0666 lets the umask decide the copy's permissions, as for any new file.
            m_fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd >= 0) m_path = candidate;
            if (m_fd < 0 && errno != EEXIST) return;
        }
    }
    ~TemporaryCopy() {
        if (m_fd >= 0) close(m_fd);
        if (!m_path.empty()) unlink(m_path.c_str());
    }
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;

    int Fd() const { return m_fd; }
    const std::string& Path() const { return m_path; }
    bool Close() {
        int result = close(m_fd);
        m_fd = -1;
        return result == 0;
    }
    void Keep() { m_path.clear(); }

private:
    int m_fd = -1;
    std::string m_path;
};

bool WriteAll(int fd, const char* data, size_t count) {
    while (count > 0) {
        ssize_t written = write(fd, data, count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        count -= static_cast<size_t>(written);
    }
    return true;
}

bool Fail(std::string* error, const std::string& action, const std::string& path) {
    if (error != nullptr) *error = action + " " + path + ": " + std::generic_category().message(errno);
    return false;
}

bool CopyThroughBuffer(int from, const std::string& fromPath, int to, const std::string& toPath,
                       std::string* error) {
    std::vector<char> block(1 << 20);
    for (;;) {
        ssize_t count = Inject(FileOperation::Read, fromPath) ? -1 : read(from, block.data(), block.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return Fail(error, "while reading", fromPath);
        if (count == 0) return true;
        if (Inject(FileOperation::Write, toPath) || !WriteAll(to, block.data(), static_cast<size_t>(count)))
            return Fail(error, "while writing the copy", toPath);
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
KernelCopy CopyInKernel(int from, const std::string& fromPath, int to, const std::string& toPath,
                        std::string* error) {
    constexpr size_t kChunk = size_t{1} << 30;
    for (bool first = true;; first = false) {
        if (Inject(FileOperation::Read, fromPath)) {
            Fail(error, "while reading", fromPath);
            return KernelCopy::Failed;
        }
        if (Inject(FileOperation::Write, toPath)) {
            Fail(error, "while writing the copy", toPath);
            return KernelCopy::Failed;
        }
        ssize_t count = copy_file_range(from, nullptr, to, nullptr, kChunk, 0);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && KernelCopyRefused(errno)) return KernelCopy::Refused;
        if (count < 0) {
            Fail(error, "while copying " + fromPath + " to", toPath);
            return KernelCopy::Failed;
        }
        // Pseudo files report no size and copy as empty; the read loop then finds out what they hold.
        if (count == 0) return first ? KernelCopy::Refused : KernelCopy::Done;
    }
}

bool CopyBytes(int from, const std::string& fromPath, int to, const std::string& toPath, std::string* error) {
    switch (CopyInKernel(from, fromPath, to, toPath, error)) {
        case KernelCopy::Done:
            return true;
        case KernelCopy::Failed:
            return false;
        case KernelCopy::Refused:
            break;
    }
    return CopyThroughBuffer(from, fromPath, to, toPath, error);
}

bool SyncFolder(const std::string& folder) {
    FileDescriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.Valid() && fsync(fd.Get()) == 0;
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

bool IsFolder(const std::string& path) {
    struct stat st {};
    return StatPath(path, st) && S_ISDIR(st.st_mode);
}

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
    return GetFileId(a, idA) && GetFileId(b, idB) && idA == idB;
}

bool IsReadOnly(const std::string& path) {
    struct stat st {};
    return StatPath(path, st) && !HasOwnerWriteBit(st.st_mode);
}

bool ClearReadOnly(const std::string& path) {
    struct stat st {};
    if (!StatPath(path, st)) return false;
    if (Inject(FileOperation::StatusWrite, path)) return false;
    if (HasOwnerWriteBit(st.st_mode)) return true;
    return chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

bool SetReadOnly(const std::string& path) {
    struct stat st {};
    if (!StatPath(path, st)) return false;
    if (Inject(FileOperation::StatusWrite, path)) return false;
    return chmod(path.c_str(), st.st_mode & 07777 & ~static_cast<mode_t>(0222)) == 0;
}

bool SetLastWriteTime(const std::string& path, int64_t time) {
    if (path.empty() || Inject(FileOperation::StatusWrite, path)) return false;
    struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(time), 0}};
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

bool CopyFile(const std::string& from, const std::string& to, FlushMode flush, std::string* error) {
    FileDescriptor source(open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (!source.Valid()) return Fail(error, "while opening", from);
    struct stat sourceStatus {};
    if (fstat(source.Get(), &sourceStatus) != 0) return Fail(error, "while reading the status of", from);
    if (!S_ISREG(sourceStatus.st_mode)) {
        errno = EINVAL;
        return Fail(error, "while copying (not a file)", from);
    }
    struct stat targetStatus {};
    if (StatPath(to, targetStatus)) {
        if (targetStatus.st_dev == sourceStatus.st_dev && targetStatus.st_ino == sourceStatus.st_ino) {
            errno = EINVAL;
            return Fail(error, "while copying onto itself", to);
        }
        if (S_ISDIR(targetStatus.st_mode)) {
            errno = EISDIR;
            return Fail(error, "while replacing", to);
        }
        if (!HasOwnerWriteBit(targetStatus.st_mode)) {
            errno = EACCES;
            return Fail(error, "while replacing the read-only file", to);
        }
    }
    std::string folder = FolderOf(to);
    TemporaryCopy copy(folder);
    if (copy.Fd() < 0) return Fail(error, "while creating a temporary file in", folder);
    if (!CopyBytes(source.Get(), from, copy.Fd(), to, error)) return false;
    if (!HasOwnerWriteBit(sourceStatus.st_mode)) {
        struct stat copyStatus {};
        if (fstat(copy.Fd(), &copyStatus) == 0) fchmod(copy.Fd(), copyStatus.st_mode & 07777 & ~mode_t{0222});
    }
    struct timespec times[2] = {sourceStatus.st_atim, sourceStatus.st_mtim};
    futimens(copy.Fd(), times);
    if (flush == FlushMode::Sync && (Inject(FileOperation::Sync, to) || fsync(copy.Fd()) != 0))
        return Fail(error, "while flushing the copy", to);
    if (!copy.Close()) return Fail(error, "while closing the copy", to);
    if (Inject(FileOperation::Rename, to) || rename(copy.Path().c_str(), to.c_str()) != 0)
        return Fail(error, "while giving the copy its name", to);
    copy.Keep();
    if (flush == FlushMode::Sync && !SyncFolder(folder))
        return Fail(error, "while flushing the folder", folder);
    return true;
}

bool DeleteFile(const std::string& path) {
    struct stat st {};
    if (!StatPath(path, st) || S_ISDIR(st.st_mode) || !HasOwnerWriteBit(st.st_mode)) return false;
    if (Inject(FileOperation::Delete, path)) return false;
    return unlink(path.c_str()) == 0;
}

bool RenameFile(const std::string& from, const std::string& to, RenameMode mode) {
    if (from.empty() || to.empty() || Inject(FileOperation::Rename, from)) return false;
    if (mode == RenameMode::Replace) return rename(from.c_str(), to.c_str()) == 0;
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without the no-replace rename: the check and the rename are two steps here.
    if (PathExists(to)) return false;
    return rename(from.c_str(), to.c_str()) == 0;
}

bool CreateFolder(const std::string& path) {
    if (path.empty() || Inject(FileOperation::CreateFolder, path)) return false;
    return mkdir(path.c_str(), 0777) == 0;
}

}  // namespace kalvo
