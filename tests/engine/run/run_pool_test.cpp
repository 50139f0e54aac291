#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/pictures/thumbnail_writer.h"
#include "engine/run/run_import_fixture.h"
#include "mkcard/mkcard.h"
#include "platform/file_bytes.h"
#include "platform/file_fault_hook.h"
#include "support/scripted_file_faults.h"

namespace kalvo::test {
namespace {

// Fails every write to the paths it was given. It only reads after construction, so the picture
// workers may ask it too.
class FailingWrites : public FileFaultHook {
public:
    explicit FailingWrites(std::set<std::string> paths) : m_paths(std::move(paths)) { SetFileFaultHook(this); }
    ~FailingWrites() override { SetFileFaultHook(nullptr); }
    int FaultFor(FileOperation operation, const std::string& path) override {
        return operation == FileOperation::Write && m_paths.count(path) != 0 ? ENOSPC : 0;
    }

private:
    const std::set<std::string> m_paths;
};

std::string Describe(const FileOutcome& o) {
    std::ostringstream text;
    text << o.index << " " << static_cast<int>(o.result) << " " << o.source << " -> " << o.dest << " thumb " << o.thumb
         << " turn " << static_cast<int>(o.turn) << " thumbnail " << static_cast<int>(o.thumbnail) << " deleted "
         << o.sourceDeleted << " skip " << static_cast<int>(o.skipReason);
    for (const FileProblem& problem : o.problems) text << " [" << StepName(problem.step) << ": " << problem.reason << "]";
    return text.str();
}

// Everything a run left: every event and question but the drive activity, the drive activity apart
// (it is reported as the bytes move, and more workers copy further ahead), what became of each file,
// and every file below the output folders with its bytes.
struct Recording {
    std::vector<std::string> calls;
    std::vector<std::string> activity;
    std::vector<std::string> outcomes;
    std::map<std::string, std::vector<uint8_t>> files;
};

class PicturePoolRunTest : public ImportRunTest {
protected:
    // A camera-like picture of `width` × `height` shot at `shot`.
    void AddSizedPicture(const std::string& name, const std::string& shot, int width, int height, int orientation,
                         uint32_t seed) {
        mkcard::PictureSpec recipe;
        recipe.width = width;
        recipe.height = height;
        recipe.seed = seed;
        recipe.exif.dateTimeOriginal = mkcard::AsciiTag{shot};
        recipe.exif.orientation = orientation;
        ASSERT_TRUE(mkcard::WriteJpeg(Card() + name, recipe, mkcard::LocalTimeOf(shot)));
    }

    std::string Thumbs() const { return m_input.settings.thumbdir; }

    // Runs the card with `workers` from a clean output and the same counters, and records the run.
    Recording RunWith(int workers) {
        std::filesystem::remove_all(Out());
        std::filesystem::remove_all(Thumbs());
        for (const std::string& kept : m_kept) {
            EXPECT_TRUE(WriteTextFile(Out() + kept, "a file of an earlier import"));
        }
        const RunCounters counters = m_input.counters;
        m_log.clear();
        m_view.outcomes.clear();
        m_input.pictureWorkers = workers;
        Run();
        m_input.counters = counters;
        Recording recording;
        for (const std::string& line : m_log)
            (line.rfind("Activity: ", 0) == 0 ? recording.activity : recording.calls).push_back(line);
        for (const FileOutcome& outcome : m_view.outcomes) recording.outcomes.push_back(Describe(outcome));
        for (const std::string& folder : {Out(), Thumbs()}) {
            if (!std::filesystem::exists(folder)) continue;
            for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
                if (!item.is_regular_file()) continue;
                ReadFileBytes(item.path().string(), recording.files[item.path().string()]);
            }
        }
        return recording;
    }

