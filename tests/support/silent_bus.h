#pragma once

#include <string>

namespace kalvo::test {

// A local socket at `path` that takes connections and never says a word, as a session bus or a
// service that hangs: a client waits on it until it gives up by itself. Holds the first connection
// it takes, to tell whether its client is still there.
class SilentBus {
public:
    explicit SilentBus(const std::string& path);
    ~SilentBus();
    SilentBus(const SilentBus&) = delete;
    SilentBus& operator=(const SilentBus&) = delete;

    // False when the socket could not be made, bound or put to listen.
    bool Listening() const { return m_listening; }
    // The D-Bus address of the socket.
    std::string Address() const { return "unix:path=" + m_path; }
    // Takes the connection that waits, if any: true once one has been taken.
    bool Connected();
    // True while the taken connection's client keeps it open; what the client sent is read away.
    bool ClientStays();

private:
    std::string m_path;
    int m_listener = -1;
    int m_client = -1;
    bool m_listening = false;
};

}  // namespace kalvo::test
