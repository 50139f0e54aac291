/*
 * Checks thumbnail making from the size plan to the finished file. Two plain tests cover the pure
 * functions for the plan and the margin colour. The others use a fixture that makes a JPEG in a
 * temporary folder and hands it to PrepareThumbnail or WriteThumbnail; what the latter wrote is
 * loaded back, so sizes and colours are judged on what reached the disk. Failures are judged by
 * the result, the reason text and what the folder then holds.
 */
#include "engine/pictures/thumbnail_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/pictures/picture_turner.h"
#include "engine/pictures/preview_maker.h"
#include "mkcard/mkcard.h"
#include "platform/files.h"
#include "support/picture_check.h"
#include "support/scripted_file_faults.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using test::Corner;

constexpr int64_t kFileTime = 1108382400;  // 2005-02-14 12:00:00 UTC

// The method is a plain int, cast here, so that the cases can also pass values with no rule of
// their own, such as 7, -1 and 9.
ImportSettings Rule(int method, int width, int height, int32_t pad = 0) {
    ImportSettings settings;
    settings.thumb_method = static_cast<ThumbMethod>(method);
    settings.thumbwidth = width;
    settings.thumbheight = height;
    settings.thumbpad = pad;
    return settings;
}

// Sides are truncated: 3072 * 128 / 2304 is 170.67 and gives 170. The fixed rules ignore the other
// side's setting, so 64 x 48 at width 128 becomes 96 high although the height is set to 50. In the
// box the plan's size is the whole thumbnail, 128 x 128, and the picture's size the part it fills,
// 128 x 96. At width 16, 5000 x 100 would be 0.32 rows high, which gives the empty plan.
TEST(PlanThumbnailTest, SizeRules) {
    struct Case {
        const char* name;
        int method, thumbWidth, thumbHeight, width, height;
        ThumbnailPlan expected;
    } cases[] = {
        {"fixed width, portrait", 0, 128, 128, 2304, 3072, {ThumbnailSizing::FixedWidth, 128, 170, 128, 170}},
        {"fixed width enlarges", 0, 128, 50, 64, 48, {ThumbnailSizing::FixedWidth, 128, 96, 128, 96}},
        {"fixed height", 1, 99, 128, 3072, 2304, {ThumbnailSizing::FixedHeight, 170, 128, 170, 128}},
        {"box", 2, 128, 128, 3072, 2304, {ThumbnailSizing::Box, 128, 128, 128, 96}},
        {"box never enlarges", 2, 128, 128, 40, 30, {ThumbnailSizing::Box, 128, 128, 40, 30}},
        {"other value keeps the size", 7, 128, 128, 3000, 2001, {ThumbnailSizing::Keep, 3000, 2001, 3000, 2001}},
        {"negative value keeps the size", -1, 128, 128, 64, 48, {ThumbnailSizing::Keep, 64, 48, 64, 48}},
        {"no width from the settings", 0, 0, 128, 64, 48, {}},
        {"side truncated to nothing", 0, 16, 128, 5000, 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThumbnailPlan plan = PlanThumbnail(Rule(c.method, c.thumbWidth, c.thumbHeight), c.width, c.height);
        EXPECT_EQ(plan.width, c.expected.width);
        EXPECT_EQ(plan.height, c.expected.height);
        EXPECT_EQ(plan.pictureWidth, c.expected.pictureWidth);
        EXPECT_EQ(plan.pictureHeight, c.expected.pictureHeight);
        // A zero width marks the empty plan, which means no thumbnail, so its sizing carries no
        // meaning and is not compared.
        if (c.expected.width != 0) {
            EXPECT_EQ(plan.sizing, c.expected.sizing);
        }
    }
}

TEST(MarginColorTest, WindowsColourValueIsBlueGreenRed) {
    EXPECT_EQ(MarginColorOf(0x00FF0000), (PixelColor{255, 0, 0, 0}));
    // Three different bytes show up any swap: 0x12 is blue, 0x34 green and 0x56 red. The first
    // line alone could not tell green from red.
    EXPECT_EQ(MarginColorOf(0x00123456), (PixelColor{0x12, 0x34, 0x56, 0}));
}

// Returns at once from any wait WriteThumbnail asks for, so the tests spend no real time on it.
const Sleeper kNoWait = [](std::chrono::milliseconds) {};

class ThumbnailWriterTest : public ::testing::Test {
protected:
    // The marked corner lets a test see how the picture was turned. A failed write is noted with
    // EXPECT_TRUE, as the ASSERT macros cannot be used in a function that returns a value, so the
    // path comes back even then.
    std::string Picture(const std::string& name, int width, int height, int orientation = 1,
                        mkcard::Subsampling subsampling = mkcard::Subsampling::S420) {
        mkcard::PictureSpec recipe;
        recipe.width = width;
        recipe.height = height;
        recipe.subsampling = subsampling;
        recipe.markTopLeft = true;
        recipe.exif.orientation = orientation;
        std::string path = m_dir / name;
        EXPECT_TRUE(mkcard::WriteJpeg(path, recipe));
        return path;
    }
    // The names in the test folder, sorted: shows that no temporary file was left behind.
    std::vector<std::string> ListedNames() const {
        std::vector<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(m_dir.Path()))
            names.push_back(item.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    Image Written(const std::string& path) {
        Image image;
        EXPECT_TRUE(image.Load(path));
        return image;
    }
    test::TempDir m_dir;
    std::string m_reason;
};

// JPEG is lossy, so a margin pixel need not come back as exactly 255, 0, 0; the limits leave room
// for that.
bool IsBlue(PixelColor c) { return c.blue > 200 && c.red < 50 && c.green < 50; }

TEST_F(ThumbnailWriterTest, BoxRuleCentresAFullSizePictureBetweenMarginsInThePadColour) {
    std::string thumb = m_dir / "thumbs/t.jpg";
    ASSERT_TRUE(CreateFolder(m_dir / "thumbs"));
    ASSERT_EQ(WriteThumbnail(Picture("p.jpg", 3072, 2304), thumb, kFileTime, Rule(2, 128, 128, 0x00FF0000), ClaimMode::Replace, kNoWait, m_reason), ThumbnailResult::Written);
    Image image = Written(thumb);
    ASSERT_EQ(image.GetWidth(), 128);
    ASSERT_EQ(image.GetHeight(), 128);
    // 128 x 96 in the middle, 16 rows above and below (JPEG blurs the boundary by a pixel or two).
    for (int x : {2, 64, 125}) {
        // The picture fills rows 16 to 111. Rows 13 and 19 test its upper edge, 108 and 114 the
        // lower one, each far enough away to miss the blur.
        for (int y : {1, 13, 114, 126}) EXPECT_TRUE(IsBlue(image.GetPixelColor(x, y))) << x << "," << y;
        for (int y : {19, 64, 108}) EXPECT_FALSE(IsBlue(image.GetPixelColor(x, y))) << x << "," << y;
    }
    FileStatus status;
    ASSERT_TRUE(GetFileStatus(thumb, status));
    EXPECT_EQ(status.writeTime, kFileTime);
}

TEST_F(ThumbnailWriterTest, ADecodeAtOneEighthIsHandedOnForThePreviews) {
    // 3072 wide: one eighth (384) covers 128, so the thumbnail is made from that decode.
    const std::string large = Picture("large.jpg", 3072, 2304);
    Image eighth;
    ASSERT_EQ(PrepareThumbnail(large, large, eighth, Rule(0, 128, 128)).result, ThumbnailResult::Written);
    const Image decoded = DecodeAtOneEighth(large);
    ASSERT_TRUE(eighth.IsValid());
    EXPECT_EQ(eighth.GetWidth(), 384);
    // Equal pixels, not just an equal size, show that previews can use this decode in place of one
    // of their own.
    EXPECT_EQ(eighth.Pixels(), decoded.Pixels());

    // 640 wide: one eighth (80) is too small, the thumbnail's decode is larger and not handed on.
    const std::string small = Picture("small.jpg", 640, 480);
    Image none;
    ASSERT_EQ(PrepareThumbnail(small, small, none, Rule(0, 128, 128)).result, ThumbnailResult::Written);
    EXPECT_FALSE(none.IsValid());
}

TEST_F(ThumbnailWriterTest, SmallPictureInTheBoxGetsMarginsOnAllSides) {
    std::string thumb = m_dir / "t.jpg";
    ASSERT_EQ(WriteThumbnail(Picture("p.jpg", 40, 30), thumb, kFileTime, Rule(2, 128, 128, 0x00FF0000), ClaimMode::Replace, kNoWait, m_reason), ThumbnailResult::Written);
    Image image = Written(thumb);
    ASSERT_EQ(image.GetWidth(), 128);
    // 40 x 30 centred in 128 x 128 fills columns 44 to 83 and rows 49 to 78, so these four points
    // lie just outside it, one on each side.
    for (auto [x, y] : {std::pair{40, 64}, {88, 64}, {64, 43}, {64, 85}}) EXPECT_TRUE(IsBlue(image.GetPixelColor(x, y)));
    EXPECT_FALSE(IsBlue(image.GetPixelColor(64, 64)));
}

TEST_F(ThumbnailWriterTest, TurnedPortraitGivesAnUprightThumbnailOfTheFixedWidth) {
    std::string picture = Picture("p.jpg", 3072, 2304, 6);
    // Orientation 6 asks for a quarter turn clockwise, done here on the file itself. Unturned,
    // 3072 x 2304 would give 128 x 96, not 128 x 170. The turn carries the mark from the top left
    // to the top right, which also tells it from a turn the other way.
    ASSERT_EQ(PictureTurner(std::string(KALVO_BIN_DIR) + "/jpgrotw").Turn(6, picture, ImportSettings{}, m_reason),
              TurnOutcome::TurnedByCommand);
    std::string thumb = m_dir / "t.jpg";
    ASSERT_EQ(WriteThumbnail(picture, thumb, kFileTime, Rule(0, 128, 128), ClaimMode::Replace, kNoWait, m_reason), ThumbnailResult::Written);
    Image image = Written(thumb);
    EXPECT_EQ(image.GetWidth(), 128);
    EXPECT_EQ(image.GetHeight(), 170);
    EXPECT_EQ(test::MarkedCorner(image), Corner::TopRight);
}

TEST_F(ThumbnailWriterTest, GreyPictureGivesAColourThumbnail) {
    std::string thumb = m_dir / "t.jpg";
    ASSERT_EQ(WriteThumbnail(Picture("g.jpg", 64, 48, 1, mkcard::Subsampling::Grey), thumb, kFileTime,
                               Rule(1, 128, 24), ClaimMode::Replace, kNoWait, m_reason), ThumbnailResult::Written);
    Image image = Written(thumb);
    EXPECT_EQ(image.GetBpp(), 24);
    EXPECT_EQ(image.GetWidth(), 32);
    EXPECT_EQ(image.GetHeight(), 24);
}

TEST_F(ThumbnailWriterTest, ThumbnailQualityComesFromItsOwnSetting) {
    std::string picture = Picture("p.jpg", 200, 150);
    ImportSettings settings = Rule(9, 0, 0);
    settings.m_jpeg_q = JpegQuality(10);  // the turning quality plays no part here
    settings.m_thumb_jpeg_q = JpegQuality(95);
    ASSERT_EQ(WriteThumbnail(picture, m_dir / "high.jpg", kFileTime, settings, ClaimMode::Replace, kNoWait, m_reason), ThumbnailResult::Written);
    settings.m_thumb_jpeg_q = JpegQuality(15);
    ASSERT_EQ(WriteThumbnail(picture, m_dir / "low.jpg", kFileTime, settings, ClaimMode::Replace, kNoWait, m_reason), ThumbnailResult::Written);
    EXPECT_EQ(Written(m_dir / "low.jpg").GetWidth(), 200);
    // Method 9 keeps both files at 200 x 150, so only the quality sets them apart. Had the turning
    // quality been used, the same 10 would have applied to both and their sizes would be equal.
    EXPECT_LT(test::FileBytes(m_dir / "low.jpg").size() * 2, test::FileBytes(m_dir / "high.jpg").size());
}

TEST_F(ThumbnailWriterTest, NoThumbnailAndNoCountWhenThePictureOrTheTargetFails) {
    std::vector<uint8_t> good = mkcard::MakeJpeg(mkcard::PictureSpec{});
    std::string damaged = m_dir / "damaged.jpg";
    ASSERT_TRUE(mkcard::WriteBytes(damaged, std::vector<uint8_t>(good.begin(), good.end() - good.size() / 3)));
    EXPECT_EQ(WriteThumbnail(damaged, m_dir / "t1.jpg", kFileTime, Rule(0, 128, 128), ClaimMode::Replace, kNoWait, m_reason),
              ThumbnailResult::Failed);
    EXPECT_NE(m_reason.find("damaged.jpg"), std::string::npos) << m_reason;
    EXPECT_FALSE(PathExists(m_dir / "t1.jpg"));

    std::string picture = Picture("p.jpg", 64, 48);
    m_reason.clear();
    EXPECT_EQ(WriteThumbnail(picture, m_dir / "missing/folder/t2.jpg", kFileTime, Rule(0, 128, 128),
                             ClaimMode::Replace, kNoWait, m_reason),
              ThumbnailResult::Failed);
    EXPECT_NE(m_reason.find("No such file or directory"), std::string::npos) << m_reason;
    // Width 0 under the fixed width rule gives the empty plan. That is a choice of the settings
    // and not a failure, hence a result of its own.
    EXPECT_EQ(WriteThumbnail(picture, m_dir / "t3.jpg", kFileTime, Rule(0, 0, 128), ClaimMode::Replace, kNoWait, m_reason),
              ThumbnailResult::NotWanted);
    EXPECT_FALSE(PathExists(m_dir / "t3.jpg"));
}

// A thumbnail whose file time cannot be set is there all the same; the reason says what is missing.
TEST_F(ThumbnailWriterTest, FileTimeThatCannotBeSetIsWrittenWithItsReason) {
    const std::string picture = Picture("p.jpg", 64, 48);
    const std::string thumb = m_dir / "t.jpg";
    test::ScriptedFileFaults faults;
    // The faults hit only this thumbnail's path and are used up by the first call: the second runs
    // with the same script still in place and is expected to leave no reason.
    faults.Fail(FileOperation::StatusWrite, 3, EPERM, thumb);
    EXPECT_EQ(
        WriteThumbnail(picture, thumb, kFileTime, Rule(0, 32, 32), ClaimMode::Replace, kNoWait, m_reason),
        ThumbnailResult::Written);
    EXPECT_EQ(m_reason, "while setting the file time of " + thumb + ": Operation not permitted");
    EXPECT_TRUE(Written(thumb).IsValid());

    // A stale reason never survives a thumbnail written whole.
    EXPECT_EQ(
        WriteThumbnail(picture, thumb, kFileTime, Rule(0, 32, 32), ClaimMode::Replace, kNoWait, m_reason),
        ThumbnailResult::Written);
    EXPECT_EQ(m_reason, "");
}

TEST_F(ThumbnailWriterTest, NoReplaceLeavesWhatIsUnderTheNameAlone) {
    std::string picture = Picture("p.jpg", 64, 48);
    // The link's target does not exist, so a check that follows links would take the name for
    // free; NoReplace has to go by the name itself.
    ASSERT_TRUE(symlink("nowhere", (m_dir / "dangling.jpg").c_str()) == 0);
    ASSERT_TRUE(mkcard::WriteBytes(m_dir / "taken.jpg", {'o', 'l', 'd'}));
    for (const char* name : {"dangling.jpg", "taken.jpg"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(WriteThumbnail(picture, m_dir / name, kFileTime, Rule(0, 16, 16), ClaimMode::NoReplace, kNoWait, m_reason),
                  ThumbnailResult::NameTaken);
    }
    EXPECT_EQ(test::FileBytes(m_dir / "taken.jpg"), (std::vector<uint8_t>{'o', 'l', 'd'}));
    // Besides a left-over temporary file, this would show a file called nowhere, made by writing
    // through the link.
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"dangling.jpg", "p.jpg", "taken.jpg"}));
}

}  // namespace
}  // namespace kalvo
