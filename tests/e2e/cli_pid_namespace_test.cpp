// kalvo-cli in PID namespaces of its own, as in containers and sandboxes, where process numbers are
// given again in every namespace: the next run clears what a killed run left, and a run in another
// namespace leaves a copy under way alone.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/cli_sandbox.h"
#include "e2e/small_pictures.h"
#include "platform/image.h"
#include "support/hang_guard.h"

namespace kalvo::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// 64x48 sides are whole blocks, so the run hands the turn to jpgrotw.
const SmallPicture kPortrait{"2006:05:01 10:00:00", 1, 6, 64, 48};
const SmallPicture kUpright{"2006:05:01 10:00:05", 2, 1, 64, 48};

// Runs kalvo-cli with `arguments` in a new PID namespace, below a shell that stays the namespace's
// first process: a namespace's first process takes no signal it has no handler for from inside, so
// the run is process 2 there, and its turn command can kill it.
std::vector<std::string> InNewNamespace(const CliSandbox& box, const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{"/usr/bin/unshare", "-fp",    "--mount-proc",
                                  "/bin/sh",          "-c",     "\"$0\" \"$@\"; exit 0",
                                  box.ProgramFolder() + "/kalvo-cli"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
}

std::vector<std::string> ImportOptions(const CliSandbox& box, const std::string& card) {
    return {"-autodetect",   "off", "-indir",          box / (card + "/"), "-outdir",   box / "out/",
            "-rotatebyexif", "on",  "-makethumbnails", "off",              "-deleteorg", "on"};
}

// Puts `script` in the place of jpgrotw; the real one is kept beside it for PutBackTurnCommand.
void FakeTurnCommand(const CliSandbox& box, const std::string& script) {
    const std::string command = box.ProgramFolder() + "/jpgrotw";
    if (!fs::exists(command + ".real")) fs::rename(command, command + ".real");
    ASSERT_TRUE(WriteTextFile(command, "#!/bin/sh\n" + script));
    fs::permissions(command, fs::perms::owner_all);
}

void PutBackTurnCommand(const CliSandbox& box) {
    const std::string command = box.ProgramFolder() + "/jpgrotw";
    fs::rename(command + ".real", command);
}

// Why a PID namespace cannot be had here; empty when it can.
std::string NamespaceRefused(const CliSandbox& box) {
    const ChildOutcome probe = box.RunCommand({"/usr/bin/unshare", "-fp", "--mount-proc", "/bin/true"});
    return probe.exitCode == 0 ? std::string() : "the kernel refuses a PID namespace here: " + probe.err;
}

std::vector<std::string> Leftovers(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::string& name : FilesUnder(folder))
        if (name.find(".kalvo-") != std::string::npos) names.push_back(name);
    return names;
}

void ExpectUprightCopyOf(const std::string& path, const SmallPicture& picture) {
    SCOPED_TRACE(path);
    Image image;
    ASSERT_TRUE(image.Load(path));
    EXPECT_EQ(image.GetWidth(), picture.height);
    EXPECT_EQ(image.GetHeight(), picture.width);
}

// The run is killed while its turn command works on its pending copy. The next run, in a namespace
// of its own, has the killed run's process number itself: the leftover goes all the same, and the
// picture comes in whole.
TEST(CliPidNamespace, NextRunClearsWhatAKilledRunLeftThoughItsNumberLivesAgain) {
    CliSandbox box;
    const std::string refused = NamespaceRefused(box);
    if (!refused.empty()) GTEST_SKIP() << refused;
    ASSERT_TRUE(WriteSmallPicture(box / "in/R.JPG", kPortrait));
    FakeTurnCommand(box, "kill -KILL $PPID\nexit 1\n");

    const ChildOutcome killed = box.RunCommand(InNewNamespace(box, ImportOptions(box, "in")));
    ASSERT_EQ(killed.exitCode, 0) << killed.err;
    ASSERT_EQ(Leftovers(box / "out").size(), 1u) << "the killed run left its pending copy";

    PutBackTurnCommand(box);
    const ChildOutcome next = box.RunCommand(InNewNamespace(box, ImportOptions(box, "in")));

    EXPECT_EQ(next.exitCode, 0) << next.out << next.err;
    EXPECT_THAT(next.out, HasSubstr("正常1個 元ファイル削除1個"));
    EXPECT_EQ(FilesUnder(box / "out"), std::vector<std::string>{"060501_100000.JPG"});
    ExpectUprightCopyOf(box / "out/060501_100000.JPG", kPortrait);
}

// Opens the FIFO `path` as `flags` say and closes it: waits for the other end of it.
void Meet(const std::string& path, int flags) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC);
    ASSERT_GE(fd, 0) << path;
    char byte;
    while ((flags & O_ACCMODE) == O_RDONLY && read(fd, &byte, 1) > 0) {
    }
    close(fd);
}

// A run here waits in its turn command with its pending copy in the library while another run, in
// a namespace of its own where this run's process number belongs to nobody, clears the same folder:
// the copy under way stays, and the first run brings its picture in.
TEST(CliPidNamespace, RunInAnotherNamespaceLeavesACopyUnderWayAlone) {
    HangGuard guard("a run waiting in its turn command");
    CliSandbox box;
    const std::string refused = NamespaceRefused(box);
    if (!refused.empty()) GTEST_SKIP() << refused;
    ASSERT_TRUE(WriteSmallPicture(box / "in/R.JPG", kPortrait));
    ASSERT_TRUE(WriteSmallPicture(box / "other/U.JPG", kUpright));
    const std::string turning = box / "turning";
    const std::string go = box / "go";
    ASSERT_EQ(mkfifo(turning.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(go.c_str(), 0600), 0);
    // Refusing the turn once let go, so the run turns the picture itself in the copy's place.
    FakeTurnCommand(box, "echo > '" + turning + "'\ncat '" + go + "' > /dev/null\nexit 1\n");
    auto waiting = box.Start(ImportOptions(box, "in"));
    Meet(turning, O_RDONLY);
    ASSERT_EQ(Leftovers(box / "out").size(), 1u) << "the pending copy";

    const ChildOutcome other = box.RunCommand(InNewNamespace(box, ImportOptions(box, "other")));
    EXPECT_EQ(other.exitCode, 0) << other.out << other.err;
    EXPECT_EQ(Leftovers(box / "out").size(), 1u) << "the copy under way is gone";
    Meet(go, O_WRONLY);
    const ChildOutcome first = waiting->Finish();

    EXPECT_EQ(first.exitCode, 0) << first.out << first.err;
    EXPECT_THAT(first.out, HasSubstr("正常1個 元ファイル削除1個"));
    EXPECT_EQ(FilesUnder(box / "out"), (std::vector<std::string>{"060501_100000.JPG", "060501_100005.JPG"}));
    ExpectUprightCopyOf(box / "out/060501_100000.JPG", kPortrait);
}

}  // namespace
}  // namespace kalvo::test
