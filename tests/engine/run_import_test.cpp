#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <filesystem>

#include "engine/file_list.h"
#include "engine/import_run_fixture.h"
#include "mkcard/mkcard.h"

namespace kalvo::test {
namespace {

using Strings = std::vector<std::string>;

// The log from the first line equal to `first` to the end.
Strings From(const CallLog& log, const std::string& first) {
    const auto at = std::find(log.begin(), log.end(), first);
    return Strings(at, log.end());
}

Strings Blink(const std::string& message, int times) {
    Strings lines;
    for (int i = 0; i < times; ++i) {
        lines.insert(lines.end(), {"Status: ", "Sleep: 70", "Status: " + message, "Sleep: 500"});
    }
    return lines;
}

Strings Concat(std::initializer_list<Strings> parts) {
    Strings all;
    for (const Strings& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The lines of the log that a user sees (texts, counter, strip entries, scene pictures and
// captions, message boxes, the close), in order.
Strings Visible(const CallLog& log) {
    static const char* const kShown[] = {"Status: ", "Count: ", "Picture: ", "Movie: ", "Skip: ", "LoadError",
                                         "Feed: ",   "Caption: ", "Box(", "Close", "IdleStrip"};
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
    m_context.m_settings.b_eject = 1;
    m_context.m_counters.m_counter_byday = 4;

    Run();

    const Strings expected = {
        "Count: -/-", "Status: T111", "Status: T112",
        // The picture.
        "Count:    0/\n   2", "Status: T115(" + s0 + "|" + d0 + "|0.0|0.0|0|0|0)",
        // The movie: something is copied now, so the time left is shown. The picture's entries were
        // made while the movie was copied, and come before the movie's own.
        "Count:    1/\n   2", "Status: T115(" + s1 + "|" + d1 + "|0.0|0.0|0|0|0)T116(0|0|0)", "Picture: 8x6 " + d0,
        "Feed: 128x128 bpp24 128x128 aspect 1.33333 time " + std::to_string(shot), "Movie: " + d1,
        // End of the loop and the normal finish.
        "Count:    2/\n   2", "Status: T117(2|0|0|0|0|0.0|0|0|0)", "Caption: FINISHED",
        "Box(information): T120(0.0|0|0|0)T121", "IdleStrip"};
    EXPECT_EQ(Visible(m_log), expected);
    // The card's marker flashes while its files are read and rests between them; the bar follows the
    // files; the card was ejected and the controls came back after the run flag was cleared.
    EXPECT_EQ(Lines("Activity: "), (Strings{"Activity: 4=2", "Activity: 4=2", "Activity: 4=2", "Activity: 4=1",
                                            "Activity: 4=2", "Activity: 4=1", "Activity: 4=2", "Activity: 4=2",
                                            "Activity: 4=2", "Activity: 4=1"}));
    EXPECT_EQ(Lines("Target: "), (Strings{"Target: 0", "Target: 0", "Target: 50", "Target: 50", "Target: 100",
                                          "Target: 0"}));
    EXPECT_EQ(Lines("Eject: "), Strings{"Eject: " + Card()});
    EXPECT_TRUE(Logged("UpdateControlStates"));

    // The naming pass sees the files in the order the file system lists them.
    const Strings listed = {"0/2 (0%) " + s0, "1/2 (50%) " + s1};
    const Strings swapped = {"0/2 (0%) " + s1, "1/2 (50%) " + s0};
    EXPECT_TRUE(m_view.namingTexts == listed || m_view.namingTexts == swapped);
    EXPECT_EQ(FilesIn(Out()), (Strings{"240501_100000.JPG", "240501_100005.MOV"}));
    EXPECT_EQ(m_context.m_counters.m_counter_odd, 2);
    EXPECT_EQ(m_context.m_counters.m_counter_byday, 5);
    EXPECT_TRUE(m_context.m_files.Entry(0).copied);
    EXPECT_TRUE(m_context.m_files.Entry(1).copied);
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
    m_context.m_settings.b_confirm = 1;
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

// Two cards whose pictures alternate in shooting order: every copy lights the marker of its own card.
TEST_F(ImportRunTest, EachCopyLightsTheDriveOfItsSource) {
    m_cards.volumes[Card() + "e/"] = 'E';
    m_cards.volumes[Card() + "g/"] = 'G';
    const Strings sources = {AddPicture("e/IMG_0001.JPG", "2024:05:01 10:00:00"),
                             AddPicture("g/IMG_0001.JPG", "2024:05:01 10:00:01"),
                             AddPicture("e/IMG_0002.JPG", "2024:05:01 10:00:02"),
                             AddPicture("g/IMG_0002.JPG", "2024:05:01 10:00:03")};

    Run();

    // The first activity after a file's copying text is that file's drive.
    Strings lit;
    for (size_t i = 0; i + 1 < m_log.size(); ++i) {
        if (m_log[i].rfind("Status: T115(", 0) != 0) continue;
        const std::string source = m_log[i].substr(13, m_log[i].find('|') - 13);
        lit.push_back(source + " " + m_log[i + 1]);
    }
    EXPECT_EQ(lit, (Strings{sources[0] + " Activity: 4=2", sources[1] + " Activity: 6=2",
                            sources[2] + " Activity: 4=2", sources[3] + " Activity: 6=2"}));
    EXPECT_EQ(Summary().copied, 4);
}

TEST_F(ImportRunTest, DamagedPictureIsCopiedWithLoadErrorEntry) {
    ASSERT_TRUE(WriteTextFile(Card() + "IMG_0001.JPG", "not a picture"));

    Run();

    EXPECT_EQ(Lines("LoadError"), Strings{"LoadError"});
    EXPECT_TRUE(Lines("Feed: ").empty());
    EXPECT_EQ(Summary().copied, 1);
}

TEST_F(ImportRunTest, EmptyInputEndsWithNothingCopiedAndNoConfirmation) {
    m_context.m_settings.b_confirm = 1;

    Run();

    EXPECT_TRUE(Lines("ConfirmShow").empty());
    EXPECT_EQ(Lines("Count: ").back(), "Count:    0/\n   0");
    EXPECT_EQ(Summary(), SummaryCounts{});
    EXPECT_TRUE(Logged("Box(warning): T122"));
    EXPECT_TRUE(Lines("Box(information)").empty());
    EXPECT_EQ(m_context.m_counters.m_counter_byday, 0);
}

// A folder that is not there is no empty folder: the files asked for were not imported. The other
// folders of the list are imported all the same; an empty item of the list names no folder and stays
// silent.
TEST_F(ImportRunTest, InputFolderThatCannotBeOpenedIsReportedAndFailsTheRun) {
    const std::string missing = m_temp / "nonexistent/DCIM/";
    const std::string notAFolder = m_temp / "card/IMG_0001.JPG";
    m_context.m_settings.indir = {missing, "", Card(), notAFolder};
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
    m_context.m_settings.b_confirm = 1;
    m_context.m_settings.b_eject = 1;
    m_view.answer = ConfirmAnswer::Stop;

    Run();

    const Strings expectedTail = {"ConfirmShow: 1", "Status: T113", "ConfirmAnswer", "ConfirmHide", "PrepareStrip",
                                "Range: 1", "FilesLeft: 1", "DrawCounter", "Count:    0/\n   1", "Status: T125",
                                "Closing", "UpdateControlStates", "DrawBar", "ShowBar", "ShowStrip", "SceneStopped", "Target: 0",
                                "DrawBar", "ShowBar", "ShowStrip", "Status: T126", "Caption: CANCELED",
                                "Box(warning): T126", "EndStrip"};
    EXPECT_EQ(From(m_log, "ConfirmShow: 1"), expectedTail);
    EXPECT_TRUE(FilesIn(Out()).empty());
}

TEST_F(ImportRunTest, ConfirmationIsPolledUntilAnswered) {
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00");
    m_context.m_settings.b_confirm = 1;
    m_view.pendingPolls = 2;

    Run();

    const Strings wait = {"ConfirmShow: 1", "Status: T113", "ConfirmAnswer", "Sleep: 100", "ConfirmAnswer",
                        "Sleep: 100", "ConfirmAnswer", "ConfirmHide", "PrepareStrip"};
    const Strings tail = From(m_log, "ConfirmShow: 1");
    EXPECT_EQ(Strings(tail.begin(), tail.begin() + wait.size()), wait);
    EXPECT_EQ(Summary().copied, 1);
}

TEST_F(ImportRunTest, AbortWhileConfirmationWaitsHidesItAndCancels) {
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00");
    m_context.m_settings.b_confirm = 1;
    m_view.pendingPolls = 1000;
    m_view.CancelAt("ConfirmAnswer", 3);

    Run();

    EXPECT_EQ(Lines("ConfirmAnswer").size(), 3u);
    EXPECT_TRUE(Logged("ConfirmHide"));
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
    Strings tailAfterSceneStopped;
};
void PrintTo(const ClosingCase& c, std::ostream* out) { *out << c.name; }

class ClosingTest : public ImportRunTest, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(ClosingTest, ShowsOrBlinksTheMessageAndClosesWhenAsked) {
    const ClosingCase& c = GetParam();
    ImportSettings& s = m_context.m_settings;
    s.b_auto_detect = 1;
    s.b_eject = 1;
    s.b_autoquit = c.autoquit;
    m_context.m_card_dirs = {Card()};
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
    eject.insert(eject.end(), {"Poll", "CardsPolled: polled", "Closing", "SceneStopped"});
    const Strings tail = From(m_log, "Eject: " + Card());
    EXPECT_EQ(Strings(tail.begin(), tail.begin() + std::min(tail.size(), eject.size())), eject);
    EXPECT_EQ(From(m_log, "SceneStopped"), Concat({{"SceneStopped"}, c.tailAfterSceneStopped}));
    // The front end's own card list is the front end's to change: the polled one was handed over.
    EXPECT_EQ(m_context.m_card_dirs, StringList{Card()});
}

const Strings kCopiedHead = {"Caption: FINISHED", "Target: 100", "DrawBar", "ShowBar"};
const Strings kNothingHead = {"Target: 0", "DrawBar", "ShowBar"};
const Strings kEnd = {"UpdateControlStates", "Target: 0", "DrawBar", "ShowBar", "ShowStrip"};

INSTANTIATE_TEST_SUITE_P(
    Closings, ClosingTest,
    ::testing::Values(
        ClosingCase{"AutoquitAllEjectedBlinksThreeTimes", 1, 0, ClosingCase::Files::OneCopied,
                    Concat({kCopiedHead, Blink("T120(0.0|0|0|0)T121", 3), kEnd, {"Close", "EndStrip"}})},
        ClosingCase{"AutoquitFailedEjectShowsBoxThenCloses", 1, 1, ClosingCase::Files::OneCopied,
                    Concat({kCopiedHead, {"Box(information): T120(0.0|0|0|0)"}, kEnd, {"Close", "EndStrip"}})},
        ClosingCase{"AutoquitCopyErrorShowsBoxThenCloses", 1, 0, ClosingCase::Files::OneFailed,
                    Concat({kNothingHead, {"Box(warning): T122"}, kEnd, {"Close", "EndStrip"}})},
        ClosingCase{"AutoquitNothingCopiedBlinksSixTimes", 1, 0, ClosingCase::Files::None,
                    Concat({kNothingHead, Blink("T122", 6), kEnd, {"Close", "EndStrip"}})},
        ClosingCase{"WithoutAutoquitBoxAndIdleStrip", 0, 0, ClosingCase::Files::OneCopied,
                    Concat({kCopiedHead, {"Box(information): T120(0.0|0|0|0)T121"}, kEnd, {"IdleStrip", "EndStrip"}})}),
    [](const ::testing::TestParamInfo<ClosingCase>& info) { return info.param.name; });

TEST_F(ImportRunTest, DropRunImportsOnlyDroppedPathsAndNeverEjects) {
    const std::string dropped = AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00");
    AddPicture("IMG_0002.JPG", "2024:05:01 10:00:01", 2);
    ImportSettings& s = m_context.m_settings;
    s.b_auto_detect = 1;
    s.b_eject = 1;
    s.b_autoquit = 1;
    m_context.m_card_dirs = {Card()};
    m_context.m_drop_paths.Append(dropped);
    m_context.m_drop_count = 1;

    Run();

    EXPECT_EQ(FilesIn(Out()), Strings{"240501_100000.JPG"});
    EXPECT_EQ(Lines("Eject: "), Strings{"Eject: "});
    // Nothing was ejected, so the message blinks and says nothing about removing the card.
    EXPECT_EQ(Lines("Sleep: 500").size(), 3u);
    EXPECT_TRUE(Logged("Status: T120(0.0|0|0|0)"));
    EXPECT_TRUE(Logged("Close"));
}

TEST_F(ImportRunTest, LongRunShowsHoursWithinTheDay) {
    AddPicture("IMG_0001.JPG", "2024:05:01 10:00:00");
    m_view.At("Picture: ", 1, [this] { m_clock.now += 25 * 3600 + 61; });

    Run();

    EXPECT_TRUE(Logged("Status: T117(1|0|0|0|0|0.0|1|1|1)"));
    EXPECT_TRUE(Logged("Box(information): T120(0.0|1|1|1)"));
}

}  // namespace
}  // namespace kalvo::test
