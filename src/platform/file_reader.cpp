#include "platform/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kalvo {

FileReader::~FileReader() {
    Close();
}

bool FileReader::Open(const std::string& path) {
    Close();
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return m_fd >= 0;
}

size_t FileReader::Read(uint8_t* buffer, size_t size) {
    if (m_fd < 0) return 0;
    size_t done = 0;
    while (done < size) {
        ssize_t got = ::read(m_fd, buffer + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

size_t FileReader::ReadAt(uint64_t offset, uint8_t* buffer, size_t size) {
    if (m_fd < 0) return 0;
    size_t done = 0;
    while (done < size) {
        ssize_t got = ::pread(m_fd, buffer + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

uint64_t FileReader::Size() const {
    struct stat status {};
    if (m_fd < 0 || ::fstat(m_fd, &status) != 0 || status.st_size < 0) return 0;
    return static_cast<uint64_t>(status.st_size);
}

void FileReader::Close() {
    if (m_fd < 0) return;
    ::close(m_fd);
    m_fd = -1;
}

}  // namespace kalvo
