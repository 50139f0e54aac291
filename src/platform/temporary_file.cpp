#include "platform/temporary_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/directory_listing.h"
#include "platform/file_descriptor.h"
#include "platform/file_fault_point.h"

namespace kalvo {

namespace {

constexpr char kMarker[] = ".kalvo-";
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

// The processes named by the temporary file `name`: the run it belongs to, and its writer when that
// is another process; none when the name is not one of ours. Names of earlier versions
// (".kalvo-copy-<process>-<n>.tmp", "<picture>.kalvo-<process>-<n>.tmp") count too.
struct Creators {
    long owner = 0;
    long writer = 0;
};

Creators CreatorsOf(const std::string& name) {
    const size_t suffixLength = sizeof kSuffix - 1;
    if (name.size() <= suffixLength || name.compare(name.size() - suffixLength, suffixLength, kSuffix) != 0) return {};
    const size_t marker = name.rfind(kMarker);
    if (marker == std::string::npos) return {};
    std::string rest = name.substr(marker + sizeof kMarker - 1, name.size() - suffixLength - marker - (sizeof kMarker - 1));
    if (rest.rfind(kOldCopyMarker, 0) == 0) rest.erase(0, sizeof kOldCopyMarker - 1);
    if (rest.size() > 40) return {};
    // "<owner>-<n>" or "<owner>-<writer>-<n>"
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const size_t dash = rest.find('-', start);
        parts.push_back(rest.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
        if (dash == std::string::npos) break;
        start = dash + 1;
    }
    if (parts.size() < 2 || parts.size() > 3) return {};
    for (const std::string& part : parts)
        if (!AllDigits(part)) return {};
    Creators creators;
    creators.owner = std::strtol(parts[0].c_str(), nullptr, 10);
    if (parts.size() == 3) creators.writer = std::strtol(parts[1].c_str(), nullptr, 10);
    return creators;
}

bool ProcessGone(long process) {
    return process > 0 && process != getpid() && kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH;
}

// A file written to replace another run's temporary file (a turn that the run left to a helper
// process) belongs to that run: when the run is killed, its helper's file is as stale as the run's
// own, even while the helper still runs. Its name carries both processes.
std::string NamePrefixFor(const std::string& forPath) {
    const size_t slash = forPath.rfind('/');
    const long owner = CreatorsOf(slash == std::string::npos ? forPath : forPath.substr(slash + 1)).owner;
    std::string prefix = kMarker;
    if (owner > 0 && owner != getpid()) prefix += std::to_string(owner) + "-";
    return prefix + std::to_string(getpid()) + "-";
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

TemporaryFile::TemporaryFile(const std::string& forPath) : m_final(forPath) {
    static std::atomic<unsigned> serial{0};
    const std::string folder = FolderOfPath(forPath);
    const std::string prefix = NamePrefixFor(forPath);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = folder + "/" + prefix + std::to_string(serial.fetch_add(1)) + kSuffix;
        // 0666 lets the umask decide the permissions, as for any new file.
        m_fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_path = candidate;
            return;
        }
        if (errno != EEXIST) break;
    }
    Fail("while creating a temporary file in", folder);
}

TemporaryFile::~TemporaryFile() {
    if (m_fd >= 0) close(m_fd);
    if (!m_path.empty()) unlink(m_path.c_str());
}

bool TemporaryFile::Fail(const std::string& action, const std::string& path) {
    m_error = FileErrorText(action, path);
    return false;
}

bool TemporaryFile::Write(const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    if (Inject(FileOperation::Write, m_final)) return Fail("while writing", m_final);
    while (size > 0) {
        const ssize_t written = write(m_fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return Fail("while writing", m_final);
        if (written == 0) {
            errno = ENOSPC;
            return Fail("while writing", m_final);
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool TemporaryFile::Finish(FlushMode flush) {
    if (flush == FlushMode::Sync && (Inject(FileOperation::Sync, m_final) || fsync(m_fd) != 0))
        return Fail("while flushing", m_final);
    const int result = close(m_fd);
    m_fd = -1;
    if (result != 0) return Fail("while closing", m_final);
    return true;
}

ClaimResult TemporaryFile::Claim(const std::string& to, ClaimMode mode, FlushMode flush) {
    if (Inject(FileOperation::Rename, to)) {
        Fail("while giving the file its name", to);
        return ClaimResult::Failed;
    }
    const std::string from = m_path;
    if (mode == ClaimMode::Replace) {
        struct stat existing {};
        if (lstat(to.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
            errno = EISDIR;
            Fail("while replacing", to);
            return ClaimResult::Failed;
        }
        if (rename(from.c_str(), to.c_str()) != 0) {
            Fail("while giving the file its name", to);
            return ClaimResult::Failed;
        }
    } else {
        const ClaimResult result = RenameWithoutReplacing(from, to);
        if (result == ClaimResult::NameTaken) return result;
        if (result == ClaimResult::Failed) {
            Fail("while giving the file its name", to);
            return result;
        }
    }
    m_path.clear();
    if (flush == FlushMode::Sync && !SyncFolder(FolderOfPath(to))) {
        // The file has its name; only its survival of a power cut is in doubt, which matters when
        // the caller is about to delete the original.
        Fail("while flushing the folder of", to);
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
        if (!ProcessGone(creators.owner) && !ProcessGone(creators.writer)) continue;
        RemoveStalePlaceholder(base + entry.name);
        unlink((base + entry.name).c_str());
    }
}

}  // namespace kalvo
