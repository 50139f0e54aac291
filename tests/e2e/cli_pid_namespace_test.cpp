// kalvo-cli in PID namespaces of its own, as in containers and sandboxes, where process numbers are
// given again in every namespace: the next run clears what a killed run left, and a run in another
// namespace leaves a copy under way alone; in a folder and on an exFAT drive through FUSE, whose
// locks the kernel keeps itself.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "e2e/cli_sandbox.h"
#include "e2e/fuse_drive.h"
#include "e2e/small_pictures.h"
#include "platform/image.h"
#include "support/hang_guard.h"
#include "support/killed_claim.h"
#include "support/temp_dir.h"

namespace kalvo::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The path of the system program `name`, empty when it is not installed.
std::string SystemProgram(const std::string& name) {
    for (const char* folder : {"/usr/sbin/", "/sbin/", "/usr/bin/", "/bin/"}) {
        const std::string path = folder + name;
        if (access(path.c_str(), X_OK) == 0) return path;
    }
    return {};
}


// 64x48 sides are whole blocks, so the run hands the turn to jpgrotw.
const SmallPicture kPortrait{"2006:05:01 10:00:00", 1, 6, 64, 48};
const SmallPicture kUpright{"2006:05:01 10:00:05", 2, 1, 64, 48};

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

// The runs' library is a folder of the sandbox, or an exFAT drive through FUSE when the parameter
// says so.
class CliPidNamespace : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (m_unshare.empty()) GTEST_SKIP() << "unshare is not installed (util-linux)";
        const ChildOutcome probe = m_box.RunCommand({m_unshare, "-fp", "--mount-proc", "/bin/true"});
        if (probe.exitCode != 0) GTEST_SKIP() << "the kernel refuses a PID namespace here: " << probe.err;
        if (!GetParam()) return;
        const std::string unavailable = FuseDrive::Unavailable(FuseFileSystem::Exfat);
        if (!unavailable.empty()) GTEST_SKIP() << "no exFAT drive through FUSE here: " << unavailable;
        m_drive = std::make_unique<FuseDrive>(FuseFileSystem::Exfat);
        ASSERT_TRUE(m_drive->Mounted()) << m_drive->Problem();
    }

    std::string Library() const { return m_drive ? m_drive->MountPoint() : m_box / "out"; }

    std::vector<std::string> ImportOptions(const std::string& card, const std::string& turn = "on") const {
        return {"-autodetect",   "off", "-indir",          m_box / (card + "/"), "-outdir",   Library() + "/",
                "-rotatebyexif", turn,  "-makethumbnails", "off",                "-deleteorg", "on"};
    }

    // Runs kalvo-cli with `arguments` to its end in a new PID namespace, below a shell that stays the
    // namespace's first process: that one takes no signal it has no handler for from inside, so the
    // run is process 2 there, and its turn command can kill it.
    ChildOutcome RunInNewNamespace(const std::vector<std::string>& arguments) const {
        std::vector<std::string> argv{m_unshare, "-fp", "--mount-proc", "/bin/sh", "-c", "\"$0\" \"$@\"; exit 0",
                                      m_box.ProgramFolder() + "/kalvo-cli"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return m_box.RunCommand(argv);
    }

    // Puts `script` in the place of jpgrotw; the real one is kept beside it for PutBackTurnCommand.
    void FakeTurnCommand(const std::string& script) const {
        fs::rename(TurnCommand(), TurnCommand() + ".real");
        ASSERT_TRUE(WriteTextFile(TurnCommand(), "#!/bin/sh\n" + script));
        fs::permissions(TurnCommand(), fs::perms::owner_all);
    }
    void PutBackTurnCommand() const { fs::rename(TurnCommand() + ".real", TurnCommand()); }

    CliSandbox m_box;
    std::unique_ptr<FuseDrive> m_drive;

private:
    std::string TurnCommand() const { return m_box.ProgramFolder() + "/jpgrotw"; }

    const std::string m_unshare = SystemProgram("unshare");
};

INSTANTIATE_TEST_SUITE_P(Library, CliPidNamespace, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "OnAnExfatFuseDrive" : "InAFolder";
                         });

