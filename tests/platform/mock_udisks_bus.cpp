/*
 * Runs a private message bus in a temporary folder and starts a Python process on it that answers
 * under the name of a system service. Starting goes in order: write the bus configuration, launch
 * the daemon and read back its address, spawn the Python process with that address in its
 * environment, then poll the bus until the service name has an owner. The address and the two
 * process ids are the shared state: later calls connect through the address, and the destructor
 * ends the processes by their ids. A failed start step leaves its reason in m_error. What the
 * service was asked is read back from the log file it writes in the same folder.
 */
#include "platform/mock_udisks_bus.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

extern char** environ;

namespace kalvo::test {

namespace {

// Tried in this order, so the system's interpreter wins over one that comes first in PATH.
const char* const kPythonCandidates[] = {"/usr/bin/python3", "python3"};

std::string FindInPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        std::string candidate = folder + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// Exit status 0 means that both imports worked; an interpreter lacking either module is passed
// over. The result may be the bare "python3", which the shell finds here but posix_spawn would
// not.
std::string PythonWithDbusmock() {
    for (const char* python : kPythonCandidates) {
        std::string command = std::string(python) + " -c 'import dbus, dbusmock' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) return python;
    }
    return {};
}

std::string BusConfig(const std::string& socketFolder) {
    return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig>\n"
           "  <type>session</type>\n"
           "  <listen>unix:dir=" + socketFolder + "</listen>\n"
           "  <auth>EXTERNAL</auth>\n"
           "  <policy context=\"default\">\n"
           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
           "    <allow eavesdrop=\"true\"/>\n"
           "    <allow own=\"*\"/>\n"
           "  </policy>\n"
           "</busconfig>\n";
}

// A client connection to the bus at `address`; null when none can be made.
sd_bus* Connect(const std::string& address) {
    sd_bus* bus = nullptr;
    if (sd_bus_new(&bus) < 0) return nullptr;
    // Being a bus client makes sd_bus_start send the Hello call, without which the daemon accepts
    // no other message.
    if (sd_bus_set_address(bus, address.c_str()) >= 0 && sd_bus_set_bus_client(bus, 1) >= 0 && sd_bus_start(bus) >= 0)
        return bus;
    sd_bus_flush_close_unref(bus);
    return nullptr;
}

// A failed connection or call counts as "not owned", so a poller just tries again.
bool NameHasOwner(const std::string& address, const char* name) {
    sd_bus* bus = Connect(address);
    bool owned = false;
    if (bus != nullptr) {
        sd_bus_message* reply = nullptr;
        // sd-bus stores a "b" value in an int; a bool here would be overrun.
        int has = 0;
        if (sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                               "NameHasOwner", nullptr, &reply, "s", name) >= 0 &&
            sd_bus_message_read(reply, "b", &has) >= 0) {
            owned = has != 0;
        }
        sd_bus_message_unref(reply);
    }
    sd_bus_flush_close_unref(bus);
    return owned;
}

}  // namespace

MockUDisksBus::~MockUDisksBus() {
    if (m_mockPid > 0) {
        kill(m_mockPid, SIGTERM);
        waitpid(m_mockPid, nullptr, 0);
    }
    if (m_daemonPid > 0) kill(m_daemonPid, SIGTERM);
}

std::string MockUDisksBus::MissingTools() {
    if (FindInPath("dbus-daemon").empty()) return "dbus-daemon is not installed";
    if (PythonWithDbusmock().empty()) return "no python3 with the dbus and dbusmock modules";
    return {};
}

