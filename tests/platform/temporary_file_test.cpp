#include "platform/temporary_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace kalvo {
namespace {

using test::ReadTextFile;
using test::TempDir;
using test::WriteTextFile;

// Process numbers above the system's largest one belong to no process.
constexpr char kGoneProcess[] = "4194399";

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder)) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A writer in another process, which makes a temporary file, says where through a pipe and waits. Killed
// with SIGKILL on request or when the object goes.
class Writer {
public:
    explicit Writer(const std::string& forPath) {
        int out[2];
        if (pipe(out) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            TemporaryFile file(forPath);
            const std::string path = file.Path() + "\n";
            if (file.Write("a copy", 6) && file.Finish(FlushMode::None) &&
                write(out[1], path.data(), path.size()) == static_cast<ssize_t>(path.size()))
                pause();
            _exit(1);
        }
        close(out[1]);
        char byte;
        while (read(out[0], &byte, 1) == 1 && byte != '\n') m_path += byte;
        close(out[0]);
    }
    ~Writer() { Kill(); }

    const std::string& Path() const { return m_path; }
    void Kill() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    std::string m_path;
};

// A temporary file is stale when its writer is gone, whatever its number; the files of writers that
// run, this process among them, stay.
TEST(TemporaryFileTest, StaleFilesAreThoseOfEndedWriters) {
    TempDir dir;
    Writer live(dir / "live.JPG");
    Writer killed(dir / "killed.JPG");
    ASSERT_FALSE(live.Path().empty());
    ASSERT_FALSE(killed.Path().empty());
    killed.Kill();
    TemporaryFile own(dir / "own.JPG");
    ASSERT_TRUE(own.Valid() && own.Write("mine", 4) && own.Finish(FlushMode::None));
    // A file under this process's own name that nobody holds is a leftover of a namesake.
    const std::string namesake = dir / (".kalvo-locked-" + std::to_string(getpid()) + "-999.tmp");
    ASSERT_TRUE(WriteTextFile(namesake, "left behind"));

    RemoveStaleTemporaryFiles(dir.Path());

    EXPECT_TRUE(std::filesystem::exists(live.Path()));
    EXPECT_TRUE(std::filesystem::exists(own.Path()));
    EXPECT_FALSE(std::filesystem::exists(killed.Path()));
    EXPECT_FALSE(std::filesystem::exists(namesake));
    EXPECT_EQ(Names(dir.Path()).size(), 2u);
}

// A turn replaces the pending copy with a file of its own writer, which lets go of it when it ends:
// the copy is alive again only once its owner took hold of it again.
TEST(TemporaryFileTest, ReplacedFileIsAliveOnceTakenHoldOfAgain) {
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "taken hold of again" : "not taken hold of");
        TempDir dir;
        TemporaryFile copy(dir / "a.JPG");
        ASSERT_TRUE(copy.Valid() && copy.Write("copy", 4) && copy.Finish(FlushMode::None));
        {
            TemporaryFile turned(copy.Path());
            ASSERT_TRUE(turned.Valid() && turned.Write("turned", 6) && turned.Finish(FlushMode::None));
            ASSERT_EQ(turned.Claim(copy.Path(), ClaimMode::Replace, FlushMode::None), ClaimResult::Claimed);
        }
        if (held) {
            ASSERT_TRUE(copy.Hold()) << copy.Error();
        }

        RemoveStaleTemporaryFiles(dir.Path());

        EXPECT_EQ(ReadTextFile(copy.Path()), held ? "turned" : "");
        EXPECT_EQ(copy.Hold(), held);
    }
}

// The turn's writer let go of its file, but a copy of its descriptor lives on for a moment in a
// helper that another thread is starting (between its fork and its exec): taking hold of the copy
// waits for that lock to go instead of failing the turn.
TEST(TemporaryFileTest, HoldWaitsForAWritersLockThatAStartingHelperStillHas) {
    TempDir dir;
    TemporaryFile copy(dir / "a.JPG");
    ASSERT_TRUE(copy.Valid() && copy.Write("copy", 4) && copy.Finish(FlushMode::None));
    int release[2];
    ASSERT_EQ(pipe(release), 0);
    pid_t helper = -1;
    {
        TemporaryFile turned(copy.Path());
        ASSERT_TRUE(turned.Valid() && turned.Write("turned", 6));
        helper = fork();
        if (helper == 0) {
            char byte;
            close(release[1]);
            _exit(read(release[0], &byte, 1) == 1 ? 0 : 1);
        }
        ASSERT_GT(helper, 0);
        ASSERT_TRUE(turned.Finish(FlushMode::None));
        ASSERT_EQ(turned.Claim(copy.Path(), ClaimMode::Replace, FlushMode::None), ClaimResult::Claimed);
    }
    close(release[0]);
    bool held = false;
    std::thread holder([&] { held = copy.Hold(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(write(release[1], "x", 1), 1);
    close(release[1]);
    holder.join();
    int status = 0;
    EXPECT_EQ(waitpid(helper, &status, 0), helper);
    EXPECT_TRUE(held) << copy.Error();
}

// Earlier versions locked nothing: their files are judged by the processes that their names carry,
// and are stale once one of those ended. This process writes no such name, so one with its number
// was written by a process that had it before.
TEST(TemporaryFileTest, FilesOfEarlierVersionsAreStaleOnceTheirProcessesEnded) {
    TempDir dir;
    const std::string me = std::to_string(getpid());
    const std::string parent = std::to_string(getppid());
    const std::vector<std::string> live = {".kalvo-" + parent + "-7.tmp", ".kalvo-" + parent + "-1-2.tmp",
                                           ".kalvo-" + parent + "-x-2.tmp", ".kalvo-" + std::string(kGoneProcess) + ".tmp",
                                           ".kalvo-locked-" + parent + "-1-2.tmp", "notes.kalvo-x.tmp",
                                           "a.JPG.kalvo-locked-" + std::string(kGoneProcess) + "-1.tmp"};
    const std::vector<std::string> stale = {std::string(".kalvo-") + kGoneProcess + "-3.tmp",
                                            std::string(".kalvo-copy-") + kGoneProcess + "-0.tmp",
                                            std::string("240501_100000.JPG.kalvo-") + kGoneProcess + "-1.tmp",
                                            std::string(".kalvo-") + kGoneProcess + "-" + parent + "-0.tmp",
                                            ".kalvo-" + parent + "-" + kGoneProcess + "-0.tmp",
                                            ".kalvo-" + me + "-7.tmp"};
    for (const std::string& name : live) ASSERT_TRUE(WriteTextFile(dir / name, "kept"));
    for (const std::string& name : stale) ASSERT_TRUE(WriteTextFile(dir / name, "left behind"));

    RemoveStaleTemporaryFiles(dir.Path());

    std::vector<std::string> expected = live;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(dir.Path()), expected);
}

}  // namespace
}  // namespace kalvo
