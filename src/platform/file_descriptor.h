#pragma once

#include <unistd.h>

namespace kalvo {

// Owns an open file descriptor and closes it when it goes out of scope, unless it was closed first.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }

    // Closing can report a write error that the writes did not; the result is worth checking.
    bool Close() {
        if (m_fd < 0) return true;
        int result = ::close(m_fd);
        m_fd = -1;
        return result == 0;
    }

private:
    int m_fd;
};

}  // namespace kalvo
