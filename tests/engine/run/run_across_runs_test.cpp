#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/run/run_import_fixture.h"
#include "platform/file_fault_hook.h"

namespace kalvo::test {
namespace {

class AcrossRunsTest : public ImportRunTest {
protected:
    // Starts the next run with a fresh log and recorder, as the window does with the same context.
    void RunAgain() {
        m_log.clear();
        Run();
    }

    // Turns the hand-off list on; its path.
    std::string UseHandOffList() {
        ImportSettings& s = m_input.settings;
        s.m_CHECK_LUMRA_SUPPORT = 1;
        s.m_EDIT_LUMRA_DIR = m_temp / "lumra";
        return m_temp / "lumra/lumra_exp_kalvo.dat";
    }

    // The one picture of the run was copied, and the hand-off list's `problem` alone failed the run.
    void ExpectCopiedButFailedBy(const std::string& problem) {
        EXPECT_EQ(FilesIn(Out()), std::vector<std::string>{"240501_100000.JPG"});
        EXPECT_EQ(Lines("RunProblem: "), std::vector<std::string>{"RunProblem: hand-off list: " + problem});
        EXPECT_FALSE(m_result.Succeeded());
        EXPECT_EQ(Summary(), SummaryCounts{.copied = 1});
    }
};

TEST_F(AcrossRunsTest, HandOffListGrowsAcrossRunsAndKeepsCopiesOfACancelledRun) {
    const std::string list = UseHandOffList();
    ASSERT_TRUE(WriteTextFile(list, "LUMRAEXPORT_001\r\n/earlier/a.JPG\r\n"));
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00", 1);
    AddPicture("IMG_0002.JPG", "2024:05:01 10:00:01", 2);

    Run();
    EXPECT_EQ(ReadTextFile(list), "LUMRAEXPORT_001\r\n/earlier/a.JPG\r\n" + Out() + "240501_100000.JPG\r\n" + Out() +
                                      "240501_100001.JPG\r\n");

    // The second run skips what is already there (do-not-copy rule), copies one new picture and is
    // cancelled before the next one.
    AddPicture("IMG_0003.JPG", "2024:05:01 10:00:02", 3);
    AddPicture("IMG_0004.JPG", "2024:05:01 10:00:03", 4);
    m_view.CancelAt("Outcome: 2", 1);
    RunAgain();

    EXPECT_TRUE(Logged("Box(warning): T126"));
    EXPECT_EQ(ReadTextFile(list), "LUMRAEXPORT_001\r\n/earlier/a.JPG\r\n" + Out() + "240501_100000.JPG\r\n" + Out() +
                                      "240501_100001.JPG\r\n" + Out() + "240501_100002.JPG\r\n");
}

TEST_F(AcrossRunsTest, HandOffListIsWrittenBackWhenCancelledBeforeCopying) {
    const std::string list = UseHandOffList();
    ASSERT_TRUE(WriteTextFile(list, "LUMRAEXPORT_001\r\n/earlier/a.JPG\r\n"));
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00");
    m_view.CancelAt("Naming: ", 1);

    Run();

    EXPECT_EQ(ReadTextFile(list), "LUMRAEXPORT_001\r\n/earlier/a.JPG\r\n");
}

// Makes every write to a file whose name starts with `prefix` fail as on a full disk.
class FullDiskFor : public FileFaultHook {
public:
    explicit FullDiskFor(std::string prefix) : m_prefix(std::move(prefix)) { SetFileFaultHook(this); }
    ~FullDiskFor() override { SetFileFaultHook(nullptr); }
    int FaultFor(FileOperation operation, const std::string& path) override {
        return operation == FileOperation::Write && path.rfind(m_prefix, 0) == 0 ? ENOSPC : 0;
    }

private:
    std::string m_prefix;
};

// The list of earlier runs is the viewer's only record of them: a run that cannot write the new list
// leaves the old one as it was, says why and does not end as a success.
TEST_F(AcrossRunsTest, HandOffListThatCannotBeWrittenStaysAndFailsTheRun) {
    const std::string list = UseHandOffList();
    const std::string earlier = "LUMRAEXPORT_001\r\n/earlier/a.JPG\r\n";
    ASSERT_TRUE(WriteTextFile(list, earlier));
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00");
    FullDiskFor faults(list);

    Run();

    EXPECT_EQ(ReadTextFile(list), earlier);
    ExpectCopiedButFailedBy("while writing " + list + ": No space left on device");
}

// A list too large to read (sparse, so it costs no disk) holds entries nobody can tell: the run
// copies all the same, leaves the list as it was, says why and does not end as a success.
TEST_F(AcrossRunsTest, HandOffListTooLargeToReadStaysAndFailsTheRun) {
    const std::string list = UseHandOffList();
    const std::string earlier = "LUMRAEXPORT_001\r\n/earlier/a.JPG\r\n";
    ASSERT_TRUE(WriteTextFile(list, earlier));
    const uintmax_t size = uintmax_t{20} << 30;
    std::filesystem::resize_file(list, size);
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00");

    Run();

    EXPECT_EQ(std::filesystem::file_size(list), size);
    EXPECT_EQ(ReadFileStart(list, earlier.size() + 1), earlier + '\0');
    EXPECT_EQ(FilesIn(m_temp / "lumra"), std::vector<std::string>{"lumra_exp_kalvo.dat"});
    ExpectCopiedButFailedBy("while reading " + list + ": larger than 64 MiB");
}

TEST_F(AcrossRunsTest, DayCounterNamesFilesAndGrowsOnlyWithCopies) {
    ImportSettings& s = m_input.settings;
    s.naming = "%c_%H%M%S";
    m_input.counters.m_counter_byday = 1;
    m_input.counters.m_counter_odd = 10;
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00", 1);

    Run();
    EXPECT_EQ(FilesIn(Out()), std::vector<std::string>{"001_100000.JPG"});

    AddPicture("IMG_0002.JPG", "2024:05:01 11:00:00", 2);
    AddPicture("IMG_0003.JPG", "2024:05:01 12:00:00", 3);
    RunAgain();
    // The first picture is named 002_ now and so copied again; the counter is read once per run.
    EXPECT_EQ(FilesIn(Out()), (std::vector<std::string>{"001_100000.JPG", "002_100000.JPG", "002_110000.JPG", "002_120000.JPG"}));
    EXPECT_EQ(m_input.counters.m_counter_byday, 3);
    EXPECT_EQ(m_input.counters.m_counter_odd, 14);

    // A run that copies nothing leaves both counters alone.
    s.naming = "002_%H%M%S";
    RunAgain();
    EXPECT_EQ(Summary().skips, 3);
    EXPECT_EQ(m_input.counters.m_counter_byday, 3);
    EXPECT_EQ(m_input.counters.m_counter_odd, 14);
}

}  // namespace
}  // namespace kalvo::test
