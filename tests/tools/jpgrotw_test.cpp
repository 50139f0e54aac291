// jpgrotw run as the program runs it: a separate process on a file.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "mkcard/mkcard.h"
#include "support/picture_check.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using test::Corner;

// An exit code of -1 means that the command could not be started or did not end by a normal exit.
struct Outcome {
    int exitCode = -1;
    std::string stderrText;
};

// Runs jpgrotw with `arguments` (already quoted for the shell of this test) and collects its stderr.
Outcome RunJpgrotw(const std::string& arguments) {
    // The order of the redirections matters: stderr is first pointed at the pipe, then stdout
    // alone is dropped. Swapped, both would go to /dev/null and stderrText would stay empty.
    std::string command = std::string("'") + KALVO_BIN_DIR + "/jpgrotw' " + arguments + " 2>&1 >/dev/null";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return outcome;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) outcome.stderrText += buffer;
    // pclose returns a wait status, not an exit code, so the code has to be taken out with the
    // wait macros.
    int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// The path itself must not contain a single quote, which would end the quoting early.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// The corner mark makes a turn visible in the pixels, while orientation 6 and the date show what
// happens to the metadata.
mkcard::PictureSpec Marked(int width, int height) {
    mkcard::PictureSpec recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.markTopLeft = true;
    recipe.exif.orientation = 6;
    recipe.exif.dateTimeOriginal = mkcard::AsciiTag{"2005:02:14 12:00:00"};
    return recipe;
}

// A comment segment right after the EXIF block, to see that segments the tool does not know survive.
std::vector<uint8_t> WithComment(std::vector<uint8_t> jpeg, const std::string& text) {
    SegmentSpan exif = FindExifSegment(jpeg.data(), jpeg.size());
    // The length field counts its own two bytes but not the marker, and is stored high byte first:
    // the 15 characters of "kept by jpgrotw" give 17, written as 0x00 0x11. A text may have at
    // most 65533 bytes.
    size_t length = text.size() + 2;
    std::vector<uint8_t> segment = {0xFF, 0xFE, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
    segment.insert(segment.end(), text.begin(), text.end());
    jpeg.insert(jpeg.begin() + static_cast<std::ptrdiff_t>(exif.offset + exif.size), segment.begin(), segment.end());
    return jpeg;
}

bool Contains(const std::vector<uint8_t>& bytes, const std::string& text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

TEST(JpgrotwTest, QuarterTurnsAreLosslessKeepEverySegmentAndResetTheOrientation) {
    test::TempDir dir;
    // The space in the name shows that the path arrives as one argument.
    const std::string path = dir / "a b.jpg";
    ASSERT_TRUE(mkcard::WriteBytes(path, WithComment(mkcard::MakeJpeg(Marked(64, 48)), "kept by jpgrotw")));
    Image original;
    ASSERT_TRUE(original.Load(path));

    Outcome right = RunJpgrotw("90 " + Quoted(path));
    ASSERT_EQ(right.exitCode, 0) << right.stderrText;
    EXPECT_EQ(right.stderrText, "");
    Image turned;
    ASSERT_TRUE(turned.Load(path));
    EXPECT_EQ(turned.GetWidth(), 48);
    EXPECT_EQ(test::MarkedCorner(turned), Corner::TopRight);
    EXPECT_EQ(test::OrientationInFile(path), 1);
    EXPECT_EQ(test::ShootingDateInFile(path), "2005:02:14 12:00:00");
    EXPECT_TRUE(Contains(test::FileBytes(path), "kept by jpgrotw"));

    // 90 and 270 degrees add up to a full turn, so the result can be compared pixel by pixel with
    // the picture loaded at the start.
    ASSERT_EQ(RunJpgrotw("270 " + Quoted(path)).exitCode, 0);
    Image back;
    ASSERT_TRUE(back.Load(path));
    EXPECT_EQ(back.Pixels(), original.Pixels());  // the DCT blocks were moved, never re-quantised

    // The picture is back in its first position here, so one more turn of 270 degrees takes the
    // mark from the top left to the bottom left.
    ASSERT_EQ(RunJpgrotw("270 " + Quoted(path)).exitCode, 0);
    Image left;
    ASSERT_TRUE(left.Load(path));
    EXPECT_EQ(test::MarkedCorner(left), Corner::BottomLeft);
}

// Segments far larger than the picture's own data (previews, ICC profiles, maker notes) must all reach
// the turned file, however the output buffer is sized from the picture.
TEST(JpgrotwTest, KeepsSegmentsMuchLargerThanThePicture) {
    test::TempDir dir;
    const std::string path = dir / "big.jpg";
    std::vector<uint8_t> jpeg = mkcard::MakeJpeg(Marked(64, 48));
    const std::string filler(60000, 'x');
    // Each segment goes in directly after the EXIF block, so they end up in reverse order, about
    // 1.2 MB in all. The number in each text tells them apart.
    for (int i = 0; i < 20; ++i) jpeg = WithComment(jpeg, "segment " + std::to_string(i) + " " + filler);
    ASSERT_TRUE(mkcard::WriteBytes(path, jpeg));

    Outcome right = RunJpgrotw("90 " + Quoted(path));
    ASSERT_EQ(right.exitCode, 0) << right.stderrText;
    Image turned;
    ASSERT_TRUE(turned.Load(path));
    EXPECT_EQ(test::MarkedCorner(turned), Corner::TopRight);
    EXPECT_EQ(test::OrientationInFile(path), 1);
    std::vector<uint8_t> bytes = test::FileBytes(path);
    // The slack of 4096 bytes lets the recoded picture data change in size, yet is far too small
    // to hide the loss of one 60000-byte segment.
    EXPECT_GT(bytes.size(), jpeg.size() - 4096);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Contains(bytes, "segment " + std::to_string(i) + " " + filler));
    }
}

