/*
 * Runs PictureTurner on generated JPEGs and checks both the outcome it reports and the file it
 * leaves behind. A turn is done either by the external jpgrotw command or by the kit, which
 * decodes and encodes again; the size of the picture decides which one a test gets. Turned files
 * are loaded again to see where a marked corner ended up, and files that could not be turned are
 * compared byte for byte with what was written.
 */
#include "engine/pictures/picture_turner.h"

#include <gtest/gtest.h>

#include "mkcard/mkcard.h"
#include "support/picture_check.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using mkcard::Subsampling;
using test::Corner;

const std::string kJpgrotw = std::string(KALVO_BIN_DIR) + "/jpgrotw";
const char* kShot = "2005:02:14 12:00:00";

// The mark sits at the top left of the picture as stored, so the corner where it is found later
// tells which way the picture was turned. The shooting date is there to show that the metadata
// outlives the turn.
mkcard::PictureSpec Marked(int width, int height, int orientation, Subsampling subsampling = Subsampling::S420) {
    mkcard::PictureSpec recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.subsampling = subsampling;
    recipe.markTopLeft = true;
    recipe.exif.orientation = orientation;
    recipe.exif.dateTimeOriginal = mkcard::AsciiTag{kShot};
    return recipe;
}

class PictureTurnerTest : public ::testing::Test {
protected:
    // A folder name with quotes, spaces and shell syntax: the command gets the path as one argument.
    std::string PathFor(const std::string& name) { return m_dir / ("it's \"my\" $(pictures)/" + name); }
    test::TempDir m_dir;
    ImportSettings m_settings;
};

TEST_F(PictureTurnerTest, TurnsUprightByCommandOrKitAndCountsEachTurn) {
    struct Case {
        const char* name;
        int width, height, orientation;
        std::string command;
        TurnOutcome outcome;
        Corner corner;
    } cases[] = {
        {"right by command", 64, 48, 6, kJpgrotw, TurnOutcome::TurnedByCommand, Corner::TopRight},
        {"left by command", 64, 48, 8, kJpgrotw, TurnOutcome::TurnedByCommand, Corner::BottomLeft},
        {"right by kit", 60, 45, 6, kJpgrotw, TurnOutcome::TurnedByKit, Corner::TopRight},
        {"left by kit", 60, 45, 8, kJpgrotw, TurnOutcome::TurnedByKit, Corner::BottomLeft},
        // Multiples of 8 but not of the 16-pixel 4:2:0 block on the side the turn needs whole:
        // jpgrotw refuses, the kit turns it.
        {"right refused by command", 64, 40, 6, kJpgrotw, TurnOutcome::TurnedByKit, Corner::TopRight},
        {"left refused by command", 40, 64, 8, kJpgrotw, TurnOutcome::TurnedByKit, Corner::BottomLeft},
        {"kit needs no command", 60, 45, 6, m_dir / "none", TurnOutcome::TurnedByKit, Corner::TopRight},
    };
    // For example, 64 x 48 with orientation 6 is made of whole 16-pixel blocks, so the command
    // takes it: the result is 48 x 64 with the mark moved from top left to top right. At 60 x 45
    // the blocks are not whole and the kit does the same turn.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = PathFor("p.jpg");
        ASSERT_TRUE(mkcard::WriteJpeg(path, Marked(c.width, c.height, c.orientation)));
        std::string reason;
        EXPECT_EQ(PictureTurner(c.command).Turn(c.orientation, path, m_settings, reason), c.outcome);
        Image turned;
        ASSERT_TRUE(turned.Load(path));
        EXPECT_EQ(turned.GetWidth(), c.height);
        EXPECT_EQ(turned.GetHeight(), c.width);
        EXPECT_EQ(test::MarkedCorner(turned), c.corner);
        // The tag has to be reset along with the pixels: a value of 6 left behind would make a
        // viewer that honours it turn the upright picture once more.
        EXPECT_EQ(test::OrientationInFile(path), 1);
        EXPECT_EQ(test::ShootingDateInFile(path), kShot);
    }
}

