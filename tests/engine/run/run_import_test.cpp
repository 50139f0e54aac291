#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "engine/model/file_list.h"
#include "engine/run/run_import_fixture.h"
#include "mkcard/mkcard.h"
#include "platform/file_fault_hook.h"

namespace kalvo::test {
namespace {

using Strings = std::vector<std::string>;

// The log from the first line equal to `first` to the end.
Strings From(const CallLog& log, const std::string& first) {
    const auto at = std::find(log.begin(), log.end(), first);
    return Strings(at, log.end());
}

Strings Concat(std::initializer_list<Strings> parts) {
    Strings all;
    for (const Strings& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The lines of the log that a user sees (texts, file counts, strip entries, scene pictures and
// captions, message boxes, the close or the idle strip), in order.
Strings Visible(const CallLog& log) {
    static const char* const kShown[] = {"Started", "Status: ", "File: ", "CopyEnd: ", "Picture: ", "Movie: ",
                                         "Skip: ", "LoadError", "Feed: ", "Message(", "Summary: ", "Box(",
                                         "Settled: "};
    Strings shown;
    for (const std::string& line : log) {
        for (const char* prefix : kShown) {
            if (line.rfind(prefix, 0) == 0) {
                shown.push_back(line);
                break;
            }
        }
    }
    return shown;
}

TEST_F(ImportRunTest, SmallRunShowsEveryStepInOrder) {
    const std::string s0 = AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00");
    const std::string s1 = AddMovie("MVI_0002.MOV", "2024:05:01 10:00:05");
    const std::string d0 = Out() + "240501_100000.JPG";
    const std::string d1 = Out() + "240501_100005.MOV";
    const int64_t shot = mkcard::LocalTimeOf("2024:05:01 10:00:00");
    m_cards.volumes[Card()] = 'E';
    m_input.settings.b_eject = 1;
    m_input.counters.m_counter_byday = 4;

    Run();

    const Strings expected = {
        "Started", "Status: T111", "Status: T112",
        // The picture, its strip entry and scene picture with it.
        "File: 0/2", "Status: T115(" + s0 + "|" + d0 + "|0.0|0.0|0|0|0)", "Picture: 8x6 " + d0,
        "Feed: 8x6 bpp24 aspect 1.33333 time " + std::to_string(shot),
        // The movie: something is copied now, so the time left is shown.
        "File: 1/2", "Status: T115(" + s1 + "|" + d1 + "|0.0|0.0|0|0|0)T116(0|0|0)", "Movie: " + d1,
        // End of the loop and the normal finish.
        "CopyEnd: 2/2", "Summary: T117(2|0|0|0|0|0.0|0|0|0)",
        "Message(box, copied): T120(0.0|0|0|0)T121", "Box(information): T120(0.0|0|0|0)T121", "Settled: idle strip"};
    EXPECT_EQ(Visible(m_log), expected);
    // The card's marker flashes while each file's bytes are read and rests after; the card was
    // ejected, and the run closed with copies.
    EXPECT_EQ(Lines("Activity: "), (Strings{"Activity: 4=2", "Activity: 4=1", "Activity: 4=2", "Activity: 4=1"}));
    EXPECT_EQ(Lines("Eject: "), Strings{"Eject: " + Card()});
    EXPECT_EQ(Lines("Closing: "), Strings{"Closing: copied"});

    // The naming pass sees the files in the order the file system lists them.
    const Strings listed = {"0/2 (0%) " + s0, "1/2 (50%) " + s1};
    const Strings swapped = {"0/2 (0%) " + s1, "1/2 (50%) " + s0};
    EXPECT_TRUE(m_view.namingTexts == listed || m_view.namingTexts == swapped);
    EXPECT_EQ(FilesIn(Out()), (Strings{"240501_100000.JPG", "240501_100005.MOV"}));
    EXPECT_EQ(m_input.counters.m_counter_odd, 2);
    EXPECT_EQ(m_input.counters.m_counter_byday, 5);
    EXPECT_TRUE(m_output.files.Entry(0).copied);
    EXPECT_TRUE(m_output.files.Entry(1).copied);
}

// The front ends show the engine's own counts and estimates rather than working them out again.
TEST_F(ImportRunTest, ResultAndProgressComeFromTheEngine) {
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00");
    AddMovie("MVI_0002.MOV", "2024:05:01 10:00:05", 3000);
    ASSERT_TRUE(WriteTextFile(Out() + "240501_100005.MOV", "an earlier import"));

    Run();

    EXPECT_TRUE(m_result.Succeeded());
    EXPECT_EQ(m_result.stats.copiedCount, 1u);
    EXPECT_EQ(m_result.stats.skipCount, 1u);
    EXPECT_FALSE(m_result.cancelled);
    ASSERT_EQ(m_view.outcomes.size(), 2u);
    EXPECT_EQ(m_view.outcomes[0].result, FileResult::Copied);
    EXPECT_EQ(m_view.outcomes[0].dest, Out() + "240501_100000.JPG");
    EXPECT_EQ(m_view.outcomes[1].result, FileResult::Skipped);
    // Begin, one per file, end.
    ASSERT_EQ(m_view.progress.size(), 4u);
    const double picture = m_view.outcomes[0].bytes;
    const double total = picture + 3000;
    EXPECT_EQ(m_view.progress[0].handled, 0);
    EXPECT_EQ(m_view.progress[0].count, 2);
    EXPECT_EQ(m_view.progress[0].totalBytes, total);
    EXPECT_EQ(m_view.progress[0].remaining, -1);
    EXPECT_EQ(m_view.progress[1].handled, 1);
    EXPECT_EQ(m_view.progress[1].copiedBytes, picture);
    EXPECT_EQ(m_view.progress[2].handled, 2);
    EXPECT_EQ(m_view.progress[2].copiedBytes, picture);
    EXPECT_EQ(m_view.progress[3].handled, 2);
}

TEST_F(ImportRunTest, StopAtTheConfirmationIsADeclinedRun) {
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00");
    m_input.settings.b_confirm = 1;
    m_view.answer = ConfirmAnswer::Stop;

    Run();

    EXPECT_TRUE(m_result.declined);
    EXPECT_TRUE(m_result.cancelled);
    EXPECT_FALSE(m_result.Succeeded());
    EXPECT_TRUE(FilesIn(Out()).empty());
}

TEST_F(ImportRunTest, ViewWithoutPicturesGetsNoDecodedPreviewAndNoScenePicture) {
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00");
    m_view.pictures = PictureNeeds{};

    Run();

    EXPECT_EQ(Lines("Picture: "), Strings{"Picture: 0x0 " + Out() + "240501_100000.JPG"});
    EXPECT_TRUE(Lines("Feed: ").empty());
    EXPECT_TRUE(Lines("LoadError").empty());
    EXPECT_EQ(Summary().copied, 1);
}

// Notes in the call log where the bytes of the card move, as they move, on whichever thread moves
// them: the reads of a source by its copy (on the copy stream) and the deletion of a source (on the
// worker).
class CardByteMoves : public FileFaultHook {
public:
    CardByteMoves(RecordingView& view, std::string card) : m_view(view), m_card(std::move(card)) {
        SetFileFaultHook(this);
    }
    ~CardByteMoves() override { SetFileFaultHook(nullptr); }
    CardByteMoves(const CardByteMoves&) = delete;
    CardByteMoves& operator=(const CardByteMoves&) = delete;

    int FaultFor(FileOperation operation, const std::string& path) override {
        if (path.rfind(m_card, 0) != 0) return 0;
        if (operation == FileOperation::Read) Note("Read: " + path);
        if (operation == FileOperation::Delete) Note("Delete: " + path);
        return 0;
    }

private:
    // A copy reads its source block by block: one line for them all.
    void Note(const std::string& line) {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::string& last = m_last[std::this_thread::get_id()];
        if (last == line) return;
        last = line;
        m_view.Note(line);
    }

    RecordingView& m_view;
    std::string m_card;
    std::mutex m_mutex;
    std::map<std::thread::id, std::string> m_last;
};

// The lines logged on the thread that logged `line`, in order; empty when none logged it.
Strings LinesOfThreadThatLogged(const RecordingView& view, const std::string& line) {
    const auto& lines = view.threadLines;
    const auto first = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.second == line; });
    Strings same;
    if (first == lines.end()) return same;
    for (const auto& [thread, text] : lines) {
        if (thread == first->first) same.push_back(text);
    }
    return same;
}

// The marker of a source's drive flashes while the source's bytes move, when they move: 2 right before
// the copy stream reads them and 1 right after, ahead of the file's report; the same around deleting
// the source. Two cards whose pictures alternate: each file lights its own card.
TEST_F(ImportRunTest, DriveActivityBracketsEachFilesBytesAsTheyMove) {
    m_cards.volumes[Card() + "e/"] = 'E';
    m_cards.volumes[Card() + "g/"] = 'G';
    const Strings sources = {AddPicture("e/IMG_0001.JPG", "2024:05:01 10:00:00"),
                             AddPicture("g/IMG_0001.JPG", "2024:05:01 10:00:01"),
                             AddPicture("e/IMG_0002.JPG", "2024:05:01 10:00:02"),
                             AddPicture("g/IMG_0002.JPG", "2024:05:01 10:00:03")};
    m_input.settings.b_deleteok = 1;
    m_input.pictureWorkers = 2;
    CardByteMoves moves(m_view, Card());

    Run();

    for (size_t i = 0; i < sources.size(); ++i) {
        const std::string drive = i % 2 == 0 ? "4" : "6";
        for (const std::string& move : {"Read: " + sources[i], "Delete: " + sources[i]}) {
            SCOPED_TRACE(move);
            const Strings lines = LinesOfThreadThatLogged(m_view, move);
            const auto at = std::find(lines.begin(), lines.end(), move);
            ASSERT_NE(at, lines.end());
            ASSERT_NE(at, lines.begin());
            ASSERT_NE(at + 1, lines.end());
            EXPECT_EQ(*(at - 1), "Activity: " + drive + "=2");
            EXPECT_EQ(*(at + 1), "Activity: " + drive + "=1");
        }
    }
    EXPECT_EQ(Summary(), (SummaryCounts{.copied = 4, .deleted = 4}));
}

// A copy that fails as it takes its name (a folder stands there, which the overwrite rule never
// replaces) moved its bytes all the same; then its drive shows the failure, as for any failed copy.
TEST_F(ImportRunTest, DriveShowsACopyThatFailsAsItTakesItsName) {
    m_cards.volumes[Card()] = 'E';
    Overwrite(m_input.settings);
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00");
    ASSERT_TRUE(std::filesystem::create_directories(Out() + "240501_100000.JPG"));

    Run();

    EXPECT_EQ(Lines("Activity: "), (Strings{"Activity: 4=2", "Activity: 4=1", "Activity: 4=0"}));
    EXPECT_EQ(Summary(), (SummaryCounts{.errors = 1}));
}

// Each file's strip entry and scene picture come with the file's own report, while later files are
// already being copied: none trails behind the files after it, nor arrives in a burst at the end.
TEST_F(ImportRunTest, EachStripEntryComesWithItsOwnFile) {
    for (int i = 0; i < 6; ++i)
        AddPicture("IMG_000" + std::to_string(i) + ".JPG", "2024:05:01 10:00:0" + std::to_string(i), i + 1);
    AddMovie("MVI_0007.MOV", "2024:05:01 10:00:07");
    m_input.pictureWorkers = 2;

    Run();

    ASSERT_EQ(m_view.outcomes.size(), 7u);
    Strings shown;
    int file = -1;
    for (const std::string& line : m_log) {
        if (line.rfind("File: ", 0) == 0) file = std::stoi(line.substr(6));
        if (line.rfind("Outcome: ", 0) == 0) file = -1;
        const bool entry = line.rfind("Picture: ", 0) == 0 || line.rfind("Movie: ", 0) == 0;
        if (!entry && line.rfind("Feed: ", 0) != 0) continue;
        ASSERT_GE(file, 0) << line << " outside its file's reports";
        const std::string& dest = m_view.outcomes[static_cast<size_t>(file)].dest;
        if (entry) {
            EXPECT_EQ(line.substr(line.size() - dest.size()), dest);
        }
        shown.push_back(line.substr(0, line.find(':')) + " " + std::to_string(file));
    }
    EXPECT_EQ(shown, (Strings{"Picture 0", "Feed 0", "Picture 1", "Feed 1", "Picture 2", "Feed 2", "Picture 3",
                              "Feed 3", "Picture 4", "Feed 4", "Picture 5", "Feed 5", "Movie 6"}));
}

TEST_F(ImportRunTest, DamagedPictureIsCopiedWithLoadErrorEntry) {
    ASSERT_TRUE(WriteTextFile(Card() + "IMG_0001.JPG", "not a picture"));

    Run();

    EXPECT_EQ(Lines("LoadError"), Strings{"LoadError"});
    EXPECT_TRUE(Lines("Feed: ").empty());
    EXPECT_EQ(Summary().copied, 1);
}

TEST_F(ImportRunTest, EmptyInputEndsWithNothingCopiedAndNoConfirmation) {
    m_input.settings.b_confirm = 1;

    Run();

    EXPECT_TRUE(Lines("Plan: ").empty());
    EXPECT_EQ(Lines("CopyEnd: ").back(), "CopyEnd: 0/0");
    EXPECT_EQ(Summary(), SummaryCounts{});
    EXPECT_TRUE(Logged("Box(warning): T122"));
    EXPECT_TRUE(Lines("Box(information)").empty());
    EXPECT_EQ(m_input.counters.m_counter_byday, 0);
}

// A folder that is not there is no empty folder: the files asked for were not imported. The other
// folders of the list are imported all the same; an empty item of the list names no folder and stays
// silent.
TEST_F(ImportRunTest, InputFolderThatCannotBeOpenedIsReportedAndFailsTheRun) {
    const std::string missing = m_temp / "nonexistent/DCIM/";
    const std::string notAFolder = m_temp / "card/IMG_0001.JPG";
    m_input.settings.indir = {missing, "", Card(), notAFolder};
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00");

    Run();

    const Strings problems = Lines("RunProblem: ");
    EXPECT_EQ(
        problems,
        (Strings{"RunProblem: collect: while opening the folder " + missing + ": No such file or directory",
                 "RunProblem: collect: while opening the folder " + notAFolder + "/: Not a directory"}));
    // Reported as they are met, before anything is named.
    ASSERT_FALSE(problems.empty());
    EXPECT_LT(std::find(m_log.begin(), m_log.end(), problems.back()),
              std::find(m_log.begin(), m_log.end(), "Status: T112"));
    ASSERT_EQ(m_result.problems.size(), 2u);
    EXPECT_EQ(m_result.problems[0].step, RunStep::Collect);
    EXPECT_FALSE(m_result.Succeeded());
    EXPECT_EQ(Summary(), SummaryCounts{.copied = 1});
}

TEST_F(ImportRunTest, DeclinedConfirmationEndsAsCancelled) {
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00");
    m_input.settings.b_confirm = 1;
    m_input.settings.b_eject = 1;
    m_view.answer = ConfirmAnswer::Stop;

    Run();

    const Strings expectedTail = {"Plan: 1",
                                  "Status: T113",
                                  "ConfirmAnswer",
                                  "CopyStart: 1",
                                  "CopyEnd: 0/1",
                                  "Status: T125",
                                  "Closing: cancelled",
                                  "Settled: stay",
                                  "Status: T126",
                                  "Message(box, cancelled): T126",
                                  "Box(warning): T126",
                                  "Ended"};
    EXPECT_EQ(From(m_log, "Plan: 1"), expectedTail);
    EXPECT_TRUE(FilesIn(Out()).empty());
}

TEST_F(ImportRunTest, ConfirmationIsPolledUntilAnswered) {
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00");
    m_input.settings.b_confirm = 1;
    m_view.pendingPolls = 2;

    Run();

    const Strings wait = {"Plan: 1",    "Status: T113",  "ConfirmAnswer", "Sleep: 100",
                          "ConfirmAnswer", "Sleep: 100", "ConfirmAnswer", "CopyStart: 1"};
    const Strings tail = From(m_log, "Plan: 1");
    EXPECT_EQ(Strings(tail.begin(), tail.begin() + wait.size()), wait);
    EXPECT_EQ(Summary().copied, 1);
}

TEST_F(ImportRunTest, AbortWhileConfirmationWaitsHidesItAndCancels) {
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00");
    m_input.settings.b_confirm = 1;
    m_view.pendingPolls = 1000;
    m_view.CancelAt("ConfirmAnswer", 3);

    Run();

    EXPECT_EQ(Lines("ConfirmAnswer").size(), 3u);
    EXPECT_TRUE(Logged("CopyStart: 1"));
    EXPECT_TRUE(Logged("Box(warning): T126"));
    EXPECT_TRUE(FilesIn(Out()).empty());
}

// How a normal run ends, by automatic quit, eject result and what was copied. Cards come from
// detection, so the worker polls them again after the eject.
struct ClosingCase {
    const char* name;
    int autoquit;
    int ejectResult;
    enum class Files { OneCopied, OneFailed, None } files;
    bool succeeded;  // what the run's result says, and so the terminal's exit status
    Strings tailAfterPoll;
};
void PrintTo(const ClosingCase& c, std::ostream* out) { *out << c.name; }

class ClosingTest : public ImportRunTest, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(ClosingTest, ShowsOrBlinksTheMessageAndClosesWhenAsked) {
    const ClosingCase& c = GetParam();
    ImportSettings& s = m_input.settings;
    s.b_auto_detect = 1;
    s.b_eject = 1;
    s.b_autoquit = c.autoquit;
    m_input.cards = {Card()};
    m_cards.ejectResult = c.ejectResult;
    m_cards.pollResult = {"polled"};
    if (c.files != ClosingCase::Files::None) AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00");
    if (c.files == ClosingCase::Files::OneFailed) {
        // A folder in the copy's place makes the copy fail under the overwrite rule.
        s.collision_rule = CollisionRule::Overwrite;
        std::filesystem::create_directories(Out() + "240501_100000.JPG");
    }

    Run();

    Strings eject = {"Eject: " + Card()};
    for (int i = 0; i < c.ejectResult; ++i) eject.push_back("CardMessage: 108");
    eject.insert(eject.end(), {"Poll", "CardsPolled: polled"});
    const Strings tail = From(m_log, "Eject: " + Card());
    EXPECT_EQ(Strings(tail.begin(), tail.begin() + std::min(tail.size(), eject.size())), eject);
    EXPECT_EQ(Strings(tail.begin() + std::min(tail.size(), eject.size()), tail.end()), c.tailAfterPoll);
    // The front end's own card list is the front end's to change: the polled one was handed over.
    EXPECT_EQ(m_input.cards, StringList{Card()});
    EXPECT_EQ(m_result.ejectResult, c.ejectResult);
    EXPECT_EQ(m_result.Succeeded(), c.succeeded);
}

// A blink is the front end's: the run settles and ends right after it, without a pause of its own.
const Strings kCopiedHead = {"Closing: copied"};
const Strings kNothingHead = {"Closing: nothing copied"};

INSTANTIATE_TEST_SUITE_P(
    Closings, ClosingTest,
    ::testing::Values(
        ClosingCase{"AutoquitAllEjectedBlinksWithoutWaiting", 1, 0, ClosingCase::Files::OneCopied, true,
                    Concat({kCopiedHead, {"Message(blink, copied): T120(0.0|0|0|0)T121", "Settled: quit", "Ended"}})},
        ClosingCase{"AutoquitFailedEjectShowsBoxThenCloses", 1, 1, ClosingCase::Files::OneCopied, false,
                    Concat({kCopiedHead,
                             {"Message(box, copied): T120(0.0|0|0|0)", "Box(information): T120(0.0|0|0|0)"},
                             {"Settled: quit", "Ended"}})},
        ClosingCase{"AutoquitCopyErrorShowsBoxThenCloses", 1, 0, ClosingCase::Files::OneFailed, false,
                    Concat({kNothingHead, {"Message(box, nothing copied): T122", "Box(warning): T122"},
                             {"Settled: quit", "Ended"}})},
        ClosingCase{"AutoquitNothingCopiedBlinksWithoutWaiting", 1, 0, ClosingCase::Files::None, true,
                    Concat({kNothingHead, {"Message(blink, nothing copied): T122", "Settled: quit", "Ended"}})},
        ClosingCase{"WithoutAutoquitBoxAndIdleStrip", 0, 0, ClosingCase::Files::OneCopied, true,
                    Concat({kCopiedHead,
                             {"Message(box, copied): T120(0.0|0|0|0)T121", "Box(information): T120(0.0|0|0|0)T121"},
                             {"Settled: idle strip", "Ended"}})}),
    [](const ::testing::TestParamInfo<ClosingCase>& info) { return info.param.name; });

TEST_F(ImportRunTest, DropRunImportsOnlyDroppedPathsAndNeverEjects) {
    const std::string dropped = AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00");
    AddPicture("IMG_0002.JPG", "2024:05:01 10:00:01", 2);
    ImportSettings& s = m_input.settings;
    s.b_auto_detect = 1;
    s.b_eject = 1;
    s.b_autoquit = 1;
    m_input.cards = {Card()};
    m_input.dropPaths.Append(dropped);

    Run();

    EXPECT_EQ(FilesIn(Out()), Strings{"240501_100000.JPG"});
    EXPECT_EQ(Lines("Eject: "), Strings{"Eject: "});
    // Nothing was ejected, so the message blinks and says nothing about removing the card.
    EXPECT_EQ(Lines("Message("), Strings{"Message(blink, copied): T120(0.0|0|0|0)"});
    EXPECT_TRUE(Logged("Settled: quit"));
}

TEST_F(ImportRunTest, LongRunShowsHoursWithinTheDay) {
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00");
    m_view.At("Picture: ", 1, [this] { m_clock.now += 25 * 3600 + 61; });

    Run();

    EXPECT_TRUE(Logged("Summary: T117(1|0|0|0|0|0.0|1|1|1)"));
    EXPECT_TRUE(Logged("Box(information): T120(0.0|1|1|1)"));
}

}  // namespace
}  // namespace kalvo::test