bool MockUDisksBus::StartBus() {
    std::string config = m_dir / "bus.conf";
    if (!WriteTextFile(config, BusConfig(m_dir.Path()))) {
        m_error = "cannot write the bus configuration";
        return false;
    }
    // --fork returns once the daemon listens; it prints its address and its process id.
    std::string command = FindInPath("dbus-daemon") + " --config-file=" + config +
                          " --fork --print-address=1 --print-pid=1";
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) {
        m_error = "cannot start dbus-daemon";
        return false;
    }
    char line[1024];
    if (std::fgets(line, sizeof line, out) != nullptr) m_address = line;
    // atol gives 0 for text that is no number, which the check below turns into a failure.
    if (std::fgets(line, sizeof line, out) != nullptr) m_daemonPid = static_cast<pid_t>(std::atol(line));
    pclose(out);
    while (!m_address.empty() && (m_address.back() == '\n' || m_address.back() == '\r')) m_address.pop_back();
    if (m_address.empty() || m_daemonPid <= 0) {
        m_error = "dbus-daemon did not report its address";
        return false;
    }
    return true;
}

bool MockUDisksBus::Start(const std::string& parametersJson) {
    return StartTemplate(std::string(KALVO_SOURCE_DIR) + "/tests/platform/fixtures/udisks2_mock.py",
                         parametersJson, "org.freedesktop.UDisks2");
}

bool MockUDisksBus::StartTemplate(const std::string& templatePath, const std::string& parametersJson,
                                  const std::string& service) {
    if (!StartBus()) return false;
    std::string python = PythonWithDbusmock();
    // posix_spawn does not search PATH, so a bare name is resolved to a full path first.
    std::string resolved = python.find('/') == std::string::npos ? FindInPath(python) : python;
    std::string log = m_dir / "calls.log";
    std::vector<std::string> args = {resolved, "-m", "dbusmock", "--template", templatePath,
                                     "--parameters", parametersJson, "-l", log};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    std::vector<std::string> environment = {"DBUS_SYSTEM_BUS_ADDRESS=" + m_address,
                                            "DBUS_SESSION_BUS_ADDRESS=" + m_address};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string variable = *entry;
        if (variable.rfind("DBUS_", 0) != 0) environment.push_back(variable);
    }
    // Pointers are taken only once `environment` is complete: a later push_back could move the
    // strings and leave them dangling.
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);

    if (posix_spawn(&m_mockPid, resolved.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
        m_mockPid = -1;
        m_error = "cannot start python3 -m dbusmock";
        return false;
    }
    return WaitForService(service);
}

// Bounded so that a stand-in that never comes up fails the test instead of hanging it.
bool MockUDisksBus::WaitForService(const std::string& service) {
    // 500 polls with 20 ms between them give about 10 seconds, plus the time the queries take.
    for (int poll = 0; poll < 500; ++poll) {
        if (NameHasOwner(m_address, service.c_str())) return true;
        int status = 0;
        // This also reaps the child, so its id is forgotten at once; the destructor could
        // otherwise signal an unrelated process that was given the same number.
        if (waitpid(m_mockPid, &status, WNOHANG) == m_mockPid) {
            m_mockPid = -1;
            m_error = "the stand-in for " + service + " exited early";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_error = "the stand-in for " + service + " did not appear on the bus";
    return false;
}

bool MockUDisksBus::InsertBlock(const std::string& name) {
    sd_bus* bus = Connect(m_address);
    const bool done = bus != nullptr && sd_bus_call_method(bus, "org.freedesktop.UDisks2", "/org/freedesktop/UDisks2",
                                                           "org.freedesktop.DBus.Mock", "InsertBlock", nullptr, nullptr,
                                                           "s", name.c_str()) >= 0;
    sd_bus_flush_close_unref(bus);
    return done;
}

std::string MockUDisksBus::Log() const { return ReadTextFile(m_dir / "calls.log"); }

// Keeps what follows the first marker and skips lines without one: "12.5 CALL /x Eject" has the
// marker at 4, so the text from 10 on, "/x Eject", is kept.
std::vector<std::string> MockUDisksBus::Calls() const {
    std::istringstream log(ReadTextFile(m_dir / "calls.log"));
    std::vector<std::string> calls;
    std::string line;
    const std::string marker = " CALL ";
    while (std::getline(log, line)) {
        size_t at = line.find(marker);
        if (at != std::string::npos) calls.push_back(line.substr(at + marker.size()));
    }
    return calls;
}

}  // namespace kalvo::test
