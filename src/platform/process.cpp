#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/file_descriptor.h"

extern char** environ;

namespace kalvo {

namespace {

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

// The descriptor on which a child that cannot start reports why; closed by a successful exec.
constexpr int kErrorFd = 3;

// Everything the child needs, made before it exists: between vfork and exec it runs on the caller's
// memory and may only make system calls, writing nothing of the caller's.
struct ChildStart {
    char* const* argv;
    char* const* environment;
    pid_t parent;
    sigset_t callerMask;
    int errorFd;  // the writing end of the caller's error pipe
};

// Tells the caller why the child cannot start, and ends the child.
[[noreturn]] void Abandon(int errorFd) {
    const int error = errno != 0 ? errno : ECHILD;
    // Should even this fail, the caller sees the child end with 127.
    const ssize_t written = write(errorFd, &error, sizeof error);
    static_cast<void>(written);
    _exit(127);
}

// A handler of the caller's would run in the child on the caller's memory; the program about to be
// started brings its own.
void ResetSignalHandlers() {
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction action {};
        if (sigaction(signal, nullptr, &action) != 0) continue;
        if (action.sa_handler == SIG_DFL || action.sa_handler == SIG_IGN) continue;
        action = {};
        action.sa_handler = SIG_DFL;
        sigaction(signal, &action, nullptr);
    }
}

// /dev/null on 0 to 2, the error pipe on kErrorFd, nothing else. False when a step failed.
bool ArrangeDescriptors(int& errorFd) {
    // Out of the way of the standard descriptors (a caller may have closed them).
    if (errorFd < kErrorFd && (errorFd = fcntl(errorFd, F_DUPFD_CLOEXEC, kErrorFd)) < 0) return false;
    const int null = open("/dev/null", O_RDWR);
    if (null < 0) return false;
    for (int fd = 0; fd < kErrorFd; ++fd) {
        if (null != fd && dup2(null, fd) != fd) return false;
    }
    if (null >= kErrorFd) close(null);
    if (errorFd != kErrorFd) {
        if (dup3(errorFd, kErrorFd, O_CLOEXEC) != kErrorFd) return false;
        errorFd = kErrorFd;
    }
    closefrom(kErrorFd + 1);
    return true;
}

[[noreturn]] void StartChild(const ChildStart& start) {
    int errorFd = start.errorFd;
    ResetSignalHandlers();
    // The child is the caller's helper: when the caller is killed, a helper that went on would write
    // into folders that the next run has already cleared. The signal is tied to the thread that
    // started the child, which waits for it to its end.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) Abandon(errorFd);
    // The caller may have died before the signal was asked for.
    if (getppid() != start.parent) {
        errno = ESRCH;
        Abandon(errorFd);
    }
    if (sigprocmask(SIG_SETMASK, &start.callerMask, nullptr) != 0) Abandon(errorFd);
    if (!ArrangeDescriptors(errorFd)) Abandon(errorFd);
    execve(start.argv[0], start.argv, start.environment);
    Abandon(errorFd);
}

// The errno value with which the child reported that it could not start; 0 once its exec closed the
// pipe.
int ChildStartError(int readFd) {
    int error = 0;
    for (;;) {
        const ssize_t count = read(readFd, &error, sizeof error);
        if (count < 0 && errno == EINTR) continue;
        return count > 0 ? (error != 0 ? error : ECHILD) : 0;
    }
}

ProcessResult NotStarted(int error) {
    ProcessResult result;
    result.error = std::generic_category().message(error);
    return result;
}

ProcessResult WaitFor(pid_t child) {
    ProcessResult result;
    result.started = true;
    int status = 0;
    pid_t waited = -1;
    do {
        waited = ::waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited == child && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, ChildMemory memory) {
    if (argv.empty()) return {};
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<char*> environment = ChildEnvironment(memory);

    int errorPipe[2];
    if (pipe2(errorPipe, O_CLOEXEC) != 0) return NotStarted(errno);
    FileDescriptor readEnd(errorPipe[0]);
    FileDescriptor writeEnd(errorPipe[1]);
    ChildStart start{args.data(), environment.data(), getpid(), {}, writeEnd.Get()};
    // No handler of the caller may run in the child before the child has reset them.
    sigset_t all;
    sigfillset(&all);
    if (const int error = pthread_sigmask(SIG_BLOCK, &all, &start.callerMask); error != 0) return NotStarted(error);
    // vfork spares a large caller the copy of its page tables (and its later page faults) that fork
    // would cost for every picture turned; the caller's thread waits until the child has started.
    const pid_t child = vfork();
    if (child == 0) StartChild(start);
    const int forkError = errno;
    pthread_sigmask(SIG_SETMASK, &start.callerMask, nullptr);
    if (child < 0) return NotStarted(forkError);
    writeEnd.Close();
    if (const int error = ChildStartError(readEnd.Get()); error != 0) {
        WaitFor(child);
        return NotStarted(error);
    }
    return WaitFor(child);
}

}  // namespace kalvo
