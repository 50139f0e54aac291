/*
 * Opens the folder and waits in flock for the exclusive lock; when either fails, m_fd stays -1 and
 * Held answers false.
 */
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace kalvo {

FolderLock::FolderLock(const std::string& folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    int result;
    do {
        // A signal can interrupt the wait, which then starts again.
        result = flock(fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        m_fd = fd;
        return;
    }
    close(fd);
}

FolderLock::~FolderLock() {
    if (m_fd >= 0) close(m_fd);  // closing the last descriptor lets the lock go
}

}  // namespace kalvo
