/*
 * Reads a file through one descriptor, where -1 stands for none open. Read and ReadAt share a loop
 * that fills the buffer across short reads, while ReadBlock makes a single system call and leaves
 * short or interrupted reads to its caller.
 */
#include "platform/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_fault_point.h"

namespace kalvo {

namespace {

// Asks `readOnce(done)` for the rest of `size` bytes until all have come, the file ends or a read
// fails; a read that a signal cut short is asked again.
template <typename ReadOnce>
size_t ReadFully(size_t size, ReadOnce readOnce) {
    size_t done = 0;
    while (done < size) {
        const ssize_t got = readOnce(done);
        if (got < 0 && errno == EINTR) continue;
        // 0 is the end of the file; after an error the bytes already read still count.
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

}  // namespace

FileReader::~FileReader() {
    Close();
}

bool FileReader::Open(const std::string& path) {
    Close();
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    m_path = path;
    return m_fd >= 0;
}

bool FileReader::OpenToCopy(const std::string& path) {
    Close();
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    m_path = path;
    return m_fd >= 0;
}

size_t FileReader::Read(uint8_t* buffer, size_t size) {
    if (m_fd < 0) return 0;
    return ReadFully(size, [&](size_t done) { return ::read(m_fd, buffer + done, size - done); });
}

size_t FileReader::ReadAt(uint64_t offset, uint8_t* buffer, size_t size) {
    if (m_fd < 0) return 0;
    return ReadFully(size, [&](size_t done) {
        // With offset 100 and 30 of 50 bytes done, the next call asks for 20 bytes at 130.
        return ::pread(m_fd, buffer + done, size - done, static_cast<off_t>(offset + done));
    });
}

ptrdiff_t FileReader::ReadBlock(uint8_t* buffer, size_t size) {
    if (Inject(FileOperation::Read, m_path)) return -1;
    return ::read(m_fd, buffer, size);
}

uint64_t FileReader::Size() const {
    struct stat status {};
    if (m_fd < 0 || ::fstat(m_fd, &status) != 0 || status.st_size < 0) return 0;
    return static_cast<uint64_t>(status.st_size);
}

void FileReader::Close() {
    if (m_fd < 0) return;
    ::close(m_fd);
    // Makes a second Close, such as the destructor's, do nothing; the old number may by then
    // belong to another open file.
    m_fd = -1;
}

}  // namespace kalvo
