#include "e2e/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

namespace kalvo::test {

PseudoTerminal::PseudoTerminal() {
    m_near = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_near < 0 || grantpt(m_near) != 0 || unlockpt(m_near) != 0) return;
    const char* far = ptsname(m_near);
    if (far == nullptr) return;
    m_farPath = far;
    // Held open here as well: what the child wrote stays readable after it has ended, and what is
    // typed before it starts waits for it.
    m_far = open(m_farPath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
}

PseudoTerminal::~PseudoTerminal() {
    if (m_far >= 0) close(m_far);
    if (m_near >= 0) close(m_near);
}

bool PseudoTerminal::Type(const std::string& text) {
    return m_near >= 0 && write(m_near, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

bool PseudoTerminal::WaitToShow(const std::string& text) {
    constexpr int kPatienceMs = 60000;
    while (m_shown.find(text) == std::string::npos) {
        struct pollfd wait = {m_near, POLLIN, 0};
        const int ready = poll(&wait, 1, kPatienceMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char block[1024];
        const ssize_t count = read(m_near, block, sizeof block);
        if (count <= 0) return false;
        m_shown.append(block, static_cast<size_t>(count));
    }
    return true;
}

}  // namespace kalvo::test
