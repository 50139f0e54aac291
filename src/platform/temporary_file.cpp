#include "platform/temporary_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/directory_listing.h"
#include "platform/file_descriptor.h"
#include "platform/file_fault_point.h"
#include "platform/reason_words.h"

namespace kalvo {

namespace {

constexpr char kMarker[] = ".kalvo-";
// Names of files that are locked while their writer lives, so that earlier versions, which judged
// every name by its process numbers, pass them by.
constexpr char kLockedMarker[] = "locked-";
constexpr char kOldCopyMarker[] = "copy-";
constexpr char kSuffix[] = ".tmp";

bool SyncFolder(const std::string& folder) {
    FileDescriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.Valid() && fsync(fd.Get()) == 0;
}

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// What the name of a temporary file says of it. Names of earlier versions (".kalvo-<owner>-<n>.tmp",
// ".kalvo-<owner>-<writer>-<n>.tmp", ".kalvo-copy-<process>-<n>.tmp",
// "<picture>.kalvo-<process>-<n>.tmp") carry the processes that wrote them.
struct Creators {
    enum class Kind { NotOurs, Locked, Older } kind = Kind::NotOurs;
    long owner = 0;
    long writer = 0;
};

std::vector<std::string> DashedParts(const std::string& text) {
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const size_t dash = text.find('-', start);
        parts.push_back(text.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
        if (dash == std::string::npos) return parts;
        start = dash + 1;
    }
}

bool AllNumbers(const std::vector<std::string>& parts) {
    for (const std::string& part : parts)
        if (!AllDigits(part)) return false;
    return true;
}

Creators CreatorsOf(const std::string& name) {
    const size_t suffixLength = sizeof kSuffix - 1;
    if (name.size() <= suffixLength || name.compare(name.size() - suffixLength, suffixLength, kSuffix) != 0) return {};
    const size_t marker = name.rfind(kMarker);
    if (marker == std::string::npos) return {};
    std::string rest = name.substr(marker + sizeof kMarker - 1, name.size() - suffixLength - marker - (sizeof kMarker - 1));
    if (rest.size() > 40) return {};
    Creators creators;
    if (marker == 0 && rest.rfind(kLockedMarker, 0) == 0) {
        // "<process>-<n>"
        const std::vector<std::string> parts = DashedParts(rest.substr(sizeof kLockedMarker - 1));
        if (parts.size() == 2 && AllNumbers(parts)) creators.kind = Creators::Kind::Locked;
        return creators;
    }
    if (rest.rfind(kOldCopyMarker, 0) == 0) rest.erase(0, sizeof kOldCopyMarker - 1);
    // "<owner>-<n>" or "<owner>-<writer>-<n>"
    const std::vector<std::string> parts = DashedParts(rest);
    if (parts.size() < 2 || parts.size() > 3 || !AllNumbers(parts)) return {};
    creators.kind = Creators::Kind::Older;
    creators.owner = std::strtol(parts[0].c_str(), nullptr, 10);
    if (parts.size() == 3) creators.writer = std::strtol(parts[1].c_str(), nullptr, 10);
    return creators;
}

// This process writes no file under an earlier version's name, so one that carries its number or the
// number of one of its threads was written by a process that had that number before: in this PID
// namespace that one has ended. (One in another namespace may still run; an earlier version's name
// cannot tell, and its file is far more likely a leftover than a copy under way.)
bool OwnNumber(long process) {
    return process == getpid() || access(("/proc/self/task/" + std::to_string(process)).c_str(), F_OK) == 0;
}

bool ProcessGone(long process) {
    return process > 0 && (OwnNumber(process) || (kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH));
}

struct flock WholeFile(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

// Open file description locks conflict between descriptions whatever process holds them, and go
// only with the last descriptor of their description, not with the first close as process locks do.
bool Lock(int fd, short type) {
    struct flock lock = WholeFile(type);
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// A write lock on a file that its writer has let go of can still be held for a moment by a copy of
// the writer's descriptor: a helper process that another thread is starting (between its fork and its
// exec, which closes the copy) has one. Such a lock goes by itself within moments.
bool LockOnceLetGo(int fd, short type) {
    constexpr int kAttempts = 400;
    constexpr auto kPause = std::chrono::milliseconds(5);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (Lock(fd, type)) return true;
        if (errno != EAGAIN && errno != EACCES) return false;
        std::this_thread::sleep_for(kPause);
    }
    return false;
}

bool SameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Whether `path` still names the file open as `fd`.
bool StillAt(int fd, const std::string& path) {
    struct stat open {};
    struct stat named {};
    return fstat(fd, &open) == 0 && lstat(path.c_str(), &named) == 0 && SameFile(open, named);
}

bool SameFile(int fd, int other) {
    struct stat one {};
    struct stat two {};
    return fd >= 0 && other >= 0 && fstat(fd, &one) == 0 && fstat(other, &two) == 0 && SameFile(one, two);
}

// Made and locked for writing. A clean-up that judged the file in the moment before the lock holds a
// read lock on it, so the lock fails, or has removed it: another name is tried then. Where the system
// keeps no locks the file is made unlocked, and clean-ups, which cannot tell either, leave it alone.
int MakeLocked(const std::string& path) {
    // 0666 lets the umask decide the permissions, as for any new file.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return fd;
    if ((Lock(fd, F_WRLCK) || errno != EAGAIN) && StillAt(fd, path)) return fd;
    close(fd);
    errno = EEXIST;
    return -1;
}

// A writer holds a write lock, one that took hold again (Hold) a read lock. Taking a read lock here
// fails on a writer's lock and keeps a writer that is just making the file from locking it while it
// is judged; the test then finds any other reader's lock. A system that cannot tell keeps the file.
bool Held(int fd) {
    if (!Lock(fd, F_RDLCK)) return true;
    struct flock probe = WholeFile(F_WRLCK);
    return fcntl(fd, F_OFD_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
}

// Whether the file open as `fd` under `path` is stale; the read lock that Held took stays while `fd`
// is open, which is while the file is removed.
bool Stale(int fd, const std::string& path, const Creators& creators) {
    if (Held(fd)) return false;
    if (creators.kind == Creators::Kind::Older && !ProcessGone(creators.owner) && !ProcessGone(creators.writer))
        return false;
    return StillAt(fd, path);
}

}  // namespace

std::string FolderOfPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOfPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

TemporaryFile::TemporaryFile(const std::string& forPath, const std::string& shownAs)
    : m_final(forPath), m_shown(shownAs.empty() ? forPath : shownAs) {
    static std::atomic<unsigned> serial{0};
    const std::string folder = FolderOfPath(forPath);
    const std::string prefix = std::string(kMarker) + kLockedMarker + std::to_string(getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = folder + "/" + prefix + std::to_string(serial.fetch_add(1)) + kSuffix;
        m_fd = MakeLocked(candidate);
        if (m_fd >= 0) {
            m_path = candidate;
            m_hold = fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
            return;
        }
        if (errno != EEXIST) break;
    }
    Fail(ReasonWord::CreatingTemporaryFile, folder);
}

TemporaryFile::~TemporaryFile() {
    if (m_fd >= 0) close(m_fd);
    // Removed before its lock goes, so that nobody ever finds it unlocked.
    if (!m_path.empty()) unlink(m_path.c_str());
    LetGo();
}

void TemporaryFile::LetGo() {
    if (m_hold >= 0) close(m_hold);
    m_hold = -1;
}

bool TemporaryFile::Hold() {
    const int fd = open(m_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return Fail(ReasonWord::TakingHoldOf, m_final);
    // The file that was not replaced is held already, by a lock that a read lock would conflict with.
    if (SameFile(fd, m_hold)) {
        close(fd);
        return true;
    }
    if (!LockOnceLetGo(fd, F_RDLCK) || !StillAt(fd, m_path)) {
        close(fd);
        errno = ENOENT;
        return Fail(ReasonWord::TakingHoldOf, m_final);
    }
    LetGo();
    m_hold = fd;
    return true;
}

bool TemporaryFile::Fail(ReasonWord action, const std::string& path) {
    m_error = FileErrorText(action, path == m_final ? m_shown : path);
    return false;
}

bool TemporaryFile::Write(const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    if (Inject(FileOperation::Write, m_final)) return Fail(ReasonWord::Writing, m_final);
    while (size > 0) {
        const ssize_t written = write(m_fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return Fail(ReasonWord::Writing, m_final);
        if (written == 0) {
            errno = ENOSPC;
            return Fail(ReasonWord::Writing, m_final);
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool TemporaryFile::Finish(FlushMode flush) {
    if (flush == FlushMode::Sync && (Inject(FileOperation::Sync, m_final) || fsync(m_fd) != 0))
        return Fail(ReasonWord::Flushing, m_final);
    const int result = close(m_fd);
    m_fd = -1;
    if (result != 0) return Fail(ReasonWord::Closing, m_final);
    return true;
}

ClaimResult TemporaryFile::Claim(const std::string& to, ClaimMode mode, FlushMode flush) {
    if (Inject(FileOperation::Rename, to)) {
        Fail(ReasonWord::GivingFileItsName, to);
        return ClaimResult::Failed;
    }
    const std::string from = m_path;
    if (mode == ClaimMode::Replace) {
        struct stat existing {};
        if (lstat(to.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
            errno = EISDIR;
            Fail(ReasonWord::Replacing, to);
            return ClaimResult::Failed;
        }
        if (rename(from.c_str(), to.c_str()) != 0) {
            Fail(ReasonWord::GivingFileItsName, to);
            return ClaimResult::Failed;
        }
    } else {
        const ClaimResult result = RenameWithoutReplacing(from, to);
        if (result == ClaimResult::NameTaken) return result;
        if (result == ClaimResult::Failed) {
            Fail(ReasonWord::GivingFileItsName, to);
            return result;
        }
    }
    m_path.clear();
    LetGo();
    if (flush == FlushMode::Sync && !SyncFolder(FolderOfPath(to))) {
        // The file has its name; only its survival of a power cut is in doubt, which matters when
        // the caller is about to delete the original.
        Fail(ReasonWord::FlushingFolder, to);
        return ClaimResult::Failed;
    }
    return ClaimResult::Claimed;
}

void RemoveStaleTemporaryFiles(const std::string& folder) {
    std::string base = folder;
    if (base.empty()) return;
    if (base.back() != '/') base += '/';
    DirectoryListing listing;
    if (!listing.Open(base)) return;
    DirectoryEntry entry;
    while (listing.Next(entry)) {
        if (entry.type != DirectoryEntry::Type::File) continue;
        const Creators creators = CreatorsOf(entry.name);
        if (creators.kind == Creators::Kind::NotOurs) continue;
        const std::string path = base + entry.name;
        FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        if (!fd.Valid() || !Stale(fd.Get(), path, creators)) continue;
        RemoveStalePlaceholder(path);
        unlink(path.c_str());
    }
}

}  // namespace kalvo
