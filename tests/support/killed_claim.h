#pragma once

// A claim of a name killed at its placeholder by a process outside its PID namespace, as a run in a
// container or sandbox is killed: what it leaves is what a later run, whose own numbers are the dead
// one's, must clear.

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/file_fault_hook.h"
#include "platform/name_claim.h"
#include "platform/temporary_file.h"

namespace kalvo::test {

// Refuses the no-replace rename and links, as FUSE drives do, and stops the claim where it is about
// to rename over its placeholder, after saying so on `ready`.
class StoppingClaim : public FileFaultHook {
public:
    explicit StoppingClaim(int ready) : m_ready(ready) { SetFileFaultHook(this); }
    ~StoppingClaim() override { SetFileFaultHook(nullptr); }
    StoppingClaim(const StoppingClaim&) = delete;
    StoppingClaim& operator=(const StoppingClaim&) = delete;

    int FaultFor(FileOperation operation, const std::string&) override {
        if (operation == FileOperation::RenameNoReplace) return EINVAL;
        if (operation == FileOperation::Link) return EPERM;
        if (operation == FileOperation::ReplacePlaceholder && write(m_ready, "!", 1) == 1) pause();
        return 0;
    }

private:
    int m_ready;
};

enum class KilledClaim {
    Left,              // the placeholder, its note and the file stay behind
    NamespaceRefused,  // the kernel refuses a new PID namespace here
    Failed,
};

// Runs the claim of `path` for a file holding `content` as the first process of a new PID namespace,
// whose number, 1, lives outside it too, and kills it with SIGKILL at its placeholder.
inline KilledClaim ClaimKilledInNewPidNamespace(const std::string& path, const std::string& content) {
    const pid_t middle = fork();
    if (middle == 0) {
        int ready[2];
        if (pipe(ready) != 0 || unshare(CLONE_NEWPID) != 0) _exit(2);
        const pid_t first = fork();
        if (first == 0) {
            StoppingClaim hook(ready[1]);
            TemporaryFile file(path);
            if (file.Write(content.data(), content.size()) && file.Finish(FlushMode::None))
                file.Claim(path, ClaimMode::NoReplace, FlushMode::None);
            _exit(1);
        }
        close(ready[1]);
        char byte;
        if (first < 0 || read(ready[0], &byte, 1) != 1) _exit(1);
        kill(first, SIGKILL);
        int status = 0;
        waitpid(first, &status, 0);
        _exit(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? 0 : 1);
    }
    int status = 0;
    if (middle < 0 || waitpid(middle, &status, 0) != middle || !WIFEXITED(status)) return KilledClaim::Failed;
    if (WEXITSTATUS(status) == 2) return KilledClaim::NamespaceRefused;
    return WEXITSTATUS(status) == 0 ? KilledClaim::Left : KilledClaim::Failed;
}

}  // namespace kalvo::test
