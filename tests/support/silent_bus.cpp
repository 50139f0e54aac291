/*
 * Listens on a local socket and keeps the first client accepted, without ever writing to it.
 * Connected has to succeed before ClientStays can return true, and neither call blocks.
 */
#include "support/silent_bus.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>

namespace kalvo::test {

SilentBus::SilentBus(const std::string& path) : m_path(path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path that fills sun_path would leave no room for the ending zero.
    if (path.size() >= sizeof address.sun_path) return;
    path.copy(address.sun_path, path.size());
    m_listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    m_listening = m_listener >= 0 &&
                  bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                  listen(m_listener, 4) == 0;
}

SilentBus::~SilentBus() {
    if (m_client >= 0) close(m_client);
    if (m_listener >= 0) close(m_listener);
}

bool SilentBus::Connected() {
    if (m_client < 0 && m_listener >= 0)
        m_client = accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    return m_client >= 0;
}

bool SilentBus::ClientStays() {
    if (m_client < 0) return false;
    char bytes[256];
    for (;;) {
        const ssize_t got = read(m_client, bytes, sizeof bytes);
        if (got > 0 || (got < 0 && errno == EINTR)) continue;
        // EAGAIN means the client is still there with nothing more to read; a read of 0 means it
        // closed its end.
        return got < 0 && errno == EAGAIN;
    }
}

}  // namespace kalvo::test
