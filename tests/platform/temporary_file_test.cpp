#include "platform/temporary_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace kalvo {
namespace {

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

// A killed run leaves its helper (a turn of a pending copy) running for a moment: the file the helper
// writes for the run's temporary copy belongs to the run, and goes with the run's own leftovers
// although its writer (here this process) still runs. The helper of a running run keeps its file.
TEST(TemporaryFileTest, FileWrittenForAKilledRunsCopyIsStaleWhileItsWriterRuns) {
    TempDir dir;
    const std::string killedRunsCopy = dir / (std::string(".kalvo-") + kGoneProcess + "-3.tmp");
    const std::string liveRunsCopy = dir / (".kalvo-" + std::to_string(getppid()) + "-3.tmp");
    ASSERT_TRUE(WriteTextFile(killedRunsCopy, "half a turn"));
    ASSERT_TRUE(WriteTextFile(liveRunsCopy, "a copy in progress"));
    TemporaryFile forKilledRun(killedRunsCopy);
    TemporaryFile forLiveRun(liveRunsCopy);
    ASSERT_TRUE(forKilledRun.Valid() && forLiveRun.Valid());
    ASSERT_TRUE(forKilledRun.Write("turned", 6) && forKilledRun.Finish(FlushMode::None));
    ASSERT_TRUE(forLiveRun.Write("turned", 6) && forLiveRun.Finish(FlushMode::None));

    RemoveStaleTemporaryFiles(dir.Path());

    std::vector<std::string> kept = {std::filesystem::path(forLiveRun.Path()).filename(),
                                     std::filesystem::path(liveRunsCopy).filename()};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Names(dir.Path()), kept);
}

// Of the names a run or its helper writes, each is stale once any process it names has ended; the
// names of other programs never are.
TEST(TemporaryFileTest, StaleNamesAreThoseOfEndedProcesses) {
    TempDir dir;
    const std::string me = std::to_string(getpid());
    const std::string parent = std::to_string(getppid());
    const std::vector<std::string> live = {".kalvo-" + me + "-7.tmp", ".kalvo-" + parent + "-" + me + "-2.tmp",
                                           ".kalvo-" + me + "-x-2.tmp", ".kalvo-" + std::string(kGoneProcess) + ".tmp",
                                           "notes.kalvo-x.tmp"};
    const std::vector<std::string> stale = {std::string(".kalvo-") + kGoneProcess + "-3.tmp",
                                            std::string(".kalvo-copy-") + kGoneProcess + "-0.tmp",
                                            std::string("240501_100000.JPG.kalvo-") + kGoneProcess + "-1.tmp",
                                            std::string(".kalvo-") + kGoneProcess + "-" + me + "-0.tmp",
                                            ".kalvo-" + me + "-" + kGoneProcess + "-0.tmp"};
    for (const std::string& name : live) ASSERT_TRUE(WriteTextFile(dir / name, "kept"));
    for (const std::string& name : stale) ASSERT_TRUE(WriteTextFile(dir / name, "left behind"));

    RemoveStaleTemporaryFiles(dir.Path());

    std::vector<std::string> expected = live;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(dir.Path()), expected);
}

}  // namespace
}  // namespace kalvo