    std::vector<std::string> m_kept;  // names of files an earlier import left in the output folder
};

struct RuleCase {
    const char* name;
    CollisionRule rule;
};

void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

class PoolReportsTest : public PicturePoolRunTest, public ::testing::WithParamInterface<RuleCase> {};

// Turned pictures (by the command and by re-encoding), two of one second, a movie, a file that is no
// picture, a copy that fails and one kept by an earlier import: several workers report exactly what one
// does and leave the same bytes; thumbnails made from the decode that checked a turn equal those made
// from the named file.
TEST_P(PoolReportsTest, SeveralWorkersReportAsOne) {
    const RuleCase& c = GetParam();
    AddSizedPicture("A.JPG", "2024:05:01 10:00:00", 640, 480, 6, 1);
    AddSizedPicture("B.JPG", "2024:05:01 10:00:01", 600, 450, 8, 2);
    AddSizedPicture("C.JPG", "2024:05:01 10:00:01", 640, 480, 0, 3);
    AddMovie("D.MOV", "2024:05:01 10:00:02");
    AddMovie("E.JPG", "2024:05:01 10:00:03");
    AddSizedPicture("F.JPG", "2024:05:01 10:00:04", 640, 480, 6, 4);
    AddSizedPicture("G.JPG", "2024:05:01 10:00:05", 480, 640, 0, 5);
    AddSizedPicture("H.JPG", "2024:05:01 10:00:06", 640, 480, 8, 6);
    m_kept = {"240501_100006.JPG"};
    ImportSettings& s = m_input.settings;
    s.collision_rule = c.rule;
    s.b_orientation = 1, s.b_thumb = 1, s.thumbwidth = 48, s.thumb_method = ThumbMethod::FixedWidth;
    FailingWrites faults({Out() + "240501_100004.JPG"});

    const Recording one = RunWith(1);
    ASSERT_EQ(one.outcomes.size(), 8u);
    for (int workers : {2, 4}) {
        SCOPED_TRACE(workers);
        const Recording several = RunWith(workers);
        EXPECT_EQ(several.calls, one.calls);
        EXPECT_EQ(several.activity, one.activity);
        EXPECT_EQ(several.outcomes, one.outcomes);
        EXPECT_EQ(several.files, one.files);
    }
    const SummaryCounts counts = Summary();
    EXPECT_EQ(counts.rotated, c.rule == CollisionRule::AddSerial ? 3 : 2);
    EXPECT_GE(counts.errors, 2);

    for (const FileOutcome& outcome : m_view.outcomes) {
        if (outcome.thumbnail != StepResult::Done) continue;
        SCOPED_TRACE(outcome.dest);
        const std::string fresh = m_temp / "fresh.jpg";
        std::string reason;
        ASSERT_EQ(WriteThumbnail(outcome.dest, fresh, 0, s, ClaimMode::Replace, [](auto) {}, reason),
                  ThumbnailResult::Written);
        std::vector<uint8_t> expected;
        ASSERT_TRUE(ReadFileBytes(fresh, expected));
        std::vector<uint8_t> written;
        ASSERT_TRUE(ReadFileBytes(outcome.thumb, written));
        EXPECT_EQ(written, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, PoolReportsTest,
                         ::testing::Values(RuleCase{"Serial", CollisionRule::AddSerial},
                                           RuleCase{"Skip", CollisionRule::NoCopy}),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

// Cancel while later files are copied and turned: they are dropped before they take a name, their
// sources stay, and the run reports what a run with one worker reports.
TEST_F(PicturePoolRunTest, CancelDropsTheFilesInFlight) {
    ImportSettings& s = m_input.settings;
    s.b_orientation = 1, s.b_thumb = 1, s.b_deleteok = 1;
    std::vector<Recording> runs;
    for (int workers : {1, 4}) {
        SCOPED_TRACE(workers);
        // The run deletes the sources it finishes: each run starts from a full card.
        for (int i = 0; i < 8; ++i) {
            AddSizedPicture("P" + std::to_string(i) + ".JPG", "2024:05:01 10:00:0" + std::to_string(i), 640, 480,
                            6, i + 1);
        }
        m_view.CancelAt("Status: T115(", 3);
        runs.push_back(RunWith(workers));
        EXPECT_EQ(FilesIn(Out()), (std::vector<std::string>{"240501_100000.JPG", "240501_100001.JPG",
                                                             "240501_100002.JPG"}));
        EXPECT_EQ(FilesIn(Thumbs()).size(), 2u);  // the third file's thumbnail is not written
        EXPECT_EQ(FilesIn(Card()), (std::vector<std::string>{"P3.JPG", "P4.JPG", "P5.JPG", "P6.JPG", "P7.JPG"}));
        EXPECT_TRUE(m_result.cancelled);
    }
    EXPECT_EQ(runs[1].calls, runs[0].calls);
    EXPECT_EQ(runs[1].outcomes, runs[0].outcomes);
}

// A thumbnail that cannot be written is that file's failure alone.
TEST_F(PicturePoolRunTest, AThumbnailFailureIsThatFilesAlone) {
    for (int i = 0; i < 5; ++i) {
        AddSizedPicture("P" + std::to_string(i) + ".JPG", "2024:05:01 10:00:0" + std::to_string(i), 640, 480, 0,
                        i + 1);
    }
    ImportSettings& s = m_input.settings;
    s.b_thumb = 1;
    m_input.pictureWorkers = 3;
    ScriptedFileFaults faults;
    faults.Fail(FileOperation::Write, 1, ENOSPC, Thumbs() + "240501_100002.JPG");

    Run();

    EXPECT_EQ(FilesIn(Out()).size(), 5u);
    EXPECT_EQ(FilesIn(Thumbs()), (std::vector<std::string>{"240501_100000.JPG", "240501_100001.JPG",
                                                           "240501_100003.JPG", "240501_100004.JPG"}));
    ASSERT_EQ(m_view.outcomes.size(), 5u);
    for (const FileOutcome& outcome : m_view.outcomes) {
        SCOPED_TRACE(outcome.index);
        EXPECT_EQ(outcome.result, FileResult::Copied);
        const bool failing = outcome.index == 2;
        EXPECT_EQ(outcome.thumbnail, failing ? StepResult::Failed : StepResult::Done);
        ASSERT_EQ(outcome.problems.size(), failing ? 1u : 0u);
        if (failing) {
            EXPECT_EQ(outcome.problems[0].step, FileStep::Thumbnail);
        }
    }
    EXPECT_EQ(Summary(), (SummaryCounts{.copied = 5, .thumbs = 4, .errors = 1}));
}

}  // namespace
}  // namespace kalvo::test