TEST_F(PictureTurnerTest, FullSizePictureIsTurnedByTheCommand) {
    std::string path = PathFor("big.jpg");
    // Both sides are multiples of 16 (192 and 144 blocks), so the command has no partial block to
    // refuse.
    ASSERT_TRUE(mkcard::WriteJpeg(path, Marked(3072, 2304, 6)));
    std::string reason;
    EXPECT_EQ(PictureTurner(kJpgrotw).Turn(6, path, m_settings, reason), TurnOutcome::TurnedByCommand);
    Image turned;
    // Decoding at one eighth is enough to find the mark, and turns the expected width of 2304 into
    // 288.
    turned.SetJpegScale(8);
    ASSERT_TRUE(turned.Load(path));
    EXPECT_EQ(turned.GetWidth(), 2304 / 8);
    EXPECT_EQ(test::MarkedCorner(turned), Corner::TopRight);
}

TEST_F(PictureTurnerTest, LeavesPicturesAloneAndSaysWhyWhenNothingCanBeDone) {
    std::vector<uint8_t> good = mkcard::MakeJpeg(Marked(64, 48, 6));
    // Cuts off the last third: the start of the file stays as it was, but picture data is missing.
    std::vector<uint8_t> truncated(good.begin(), good.end() - good.size() / 3);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // Handed to Turn as it stands here, whatever the file says: the good picture is tagged 6,
        // yet with 3 or 0 passed in it must be left alone.
        int orientation;
        std::string command;
        TurnOutcome outcome;
    } cases[] = {
        {"upside down is not turned", good, 3, kJpgrotw, TurnOutcome::NotNeeded},
        {"unknown orientation", good, 0, kJpgrotw, TurnOutcome::NotNeeded},
        {"command missing", good, 6, m_dir / "no-jpgrotw", TurnOutcome::CommandMissing},
        {"damaged picture", truncated, 6, kJpgrotw, TurnOutcome::Unreadable},
        {"not a JPEG", {'G', 'I', 'F', '8', '9', 'a'}, 8, kJpgrotw, TurnOutcome::Unreadable},
    };
    // The missing command is tried at 64 x 48, a size the command could turn. That has to be
    // reported and not passed on to the kit, unlike 60 x 45, which the kit turns without any
    // command.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = PathFor("p.jpg");
        ASSERT_TRUE(mkcard::WriteBytes(path, c.bytes));
        std::string reason;
        EXPECT_EQ(PictureTurner(c.command).Turn(c.orientation, path, m_settings, reason), c.outcome);
        // A reason is given exactly when a turn was wanted and failed; a picture that needs no
        // turn leaves the text empty.
        EXPECT_EQ(reason.empty(), c.outcome == TurnOutcome::NotNeeded) << reason;
        EXPECT_EQ(test::FileBytes(path), c.bytes);
    }
}

TEST_F(PictureTurnerTest, KitTurnIsEncodedWithTheConfiguredQuality) {
    size_t sizes[2] = {};
    int qualities[2] = {15, 95};
    for (int i = 0; i < 2; ++i) {
        // Neither 120 nor 90 is a multiple of 16, which brings the kit in; the quality setting can
        // only show where the picture is encoded again.
        mkcard::PictureSpec recipe = Marked(120, 90, 8);
        recipe.detail = 80;
        std::string path = m_dir / ("q" + std::to_string(i) + ".jpg");
        ASSERT_TRUE(mkcard::WriteJpeg(path, recipe));
        m_settings.m_jpeg_q = JpegQuality(qualities[i]);
        std::string reason;
        ASSERT_EQ(PictureTurner(kJpgrotw).Turn(8, path, m_settings, reason), TurnOutcome::TurnedByKit);
        sizes[i] = test::FileBytes(path).size();
    }
    // The two pictures differ in nothing but the quality, so the one made at 95 must take more
    // than twice the bytes of the one made at 15.
    EXPECT_LT(sizes[0] * 2, sizes[1]);
}

TEST_F(PictureTurnerTest, WorkerStepUsesTheJpgrotwBesideTheProgram) {
    std::string path = PathFor("w.jpg");
    ASSERT_TRUE(mkcard::WriteJpeg(path, Marked(64, 48, 6)));
    std::string reason;
    // A size that fits the command makes this outcome depend on the default path: if no program
    // were found there, the result would be CommandMissing.
    EXPECT_EQ(PictureTurner(DefaultTurnCommand()).Turn(6, path, m_settings, reason), TurnOutcome::TurnedByCommand);
}

}  // namespace
}  // namespace kalvo
