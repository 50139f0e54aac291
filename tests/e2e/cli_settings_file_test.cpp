// Kalvo.ini next to the program copy: kalvo-cli reads the settings there and writes back the run
// counters, and nothing else.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>

#include "e2e/cli_sandbox.h"
#include "e2e/small_pictures.h"

namespace kalvo::test {
namespace {

using ::testing::ElementsAre;

int LocalDayOfYear() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    return parts.tm_yday;
}

bool IsCounterLine(const std::string& line) {
    return line.starts_with("m_counter_") || line.starts_with("m_last_exec=");
}

// The value of `key=` in the settings file; -1 when the key is missing.
long ValueIn(const std::string& ini, const std::string& key) {
    for (const std::string& line : LinesOf(ini))
        if (line.starts_with(key + "=")) return std::stol(line.substr(key.size() + 1));
    return -1;
}

std::vector<std::string> LinesWithoutCounters(const std::string& text) {
    std::vector<std::string> kept;
    for (const std::string& line : LinesOf(text))
        if (!IsCounterLine(line)) kept.push_back(line);
    return kept;
}

TEST(CliSettingsFile, RunCountersReachTheFileAfterEveryRun) {
    CliSandbox box;
    ASSERT_TRUE(WriteSmallPicture(box / "first/A.JPG", {"2006:05:01 10:00:00", 1}));
    ASSERT_TRUE(WriteSmallPicture(box / "second/B.JPG", {"2006:05:02 10:00:00", 2}));
    auto import = [&](const std::string& folder) {
        return box.Run({"-autodetect", "off", "-indir", box / folder + "/", "-outdir", box / "out/", "-outfile",
                        "%c_%y%m%d"});
    };

    const int day = LocalDayOfYear();
    ASSERT_EQ(import("first").exitCode, 0);
    const std::string afterFirst = ReadTextFile(box.IniPath());
    ASSERT_EQ(import("second").exitCode, 0);
    const std::string afterSecond = ReadTextFile(box.IniPath());

    EXPECT_EQ(ValueIn(afterSecond, "m_counter_exec"), ValueIn(afterFirst, "m_counter_exec") + 1);
    EXPECT_EQ(ValueIn(afterFirst, "m_counter_odd"), 1);
    EXPECT_EQ(ValueIn(afterSecond, "m_counter_odd"), 2);
    // Both runs copied on the same day: the day's run number went from 1 to 2. A new day between
    // the runs starts the count again, so the names say nothing then.
    if (LocalDayOfYear() != day) GTEST_SKIP() << "the day changed between the runs";
    EXPECT_THAT(FilesUnder(box / "out"), ElementsAre("001_060501.JPG", "002_060502.JPG"));
}

TEST(CliSettingsFile, SettingsAreReadAndOnlyTheCountersWritten) {
    CliSandbox box;
    const std::string handWritten =
        "; kept by hand\n"
        "[ProgramData]\n"
        "; the library's naming\n"
        "naming=%Y-%m-%d_%H%M%S\n"
        "m_jpeg_q=77\n"
        "m_counter_exec=41\n"
        "\n"
        "[Elsewhere]\n"
        "key=value\n";
    ASSERT_TRUE(WriteTextFile(box.IniPath(), handWritten));
    ASSERT_TRUE(WriteSmallPicture(box / "in/A.JPG", {"2006:05:01 10:00:00", 1}));

    // Options change this run only.
    ChildOutcome run = box.Run({"-autodetect", "off", "-indir", box / "in/", "-outdir", box / "out/", "-ow_addsn",
                                "-addsn", "on"});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(FilesUnder(box / "out"), ElementsAre("2006-05-01_100000_01.JPG"));
    const std::string ini = ReadTextFile(box.IniPath());
    EXPECT_EQ(ValueIn(ini, "m_counter_exec"), 42);
    EXPECT_EQ(LinesWithoutCounters(ini), LinesWithoutCounters(handWritten));
}

// `text` with every "@" replaced by `root`.
std::string Below(const std::string& root, const std::string& text) {
    std::string placed;
    for (char c : text) placed += c == '@' ? root : std::string(1, c);
    return placed;
}

// A folder whose name holds a comma is one folder, given in double quotes on the command line or in
// Kalvo.ini; the other folders of the list are imported beside it.
TEST(CliSettingsFile, FolderWithACommaInItsNameIsImported) {
    const struct {
        const char* how;
        const char* ini;  // "@" is the sandbox's folder
        std::vector<std::string> arguments;
    } cases[] = {
        {"-indir", "", {"-autodetect", "off", "-indir", "@/a/,\"@/Trip, Paris/\""}},
        {"bare folder word", "", {"-autodetect", "off", "@/a/, \"@/Trip, Paris\""}},
        {"settings file", "[ProgramData]\nb_auto_detect=0\nb_manual_detect=1\nindir=\"@/Trip, Paris/\",@/a/\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        CliSandbox box;
        const std::string root = box / "";
        const std::string at = root.substr(0, root.size() - 1);
        ASSERT_TRUE(WriteSmallPicture(box / "Trip, Paris/A.JPG", {"2006:05:01 10:00:00", 1}));
        ASSERT_TRUE(WriteSmallPicture(box / "a/B.JPG", {"2006:05:02 10:00:00", 2}));
        if (*c.ini != '\0') {
            ASSERT_TRUE(WriteTextFile(box.IniPath(), Below(at, c.ini)));
        }
        std::vector<std::string> arguments{"-outdir", box / "out/", "-outfile", "%y%m%d"};
        for (const std::string& word : c.arguments) arguments.push_back(Below(at, word));

        ChildOutcome run = box.Run(arguments);

        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_THAT(FilesUnder(box / "out"), ElementsAre("060501.JPG", "060502.JPG"));
    }
}

// Saved by the window, a folder list with a comma folder reads back as the same folders here.
TEST(CliSettingsFile, LoneCommaFolderInTheSettingsFileIsImported) {
    CliSandbox box;
    const std::string root = box / "";
    ASSERT_TRUE(WriteSmallPicture(box / "Trip, Paris/A.JPG", {"2006:05:01 10:00:00", 1}));
    // The profile takes one pair of quotes off a value: a list of the one quoted folder has two.
    ASSERT_TRUE(WriteTextFile(box.IniPath(), "[ProgramData]\nb_auto_detect=0\nb_manual_detect=1\nindir=\"\"" +
                                                 root + "Trip, Paris/\"\"\n"));

    ChildOutcome run = box.Run({"-outdir", box / "out/", "-outfile", "%y%m%d"});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(FilesUnder(box / "out"), ElementsAre("060501.JPG"));
}

}  // namespace
}  // namespace kalvo::test
