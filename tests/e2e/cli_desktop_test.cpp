// kalvo-cli on the desktop: --watch imports each card as it comes, once while it stays in, until a
// stop signal; -notify on tells the desktop's notification service how a run ended; a file URI, as
// the desktop opens a medium with a program, is imported as a drop.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "e2e/cli_sandbox.h"
#include "e2e/small_pictures.h"
#include "platform/mock_udisks_bus.h"

namespace kalvo::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr char kWaiting[] = "カードの挿入を待っています";
constexpr char kCopied[] = "コピー ";

// A card put in whole: made beside the drives and moved in, so that no poll sees it half written.
void InsertCard(const CliSandbox& box, char letter, const std::string& name, const SmallPicture& picture) {
    const std::string staging = box / ("staging/" + std::string(1, letter));
    ASSERT_TRUE(WriteSmallPicture(staging + "/DCIM/100TEST/" + name, picture));
    fs::create_directories(fs::path(box.CardRoot(letter)).parent_path());
    fs::rename(staging, box.CardRoot(letter));
}

// The output up to the next waiting line, which the watch says once a run is over.
std::string ReadUntilWaiting(RunningChild& child) {
    std::string lines, line;
    while (child.ReadLine(line)) {
        if (line.starts_with(kWaiting)) return lines;
        lines += line + "\n";
    }
    ADD_FAILURE() << "the watch ended without waiting again:\n" << lines;
    return lines;
}

size_t CopiedLines(const std::string& text) {
    size_t count = 0;
    for (const std::string& line : LinesOf(text)) count += line.starts_with(kCopied) ? 1 : 0;
    return count;
}

TEST(CliWatch, ImportsEachCardOnceAsItComesUntilStopped) {
    CliSandbox box;
    // Cards that are not ejected stay in the drives for the polls after their run.
    ASSERT_TRUE(WriteTextFile(box.IniPath(), "[ProgramData]\nb_eject=0\n"));
    auto child = box.Start({"--watch", "-outdir", box / "out/", "-confirm", "off", "-rotatebyexif", "off",
                            "-makethumbnails", "off", "-deleteorg", "off"});
    ASSERT_TRUE(child->Started());
    std::string line;
    ASSERT_TRUE(child->ReadLine(line));
    ASSERT_TRUE(line.starts_with(kWaiting)) << line;

    InsertCard(box, 'E', "IMG_0001.JPG", {"2005:02:14 11:58:10", 1});
    EXPECT_EQ(CopiedLines(ReadUntilWaiting(*child)), 1u);
    EXPECT_EQ(FilesUnder(box / "out").size(), 1u);

    // E stays in: only F's picture is imported now.
    InsertCard(box, 'F', "IMG_0002.JPG", {"2005:02:14 12:00:00", 1});
    const std::string second = ReadUntilWaiting(*child);
    EXPECT_EQ(CopiedLines(second), 1u) << second;
    EXPECT_EQ(FilesUnder(box / "out").size(), 2u);

    fs::remove_all(box.CardRoot('E'));
    fs::remove_all(box.CardRoot('F'));
    child->Signal(SIGTERM);
    const ChildOutcome stopped = child->Finish();
    EXPECT_EQ(stopped.exitCode, 0) << stopped.err;
    EXPECT_EQ(CopiedLines(stopped.out), 2u) << stopped.out;
    EXPECT_EQ(FilesUnder(box / "out").size(), 2u);
}

TEST(CliDesktopOpen, AFileUriIsImportedAsADropWhateverTheCardsAre) {
    CliSandbox box;
    ASSERT_TRUE(WriteSmallPicture(box / "my card/DCIM/100TEST/IMG_0001.JPG", {"2005:02:14 11:58:10", 1}));
    ASSERT_TRUE(
        WriteSmallPicture(box.CardRoot('E') + "/DCIM/100TEST/IMG_0002.JPG", {"2005:02:14 12:00:00", 1}));
    const ChildOutcome run = box.Run(
        {"-autodetect", "on", "-outdir", box / "out/", "-confirm", "off", "file://" + box / "my%20card"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(FilesUnder(box / "out"), std::vector<std::string>{"050214_115810.JPG"}) << run.out;
}

TEST(CliNotify, TheEndOfARunIsToldWithItsSummaryOnlyWhenAsked) {
    if (const std::string missing = MockUDisksBus::MissingTools(); !missing.empty()) GTEST_SKIP() << missing;
    MockUDisksBus bus;
    ASSERT_TRUE(bus.StartTemplate("notification_daemon", "{}", "org.freedesktop.Notifications"))
        << bus.Error();
    struct Case {
        std::vector<std::string> words;
        std::string bus;
        bool told;
    } cases[] = {
        {{}, bus.Address(), false},
        {{"-notify", "off"}, bus.Address(), false},
        // Without a service the run is as good as with one.
        {{"-notify", "on"}, "unix:path=/nonexistent/kalvo-bus", false},
        {{"-notify", "on"}, bus.Address(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words) + " " + c.bus);
        CliSandbox box;
        box.InstallEnglish();
        ASSERT_TRUE(
            WriteSmallPicture(box.CardRoot('E') + "/DCIM/100TEST/IMG_0001.JPG", {"2005:02:14 11:58:10", 1}));
        std::vector<std::string> words = {"-autodetect", "on", "-outdir", box / "out/", "-confirm", "off"};
        words.insert(words.end(), c.words.begin(), c.words.end());
        const ChildOutcome run = box.Run(words, {"DBUS_SESSION_BUS_ADDRESS=" + c.bus});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string log = bus.Log();
        if (!c.told) {
            EXPECT_THAT(log, Not(HasSubstr("Notify"))) << log;
            continue;
        }
        // The summary the terminal showed, in the module's English, under the program's name.
        EXPECT_THAT(run.out, HasSubstr("Finished\nOK 1  Originals deleted 0")) << run.out;
        EXPECT_THAT(log,
                    HasSubstr("Notify \"Kalvo\" 0 \"kalvo\" \"Kalvo\" \"Finished\nOK 1  Originals deleted 0"))
            << log;
    }
}

}  // namespace
}  // namespace kalvo::test
