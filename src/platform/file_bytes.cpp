#include "platform/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/file_descriptor.h"
#include "platform/file_reader.h"

namespace kalvo {

namespace {

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t done = ::write(fd, data, size);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        data += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

// A fresh file beside `path`, created exclusively so that two writers never share one.
int CreateTemporaryBeside(const std::string& path, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = path + ".kalvo-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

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

bool WriteFileBytes(const std::string& path, const uint8_t* data, size_t size) {
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.Get() < 0) return false;
    if (!WriteAll(fd.Get(), data, size)) return false;
    return fd.Close();
}

bool ReplaceFileBytes(const std::string& path, const uint8_t* data, size_t size, FlushMode flush) {
    struct stat existing {};
    bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && (!S_ISREG(existing.st_mode) || (existing.st_mode & S_IWUSR) == 0)) return false;

    std::string tempPath;
    FileDescriptor fd(CreateTemporaryBeside(path, tempPath));
    if (fd.Get() < 0) return false;
    bool written = WriteAll(fd.Get(), data, size);
    if (written && exists) written = ::fchmod(fd.Get(), existing.st_mode & 07777) == 0;
    if (written && flush == FlushMode::Sync) written = ::fsync(fd.Get()) == 0;
    written = fd.Close() && written;
    if (!written || ::rename(tempPath.c_str(), path.c_str()) != 0) {
        ::unlink(tempPath.c_str());
        return false;
    }
    return true;
}

}  // namespace kalvo
