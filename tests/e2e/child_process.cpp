#include "e2e/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "support/temp_dir.h"

namespace kalvo::test {

namespace {

// The spawn attributes and file actions of one start, released on every path out.
class SpawnSetup {
public:
    SpawnSetup() {
        posix_spawn_file_actions_init(&m_actions);
        posix_spawnattr_init(&m_attributes);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&m_actions);
        posix_spawnattr_destroy(&m_attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    bool Prepare(const ChildLaunch& launch, const std::string& outPath, const std::string& errPath) {
        return posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSID) == 0 &&
               posix_spawn_file_actions_addopen(&m_actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
               posix_spawn_file_actions_addopen(&m_actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                                0644) == 0 &&
               posix_spawn_file_actions_addopen(&m_actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                                0644) == 0 &&
               posix_spawn_file_actions_addchdir_np(&m_actions, launch.workFolder.c_str()) == 0;
    }
    const posix_spawn_file_actions_t* Actions() const { return &m_actions; }
    const posix_spawnattr_t* Attributes() const { return &m_attributes; }

private:
    posix_spawn_file_actions_t m_actions{};
    posix_spawnattr_t m_attributes{};
};

std::vector<char*> NullTerminated(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ChildOutcome RunChild(const ChildLaunch& launch) {
    ChildOutcome outcome;
    if (launch.argv.empty()) return outcome;
    // Files rather than pipes: the child can write as much as it likes without waiting for a reader.
    const std::string outPath = launch.captureFolder + "/stdout";
    const std::string errPath = launch.captureFolder + "/stderr";
    SpawnSetup setup;
    if (!setup.Prepare(launch, outPath, errPath)) return outcome;

    std::vector<char*> argv = NullTerminated(launch.argv);
    std::vector<char*> environment = NullTerminated(launch.environment);
    pid_t child = -1;
    if (posix_spawn(&child, argv[0], setup.Actions(), setup.Attributes(), argv.data(), environment.data()) != 0)
        return outcome;
    outcome.started = true;

    int status = 0;
    pid_t waited = -1;
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited == child && WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    outcome.out = ReadTextFile(outPath);
    outcome.err = ReadTextFile(errPath);
    return outcome;
}

}  // namespace kalvo::test
