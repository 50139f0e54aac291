#include "platform/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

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

TEST(RunProcessTest, MissingOrNonExecutableProgramIsNotStarted) {
    test::TempDir dir;
    ASSERT_TRUE(test::WriteTextFile(dir / "plain", "#!/bin/sh\nexit 0\n"));
    for (const std::string& program : {dir / "missing", dir / "plain", dir.Path()}) {
        SCOPED_TRACE(program);
        EXPECT_FALSE(RunProcess({program, "90", "x.jpg"}).started);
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

}  // namespace
}  // namespace kalvo
