#include "support/foreign_listener.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace kalvo::test {

ForeignListener::ForeignListener(const std::string& path, uid_t user) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0 || bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return;
    // Only the effective id changes, and only for the listen: the kernel takes the peer's
    // credentials from the process that puts the socket to listen.
    const uid_t own = geteuid();
    if (seteuid(user) != 0) return;
    const bool listened = listen(m_fd, 8) == 0;
    m_listening = seteuid(own) == 0 && listened;
}

ForeignListener::~ForeignListener() {
    if (m_fd >= 0) close(m_fd);
}

std::string ForeignListener::Heard() {
    const int peer = accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (peer < 0) return {};
    char buffer[64];
    const ssize_t got = read(peer, buffer, sizeof buffer);
    close(peer);
    return got > 0 ? std::string(buffer, static_cast<size_t>(got)) : std::string();
}

}  // namespace kalvo::test
