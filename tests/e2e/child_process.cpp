/*
 * Starts child programs with posix_spawn and collects their output and exit status. SpawnSetup
 * queues the descriptor, folder and terminal changes made in the child before its program runs.
 * RunChild captures into files and reads them once the child has ended; RunningChild gathers
 * standard output from a pipe in one buffer that serves both ReadLine and Finish.
 */
#include "e2e/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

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
    // A copy would share what the C structures point to, and both destructors would release it.
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // Standard output goes to `outPath`, or onto `outFd` when that is not -1.
    bool Prepare(const ChildLaunch& launch, const std::string& outPath, int outFd, const std::string& errPath) {
        // Actions run in the order they are added. Output comes first, so `outFd` is duplicated
        // before the opens of 0, 2 or 3 could replace a descriptor of the same number.
        const bool out =
            launch.outputOnTerminal
                ? posix_spawn_file_actions_addopen(&m_actions, 1, launch.terminal.c_str(), O_WRONLY, 0) == 0
            : outFd >= 0 ? posix_spawn_file_actions_adddup2(&m_actions, outFd, 1) == 0
                         : posix_spawn_file_actions_addopen(&m_actions, 1, outPath.c_str(),
                                                            O_WRONLY | O_CREAT | O_TRUNC, 0644) == 0;
        // The capture files are opened before the folder change, so their relative paths do not
        // depend on `workFolder`.
        return out && posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSID) == 0 &&
               posix_spawn_file_actions_addopen(&m_actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
               posix_spawn_file_actions_addopen(&m_actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                                0644) == 0 &&
               posix_spawn_file_actions_addchdir_np(&m_actions, launch.workFolder.c_str()) == 0 &&
               AddTerminal(launch.terminal);
    }
    const posix_spawn_file_actions_t* Actions() const { return &m_actions; }
    // The file actions run after the child has started its session, whose first terminal opened
    // becomes its controlling terminal; the descriptor itself is not needed.
    bool AddTerminal(const std::string& terminal) {
        return terminal.empty() ||
               (posix_spawn_file_actions_addopen(&m_actions, 3, terminal.c_str(), O_RDWR, 0) == 0 &&
                posix_spawn_file_actions_addclose(&m_actions, 3) == 0);
    }
    const posix_spawnattr_t* Attributes() const { return &m_attributes; }

private:
    posix_spawn_file_actions_t m_actions{};
    posix_spawnattr_t m_attributes{};
};

// The child's exit status; -1 when a signal ended it.
int WaitForExit(pid_t child) {
    int status = 0;
    pid_t waited = -1;
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    // An exit(3) gives 3; a failed wait gives -1 as well.
    return waited == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The pointers borrow from `texts`, which must stay alive and unchanged until the spawn returns.
// Two texts give three pointers, the last null to mark the end.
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
    if (!setup.Prepare(launch, outPath, -1, errPath)) return outcome;

    std::vector<char*> argv = NullTerminated(launch.argv);
    std::vector<char*> environment = NullTerminated(launch.environment);
    pid_t child = -1;
    // posix_spawn does not search PATH, so argv[0] must be a path to the program.
    if (posix_spawn(&child, argv[0], setup.Actions(), setup.Attributes(), argv.data(), environment.data()) != 0)
        return outcome;
    outcome.started = true;

    outcome.exitCode = WaitForExit(child);
    outcome.out = ReadTextFile(outPath);
    outcome.err = ReadTextFile(errPath);
    return outcome;
}

RunningChild::RunningChild(const ChildLaunch& launch) : m_errPath(launch.captureFolder + "/stderr") {
    int ends[2];
    // Close-on-exec keeps both original pipe ends out of the started program; its duplicate on
    // descriptor 1 stays open.
    if (launch.argv.empty() || pipe2(ends, O_CLOEXEC) != 0) return;
    m_out = ends[0];
    // One page, the least a pipe holds: the child cannot run far ahead of what the test has read.
    fcntl(ends[0], F_SETPIPE_SZ, 4096);
    SpawnSetup setup;
    std::vector<char*> argv = NullTerminated(launch.argv);
    std::vector<char*> environment = NullTerminated(launch.environment);
    pid_t child = -1;
    if (setup.Prepare(launch, std::string(), ends[1], m_errPath) &&
        posix_spawn(&child, argv[0], setup.Actions(), setup.Attributes(), argv.data(), environment.data()) == 0)
        m_pid = child;
    // While the parent held a write end, reading would never reach the end of the output. This
    // runs after a failed start too.
    close(ends[1]);
}

RunningChild::~RunningChild() {
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        WaitForExit(m_pid);
    }
    if (m_out >= 0) close(m_out);
}

bool RunningChild::ReadLine(std::string& line) {
    for (;;) {
        // With "ab\ncd" read, the first call finds 2, returns "ab" and sets m_consumed to 3. The
        // unended "cd" is never returned as a line, but stays in m_read for Finish.
        const size_t end = m_read.find('\n', m_consumed);
        if (end != std::string::npos) {
            line = m_read.substr(m_consumed, end - m_consumed);
            m_consumed = end + 1;
            return true;
        }
        if (!ReadMore()) return false;
    }
}

void RunningChild::Signal(int signal) const {
    if (m_pid > 0) kill(m_pid, signal);
}

ChildOutcome RunningChild::Finish() {
    ChildOutcome outcome;
    if (m_pid <= 0) return outcome;
    outcome.started = true;
    // Drain before waiting: a child blocked on a full pipe would never exit.
    while (ReadMore()) {
    }
    outcome.exitCode = WaitForExit(m_pid);
    // Once reaped, the process id may be reused, so Signal and the destructor must no longer use
    // it.
    m_pid = -1;
    outcome.out = m_read;
    outcome.err = ReadTextFile(m_errPath);
    return outcome;
}

bool RunningChild::ReadMore() {
    char block[4096];
    ssize_t count = -1;
    do {
        count = read(m_out, block, sizeof block);
    } while (count < 0 && errno == EINTR);
    // Zero is the end of the output; a read error ends it likewise.
    if (count <= 0) return false;
    m_read.append(block, static_cast<size_t>(count));
    return true;
}

}  // namespace kalvo::test
