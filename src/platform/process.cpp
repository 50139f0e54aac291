#include "platform/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

extern char** environ;

namespace kalvo {

namespace {

// Owns the file actions of one spawn.
class SpawnActions {
public:
    SpawnActions() { m_ok = posix_spawn_file_actions_init(&m_actions) == 0; }
    ~SpawnActions() {
        if (m_ok) posix_spawn_file_actions_destroy(&m_actions);
    }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    // Standard descriptors on /dev/null, every other descriptor closed.
    bool Prepare() {
        if (!m_ok) return false;
        return posix_spawn_file_actions_addopen(&m_actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
               posix_spawn_file_actions_addopen(&m_actions, 1, "/dev/null", O_WRONLY, 0) == 0 &&
               posix_spawn_file_actions_addopen(&m_actions, 2, "/dev/null", O_WRONLY, 0) == 0 &&
               posix_spawn_file_actions_addclosefrom_np(&m_actions, 3) == 0;
    }
    const posix_spawn_file_actions_t* Get() const { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions{};
    bool m_ok = false;
};

// glibc backs the allocations of a process with transparent huge pages when this tunable is set.
constexpr char kHugePages[] = "GLIBC_TUNABLES=glibc.malloc.hugetlb=1";

// The caller's environment, with the huge-page tunable added for a child of large buffers unless the
// caller set tunables of its own.
std::vector<char*> ChildEnvironment(ChildMemory memory) {
    std::vector<char*> environment;
    bool tunablesSet = false;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        tunablesSet |= std::strncmp(*entry, "GLIBC_TUNABLES=", 15) == 0;
        environment.push_back(*entry);
    }
    if (memory == ChildMemory::LargeBuffers && !tunablesSet) environment.push_back(const_cast<char*>(kHugePages));
    environment.push_back(nullptr);
    return environment;
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, ChildMemory memory) {
    ProcessResult result;
    if (argv.empty()) return result;
    SpawnActions actions;
    if (!actions.Prepare()) {
        result.error = "its standard files cannot be set up";
        return result;
    }

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    pid_t child = -1;
    // glibc reports a failed exec (missing or not executable program) as the spawn's own error.
    std::vector<char*> environment = ChildEnvironment(memory);
    const int spawnError =
        posix_spawn(&child, args[0], actions.Get(), nullptr, args.data(), environment.data());
    if (spawnError != 0) {
        result.error = std::generic_category().message(spawnError);
        return result;
    }
    result.started = true;

    int status = 0;
    pid_t waited = -1;
    do {
        waited = ::waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited == child && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

}  // namespace kalvo