TEST(JpgrotwTest, RefusesWithOneLineAndLeavesTheFileUntouched) {
    test::TempDir dir;
    std::vector<uint8_t> good = mkcard::MakeJpeg(Marked(64, 48));
    std::vector<uint8_t> notWhole = mkcard::MakeJpeg(Marked(64, 40));  // 40 rows: 2.5 blocks of 4:2:0
    // The first two cases keep a readable header and fail only in the transform, the third fails
    // at the header, and the last is turned down for its arguments with exit code 2.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* angle;
        int exitCode;
        const char* message;
    } cases[] = {
        {"side not whole blocks", notWhole, "90", 1, "while transforming"},
        {"truncated", std::vector<uint8_t>(good.begin(), good.end() - good.size() / 3), "90", 1, "while transforming"},
        {"not a JPEG", {'n', 'o', 't', ' ', 'j', 'p', 'e', 'g'}, "270", 1, "while reading JPEG header"},
        {"bad angle", good, "180", 2, "usage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same name is written anew for each case, so no case depends on what the one before
        // left behind.
        const std::string path = dir / "p.jpg";
        ASSERT_TRUE(mkcard::WriteBytes(path, c.bytes));
        Outcome outcome = RunJpgrotw(std::string(c.angle) + " " + Quoted(path));
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_NE(outcome.stderrText.find(c.message), std::string::npos) << outcome.stderrText;
        // One newline in the whole output means exactly one line of message.
        EXPECT_EQ(std::count(outcome.stderrText.begin(), outcome.stderrText.end(), '\n'), 1);
        EXPECT_EQ(test::FileBytes(path), c.bytes);
    }
    // A file that cannot be opened is a failure of the run, code 1, while a missing argument is a
    // usage error, code 2.
    EXPECT_EQ(RunJpgrotw("90 " + Quoted(dir / "missing.jpg")).exitCode, 1);
    EXPECT_EQ(RunJpgrotw("90").exitCode, 2);
}

}  // namespace
}  // namespace kalvo