// The run is killed while its turn command works on its pending copy. The next run, in a namespace
// of its own, has the killed run's process number itself: the leftover goes all the same, and the
// picture comes in whole.
TEST_P(CliPidNamespace, NextRunClearsWhatAKilledRunLeftThoughItsNumberLivesAgain) {
    ASSERT_TRUE(WriteSmallPicture(m_box / "in/R.JPG", kPortrait));
    FakeTurnCommand("kill -KILL $PPID\nexit 1\n");

    const ChildOutcome killed = RunInNewNamespace(ImportOptions("in"));
    ASSERT_EQ(killed.exitCode, 0) << killed.err;
    ASSERT_EQ(Leftovers(Library()).size(), 1u) << "the killed run left its pending copy";

    PutBackTurnCommand();
    const ChildOutcome next = RunInNewNamespace(ImportOptions("in"));

    EXPECT_EQ(next.exitCode, 0) << next.out << next.err;
    EXPECT_THAT(next.out, HasSubstr("正常1個 元ファイル削除1個"));
    EXPECT_EQ(FilesUnder(Library()), std::vector<std::string>{"060501_100000.JPG"});
    ExpectUprightCopyOf(Library() + "/060501_100000.JPG", kPortrait);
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

// Lets a turn command that waits on the FIFO `path` go on when the test ends early, so that it does
// not outlive the test.
struct LetGoOnLeaving {
    ~LetGoOnLeaving() {
        const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) close(fd);
    }
    std::string path;
};

// A run here waits in its turn command with its pending copy in the library while another run, in
// a namespace of its own where this run's process number belongs to nobody, clears the same folder:
// the copy under way stays, and the first run brings its picture in.
TEST_P(CliPidNamespace, RunInAnotherNamespaceLeavesACopyUnderWayAlone) {
    HangGuard guard("a run waiting in its turn command");
    ASSERT_TRUE(WriteSmallPicture(m_box / "in/R.JPG", kPortrait));
    ASSERT_TRUE(WriteSmallPicture(m_box / "other/U.JPG", kUpright));
    const std::string turning = m_box / "turning";
    const std::string go = m_box / "go";
    ASSERT_EQ(mkfifo(turning.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(go.c_str(), 0600), 0);
    // Refusing the turn once let go, so the run turns the picture itself in the copy's place.
    FakeTurnCommand("echo > '" + turning + "'\ncat '" + go + "' > /dev/null\nexit 1\n");
    const LetGoOnLeaving letGo{go};
    auto waiting = m_box.Start(ImportOptions("in"));
    Meet(turning, O_RDONLY);
    ASSERT_EQ(Leftovers(Library()).size(), 1u) << "the pending copy";

    const ChildOutcome other = RunInNewNamespace(ImportOptions("other"));
    EXPECT_EQ(other.exitCode, 0) << other.out << other.err;
    EXPECT_EQ(Leftovers(Library()).size(), 1u) << "the copy under way is gone";
    Meet(go, O_WRONLY);
    const ChildOutcome first = waiting->Finish();

    EXPECT_EQ(first.exitCode, 0) << first.out << first.err;
    EXPECT_THAT(first.out, HasSubstr("正常1個 元ファイル削除1個"));
    EXPECT_EQ(FilesUnder(Library()), (std::vector<std::string>{"060501_100000.JPG", "060501_100005.JPG"}));
    ExpectUprightCopyOf(Library() + "/060501_100000.JPG", kPortrait);
}

// A claim killed at its placeholder, in a namespace whose first process it was, leaves an empty file
// under the picture's name. The next run, in a namespace of its own, brings the picture in under that
// name with its bytes, where the placeholder made it look imported already.
TEST_P(CliPidNamespace, PlaceholderOfAClaimKilledInAnotherNamespaceGivesWayToThePicture) {
    ASSERT_TRUE(WriteSmallPicture(m_box / "in/U.JPG", kUpright));
    const std::string bytes = ReadTextFile(m_box / "in/U.JPG");
    fs::create_directories(Library());
    const std::string named = Library() + "/060501_100005.JPG";
    ASSERT_EQ(ClaimKilledInNewPidNamespace(named, "half a picture"), KilledClaim::Left);
    ASSERT_EQ(fs::file_size(named), 0u);

    const ChildOutcome next = RunInNewNamespace(ImportOptions("in", "off"));

    EXPECT_EQ(next.exitCode, 0) << next.out << next.err;
    EXPECT_THAT(next.out, HasSubstr("正常1個 元ファイル削除1個"));
    EXPECT_EQ(FilesUnder(Library()), std::vector<std::string>{"060501_100005.JPG"});
    EXPECT_EQ(ReadTextFile(named), bytes);
}

}  // namespace
}  // namespace kalvo::test
