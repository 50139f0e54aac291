#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/run/run_import_fixture.h"

namespace kalvo::test {
namespace {

// A cancel request made right after a given call of the worker, and what the run has done by its end.
struct CancelCase {
    const char* name;
    std::string call;  // prefix of the logged call
    int occurrence;
    size_t namingCalls;  // progress lines of the naming pass
    size_t filesStarted; // entries of the copy loop that were started (FileStarted)
    size_t copied;
    size_t thumbs;
    size_t scenePictures;
    int pictures = 3;  // on the card, one a second
};
void PrintTo(const CancelCase& c, std::ostream* out) { *out << c.name; }

class CancelTest : public ImportRunTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTest, StopsAtTheCheckAndEndsCancelled) {
    const CancelCase& c = GetParam();
    ImportSettings& s = m_input.settings;
    s.b_thumb = 1;
    s.b_eject = 1;
    for (int i = 1; i <= c.pictures; ++i)
        AddPicture("IMG_000" + std::to_string(i) + ".JPG", "2024:05:01 10:00:0" + std::to_string(i - 1), i);
    m_input.counters.m_counter_byday = 1;
    m_view.CancelAt(c.call, c.occurrence);

    Run();

    EXPECT_EQ(Lines("Naming: ").size(), c.namingCalls);
    EXPECT_EQ(Lines("File: ").size(), c.filesStarted);
    EXPECT_EQ(FilesIn(Out()).size(), c.copied);
    EXPECT_EQ(FilesIn(s.thumbdir).size(), c.thumbs);
    EXPECT_EQ(Lines("Feed: ").size(), c.scenePictures);
    EXPECT_EQ(Lines("Picture: ").size(), c.copied);
    // Nothing is skipped here, so the loop stopped after the copied files.
    EXPECT_EQ(Lines("CopyEnd: ").back(),
              "CopyEnd: " + std::to_string(c.copied) + "/" + std::to_string(m_output.files.Count()));
    // The cancelled finish: no summary, no eject, no automatic quit; the counters still count.
    EXPECT_TRUE(Lines("Summary: ").empty());
    EXPECT_TRUE(Lines("Eject: ").empty());
    const std::vector<std::string> cancelled = {"Status: T126", "Message(box, cancelled): T126",
                                                "Box(warning): T126", "Ended"};
    ASSERT_GE(m_log.size(), cancelled.size());
    EXPECT_EQ(std::vector<std::string>(m_log.end() - 4, m_log.end()), cancelled);
    EXPECT_TRUE(Logged("Status: T125"));
    EXPECT_EQ(m_input.counters.m_counter_odd, static_cast<int>(c.copied));
    EXPECT_EQ(m_input.counters.m_counter_byday, c.copied == 0 ? 1 : 2);
    // The request is the front end's to clear, before its next run.
    EXPECT_TRUE(m_cancel);
}

INSTANTIATE_TEST_SUITE_P(
    Checkpoints, CancelTest,
    ::testing::Values(
        CancelCase{"WhileCollecting", "Collect: ", 1, 0, 0, 0, 0, 0},
        CancelCase{"BeforeNamingPass", "Status: T112", 1, 0, 0, 0, 0, 0},
        CancelCase{"DuringNamingPass", "Naming: ", 2, 2, 0, 0, 0, 0},
        // The first check of a file comes before it is started, the second after it.
        CancelCase{"BeforeTheSecondFileStarts", "Outcome: 0", 1, 3, 1, 1, 1, 1},
        CancelCase{"AfterTheFirstFileStarted", "File: 0/", 1, 3, 1, 0, 0, 0},
        // A file's strip and scene pictures come with the file: it is finished up to its pictures,
        // but gets no thumbnail, and no later file is started.
        CancelCase{"AfterStripPicture", "Picture: ", 1, 6, 1, 1, 0, 1, 6},
        CancelCase{"AfterScenePicture", "Feed: ", 1, 6, 1, 1, 0, 1, 6},
        CancelCase{"AfterTheLastFile", "Outcome: 2", 1, 3, 3, 3, 3, 3}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kalvo::test
