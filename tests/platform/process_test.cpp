#include "platform/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

TEST(RunProcessTest, ReportsStartAndExitStatus) {
    EXPECT_EQ(RunProcess({"/bin/sh", "-c", "exit 0"}).exitCode, 0);
    ProcessResult failed = RunProcess({"/bin/sh", "-c", "exit 3"});
    EXPECT_TRUE(failed.started);
    EXPECT_EQ(failed.exitCode, 3);
    ProcessResult killed = RunProcess({"/bin/sh", "-c", "kill -9 $$"});
    EXPECT_TRUE(killed.started);
    EXPECT_EQ(killed.exitCode, -1);
}

// A child of large buffers is asked for huge pages, unless the caller tuned the C library itself; an
// ordinary child gets the caller's environment as it is.
TEST(RunProcessTest, LargeBufferChildIsAskedForHugePagesUnlessTunedAlready) {
    const std::string check = "test \"${GLIBC_TUNABLES-unset}\" = \"$1\"";
    const char* saved = std::getenv("GLIBC_TUNABLES");
    const std::string before = saved != nullptr ? saved : "";
    unsetenv("GLIBC_TUNABLES");
    EXPECT_EQ(RunProcess({"/bin/sh", "-c", check, "sh", "glibc.malloc.hugetlb=1"}, ChildMemory::LargeBuffers).exitCode, 0);
    EXPECT_EQ(RunProcess({"/bin/sh", "-c", check, "sh", "unset"}, ChildMemory::Ordinary).exitCode, 0);
    setenv("GLIBC_TUNABLES", "glibc.malloc.check=0", 1);
    EXPECT_EQ(RunProcess({"/bin/sh", "-c", check, "sh", "glibc.malloc.check=0"}, ChildMemory::LargeBuffers).exitCode, 0);
    if (saved != nullptr) {
        setenv("GLIBC_TUNABLES", before.c_str(), 1);
    } else {
        unsetenv("GLIBC_TUNABLES");
    }
}

TEST(RunProcessTest, MissingOrNonExecutableProgramIsNotStarted) {
    test::TempDir dir;
    ASSERT_TRUE(test::WriteTextFile(dir / "plain", "#!/bin/sh\nexit 0\n"));
    const struct {
        std::string program;
        std::string error;
    } cases[] = {
        {dir / "missing", "No such file or directory"},
        {dir / "plain", "Permission denied"},
        {dir.Path(), "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const ProcessResult result = RunProcess({c.program, "90", "x.jpg"});
        EXPECT_FALSE(result.started);
        EXPECT_EQ(result.error, c.error);
    }
    EXPECT_FALSE(RunProcess({}).started);
}

// The argument vector reaches the program byte for byte: quotes, spaces and shell syntax in a path
// are never read as commands.
TEST(RunProcessTest, ArgumentsArePassedVerbatimWithoutAShell) {
    test::TempDir dir;
    const std::string tricky = "it's a \"picture\" $(touch " + (dir / "pwned") + "); `x` & *.jpg";
    const std::string out = dir / "arg";
    ProcessResult result = RunProcess({"/bin/sh", "-c", "printf %s \"$1\" > \"$2\"", "sh", tricky, out});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(test::ReadTextFile(out), tricky);
    EXPECT_EQ(access((dir / "pwned").c_str(), F_OK), -1);
}

TEST(RunProcessTest, ChildInheritsNoOpenDescriptor) {
    test::TempDir dir;
    int fd = ::open((dir / "held").c_str(), O_WRONLY | O_CREAT, 0600);  // no O_CLOEXEC on purpose
    ASSERT_GE(fd, 0);
    const int high = ::dup2(fd, 77);
    ASSERT_EQ(high, 77);
    ProcessResult result = RunProcess({"/bin/sh", "-c", "test -e /proc/self/fd/77"});
    ::close(fd);
    ::close(high);
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 1);
}

// A child is its caller's helper: when the caller is killed, the child must not go on writing (a turn
// finishing after the next run has cleared the folder leaves its file there).
TEST(RunProcessTest, ChildIsKilledWithItsCaller) {
    test::TempDir dir;
    const std::string started = dir / "started";
    const std::string go = dir / "go";
    const std::string survived = dir / "survived";
    // Shell built-ins only, so the child has no children of its own that could outlive it.
    const std::string script = "echo $$ > \"$1.part\" && mv \"$1.part\" \"$1\"; "
                               "while [ ! -e \"$2\" ]; do :; done; echo > \"$3\"";
    const pid_t caller = fork();
    ASSERT_GE(caller, 0);
    if (caller == 0) {
        RunProcess({"/bin/sh", "-c", script, "sh", started, go, survived});
        _exit(0);
    }
    int status = 0;
    while (!PathExists(started) && waitpid(caller, &status, WNOHANG) == 0) usleep(1000);
    const std::string childText = test::ReadTextFile(started);
    ASSERT_FALSE(childText.empty()) << "the child did not start";
    const pid_t child = static_cast<pid_t>(std::stol(childText));
    // A descriptor of the child tells when it has ended, although it is not this process's child.
    const int childEnd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    ASSERT_GE(childEnd, 0);

    ASSERT_EQ(kill(caller, SIGKILL), 0);
    ASSERT_EQ(waitpid(caller, &status, 0), caller);
    // Let a child that outlived its caller go on to its end.
    ASSERT_TRUE(test::WriteTextFile(go, ""));
    pollfd end{childEnd, POLLIN, 0};
    EXPECT_EQ(poll(&end, 1, -1), 1);
    close(childEnd);

    EXPECT_FALSE(PathExists(survived));
}

}  // namespace
}  // namespace kalvo
