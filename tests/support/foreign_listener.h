#pragma once

#include <sys/types.h>

#include <string>

namespace kalvo::test {

// The user id of nobody: another user than the one the tests run as.
constexpr uid_t kNobody = 65534;

// A local socket listening on `path` as the user `user`: bound by this process, then put to listen
// under that user's id (which needs root), which the kernel then gives as the peer of every
// connection to it. Connections wait in its queue and are never answered.
class ForeignListener {
public:
    ForeignListener(const std::string& path, uid_t user);
    ~ForeignListener();
    ForeignListener(const ForeignListener&) = delete;
    ForeignListener& operator=(const ForeignListener&) = delete;

    // False when the socket could not be made, bound or put to listen as `user`.
    bool Listening() const { return m_listening; }

    // What the oldest waiting connection has been sent so far; empty when none waits.
    std::string Heard();

private:
    int m_fd = -1;
    bool m_listening = false;
};

}  // namespace kalvo::test
