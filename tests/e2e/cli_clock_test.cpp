// kalvo-cli with camera clocks put right: a shift, a zone, a camera's own shift stored in Kalvo.ini,
// and the shift --clock-offset works out from a file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/cli_sandbox.h"
#include "engine/naming/jst_time.h"
#include "mkcard/media_files.h"
#include "mkcard/mkcard.h"

namespace kalvo::test {
namespace {

using ::testing::HasSubstr;

// Checks that kalvo-cli names copies by corrected capture times and refuses clock settings it
// cannot read. Each test writes the same card into the sandbox, runs the program there as a child
// process, then compares exit code, output and the files in the out folder. Import adds a case's
// options to a fixed autodetect command and hands it to Run, which sets the child's zone and
// locale. WriteCard has to come before a run that reads the card. Settings stored by one run stay
// in the sandbox for later runs of the same test.
class CliClock : public JstTest {
protected:
    std::string Folder() const { return m_box.CardRoot('E') + "/DCIM/100CANON/"; }

    // A card from a trip to Berlin in winter (UTC+1): a picture whose EXIF names its zone, closed five
    // minutes after it was shot, and a movie whose header holds UTC, on a machine in Japan.
    void WriteCard() const {
        mkcard::PictureSpec picture;
        picture.exif.make = mkcard::Tag("Canon");
        picture.exif.model = mkcard::Tag("Canon EOS R5");
        picture.exif.dateTimeOriginal = mkcard::Tag("2024:02:28 15:30:00");
        picture.exif.offsetTimeOriginal = mkcard::Tag("+01:00");
        // A failed ASSERT here leaves only WriteCard, so the calling test still goes on.
        ASSERT_TRUE(mkcard::WriteJpeg(Folder() + "IMG_0001.JPG", picture, Jst(2024, 2, 28, 15, 35, 0)));
        mkcard::MovieSpec movie;
        movie.headerTime = mkcard::MovieTimeOf("2024:02:28 14:45:00");
        movie.dataBytes = 2000;
        ASSERT_TRUE(mkcard::WriteBytes(Folder() + "MVI_0002.MP4", mkcard::MakeIsoMovie(movie),
                                       Jst(2024, 2, 28, 23, 50, 0)));
    }

    ChildOutcome Import(const std::vector<std::string>& extra) const {
        std::vector<std::string> arguments{"-autodetect", "on", "-mediainfo", "on", "-accept", "JPG,MP4", "-outdir",
                                           m_box / "out/"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return Run(arguments);
    }

    ChildOutcome Run(const std::vector<std::string>& arguments) const {
        // POSIX writes zones with the sign reversed: JST-9 is nine hours ahead of UTC, so the
        // movie's 14:45 UTC header becomes 23:45.
        return m_box.Run(arguments, {"TZ=JST-9", "LANG=C.UTF-8"});
    }

    CliSandbox m_box;
};

// The picture's 15:30 at +01:00 is 14:30 UTC, hence 20:00 in Kolkata (+05:30), while the movie's
// 14:45 UTC gives 20:15 there and 15:45 in the camera's zone. The shift of 08:45 takes 15:30 to
// 00:15 on 29 February.
TEST_F(CliClock, ShiftsAndZonesNameTheCopies) {
    m_box.InstallEnglish();
    const struct {
        const char* what;
        std::vector<std::string> options;
        std::vector<std::string> files;
    } cases[] = {
        {"as written", {}, {"240228_153000.JPG", "240228_234500.MP4"}},
        {"a shift over midnight onto a leap day", {"-timeshift", "+08:45:00"},
         {"240229_001500.JPG", "240229_083000.MP4"}},
        {"the camera's zone", {"-timezone", "camera"}, {"240228_153000.JPG", "240228_154500.MP4"}},
        {"a named zone", {"-timezone", "Asia/Kolkata"}, {"240228_200000.JPG", "240228_201500.MP4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The comparison covers the whole folder, so copies left by the case before would fail it.
        std::filesystem::remove_all(m_box / "out");
        WriteCard();
        const ChildOutcome run = Import(c.options);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(FilesUnder(m_box / "out"), c.files);
    }

    // A camera's own shift, stored once, wins over the general one for that camera's files only.
    const ChildOutcome stored = Run({"-timeshift-for", "Canon Canon EOS R5", "-00:00:10"});
    EXPECT_EQ(stored.exitCode, 0) << stored.err;
    EXPECT_THAT(stored.out, HasSubstr("-00:00:10"));
    std::filesystem::remove_all(m_box / "out");
    WriteCard();
    const ChildOutcome run = Import({"-timeshift", "+00:01:00"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The picture carries the stored make and model and moves back ten seconds to 15:29:50. The
    // movie was written without them and takes the general minute, 23:45 to 23:46. This part
    // follows the loop because the stored shift would change the picture names expected there.
    EXPECT_EQ(FilesUnder(m_box / "out"), (std::vector<std::string>{"240228_152950.JPG", "240228_234600.MP4"}));
}

TEST_F(CliClock, BadClockSettingsAreRefusedAndNothingIsCopied) {
    m_box.InstallEnglish();
    WriteCard();
    const struct {
        std::vector<std::string> options;
        const char* message;
    } cases[] = {
        {{"-timeshift", "1h"}, "Clock shift \"1h\" is not of the form [+|-][D:]HH:MM:SS"},
        {{"-timezone", "Europe/Atlantis"}, "There is no time zone \"Europe/Atlantis\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const ChildOutcome run = Import(c.options);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_THAT(run.err, HasSubstr(c.message));
        EXPECT_TRUE(FilesUnder(m_box / "out").empty());
    }
}

// The shift is target time minus recorded time, by clock digits: 15:35 less 15:30 is five minutes,
// with the picture's +01:00 left out. From 15:30:00 on the 28th back to 15:31:30 on the 27th is a
// day less 90 seconds, -23:58:30.
TEST_F(CliClock, ClockOffsetPrintsTheShiftToPaste) {
    WriteCard();
    const std::string picture = Folder() + "IMG_0001.JPG";
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        int exitCode;
        const char* out;
    } cases[] = {
        {"to the file time", {"--clock-offset", picture}, 0, "+00:05:00\n"},
        {"to a time seen on a clock", {"--clock-offset", picture, "2024-02-27T15:31:30"}, 0, "-23:58:30\n"},
        {"a movie's UTC header to its file time", {"--clock-offset", Folder() + "MVI_0002.MP4"}, 0, "+00:05:00\n"},
        {"a file that is not there", {"--clock-offset", Folder() + "NONE.JPG"}, 1, ""},
        {"a time that does not read", {"--clock-offset", picture, "yesterday"}, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ChildOutcome run = Run(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        // Compared whole, so standard output holds the shift and its newline alone, and stays
        // empty on failure.
        EXPECT_EQ(run.out, c.out);
    }
}

}  // namespace
}  // namespace kalvo::test
