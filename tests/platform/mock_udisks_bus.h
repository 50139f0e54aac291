#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace kalvo::test {

// A private D-Bus daemon with python-dbusmock standing in for UDisks2 (fixtures/udisks2_mock.py).
// Both processes end with the object.
class MockUDisksBus {
public:
    MockUDisksBus() = default;
    ~MockUDisksBus();
    MockUDisksBus(const MockUDisksBus&) = delete;
    MockUDisksBus& operator=(const MockUDisksBus&) = delete;

    // Why the tools are missing (dbus-daemon, or a python3 with dbusmock); empty when both are there.
    static std::string MissingTools();

    // Starts the daemon alone (no UDisks2 on it).
    bool StartBus();
    // Starts the daemon and the stand-in with its JSON parameters; waits until it owns its name.
    bool Start(const std::string& parametersJson);
    // The same with another of dbusmock's templates (its name or file) for the service `service`.
    bool StartTemplate(const std::string& templateName, const std::string& parametersJson,
                       const std::string& service);

    // Adds the block the parameters held back ("later": true), as a card put in; false when the
    // stand-in refused.
    bool InsertBlock(const std::string& name);

    const std::string& Address() const { return m_address; }
    const std::string& Error() const { return m_error; }
    // "<object path> <method>" for every call the stand-in received, in order.
    std::vector<std::string> Calls() const;
    // The stand-in's whole log, as dbusmock writes it (one line a call, with its arguments).
    std::string Log() const;

private:
    bool WaitForService(const std::string& service);

    TempDir m_dir;
    std::string m_address;
    std::string m_error;
    pid_t m_daemonPid = -1;
    pid_t m_mockPid = -1;
};

}  // namespace kalvo::test
