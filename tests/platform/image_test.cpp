/*
 * Exercises the image class end to end on JPEG files generated for the purpose: loading, scaled
 * decoding, turning, resampling, saving and thumbnails. Tests write a picture into the fixture's
 * temporary folder, load it, change it and then look at the pixels or at the saved file. A red
 * mark in the top-left corner shows which way a picture was turned, and the Exif orientation and
 * date in the recipe show what saving keeps.
 */
#include "platform/image.h"

#include <gtest/gtest.h>

#include <vector>

#include "mkcard/mkcard.h"
#include "support/picture_check.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using mkcard::PictureSpec;
using mkcard::Subsampling;
using test::Corner;

PictureSpec Recipe(int width, int height, Subsampling subsampling = Subsampling::S444) {
    PictureSpec recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.subsampling = subsampling;
    recipe.markTopLeft = true;
    // Orientation 6 differs from the 1 that a saved turn must carry, so a tag copied through
    // unchanged is noticed.
    recipe.exif.orientation = 6;
    recipe.exif.dateTimeOriginal = mkcard::AsciiTag{"2005:02:14 12:00:00"};
    return recipe;
}

// Gives the tests a temporary folder of their own and helpers that write into it and return the
// full path. Writing the same name again within a test replaces the earlier file, which the loops
// over cases rely on.
class ImageTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const PictureSpec& recipe) {
        std::string path = m_dir / name;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so
        // do not compile in a function that returns a string.
        EXPECT_TRUE(mkcard::WriteJpeg(path, recipe));
        return path;
    }
    std::string WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::string path = m_dir / name;
        EXPECT_TRUE(mkcard::WriteBytes(path, bytes));
        return path;
    }
    test::TempDir m_dir;
};

TEST_F(ImageTest, LoadsColourAndGreyAtFullAndEighthScale) {
    struct Case {
        Subsampling subsampling;
        int scale;
        int width, height, bpp;
    } cases[] = {
        {Subsampling::S420, 1, 64, 48, 24},
        {Subsampling::S420, 8, 8, 6, 24},
        {Subsampling::Grey, 1, 64, 48, 8},
        {Subsampling::Grey, 8, 8, 6, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale 1/" << c.scale << " bpp " << c.bpp);
        Image image;
        // The scale has to be set before Load, since it takes effect while decoding: 64 x 48 at
        // 1/8 comes out as 8 x 6. The bit depth follows the file, 8 for grey and 24 for colour.
        image.SetJpegScale(c.scale);
        ASSERT_TRUE(image.Load(Write("p.jpg", Recipe(64, 48, c.subsampling))));
        EXPECT_TRUE(image.IsValid());
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
        EXPECT_EQ(image.GetBpp(), c.bpp);
    }
}

TEST_F(ImageTest, GreyPictureGains24BitsWithTheSameShades) {
    Image image;
    ASSERT_TRUE(image.Load(Write("g.jpg", Recipe(32, 24, Subsampling::Grey))));
    PixelColor before = image.GetPixelColor(5, 7);
    ASSERT_TRUE(image.IncreaseBpp(24));
    EXPECT_EQ(image.GetBpp(), 24);
    EXPECT_EQ(image.GetPixelColor(5, 7), before);
    // Equal red and green confirm that the sampled pixel was a grey shade to begin with.
    EXPECT_EQ(before.red, before.green);
}

TEST_F(ImageTest, DamagedOrForeignFilesLoadAsInvalid) {
    std::vector<uint8_t> good = mkcard::MakeJpeg(Recipe(64, 48));
    // Keeps the 300-byte slice below inside the vector, with bytes left over so that the file
    // really is cut short.
    ASSERT_GT(good.size(), 400u);
    std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 300);
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13};
    std::vector<uint8_t> soiOnly = {0xFF, 0xD8, 0xFF};
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {{"truncated", truncated}, {"header only", headerOnly}, {"png", png}, {"soi only", soiOnly}, {"empty", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = WriteBytes("bad.jpg", c.bytes);
        Image image;
        EXPECT_FALSE(image.Load(path));
        EXPECT_FALSE(image.IsValid());
        // A failed load must leave an object that refuses further work instead of writing out or
        // turning an empty picture.
        EXPECT_FALSE(image.Save(m_dir / "out.jpg"));
        EXPECT_FALSE(image.RotateRight());
    }
    Image missing;
    EXPECT_FALSE(missing.Load(m_dir / "none.jpg"));
}

// GetPixelColor counts rows from the bottom, so the top-left mark is found at a high row number.
TEST_F(ImageTest, QuarterTurnsMoveTheMarkedCornerTheRightWay) {
    std::string path = Write("m.jpg", Recipe(64, 48));
    Image image;
    ASSERT_TRUE(image.Load(path));
    // The file carries orientation 6, yet the mark is still at the top left: Load leaves the
    // pixels as stored and does not apply the tag.
    EXPECT_EQ(test::MarkedCorner(image), Corner::TopLeft);
    // With 48 rows counted from the bottom, row 46 is the second from the top (47 - 46 = 1).
    EXPECT_TRUE(test::IsMarkRed(image.GetPixelColor(1, 46)));
    EXPECT_FALSE(test::IsMarkRed(image.GetPixelColor(1, 1)));

    ASSERT_TRUE(image.RotateRight());
    EXPECT_EQ(image.GetWidth(), 48);
    EXPECT_EQ(image.GetHeight(), 64);
    EXPECT_EQ(test::MarkedCorner(image), Corner::TopRight);

    // Loads the file afresh so that the left turn starts from the unturned picture and does not
    // just undo the right turn.
    Image other;
    ASSERT_TRUE(other.Load(path));
    ASSERT_TRUE(other.RotateLeft());
    EXPECT_EQ(test::MarkedCorner(other), Corner::BottomLeft);
}

TEST_F(ImageTest, SavedTurnKeepsExifWithOrientationOneAndReplacesTheFile) {
    std::string path = Write("t.jpg", Recipe(60, 44));
    Image image;
    ASSERT_TRUE(image.Load(path));
    ASSERT_TRUE(image.RotateRight());
    ASSERT_TRUE(image.Save(path));

    // The pixels are now turned, so the tag must say 1; a viewer that honours a leftover 6 would
    // turn the picture once more.
    EXPECT_EQ(test::OrientationInFile(path), 1);
    EXPECT_EQ(test::ShootingDateInFile(path), "2005:02:14 12:00:00");
    Image reloaded;
    ASSERT_TRUE(reloaded.Load(path));
    EXPECT_EQ(reloaded.GetWidth(), 44);
    EXPECT_EQ(test::MarkedCorner(reloaded), Corner::TopRight);
}

TEST_F(ImageTest, ResizedPictureIsSavedWithoutTheCameraExif) {
    Image image;
    ASSERT_TRUE(image.Load(Write("r.jpg", Recipe(64, 48))));
    ASSERT_TRUE(image.Resample(17, 13));
    EXPECT_EQ(image.GetWidth(), 17);
    EXPECT_EQ(image.GetHeight(), 13);
    ASSERT_TRUE(image.Save(m_dir / "small.jpg"));
    // Exif orientations run from 1 to 8, so 0 means that no tag was found.
    EXPECT_EQ(test::OrientationInFile(m_dir / "small.jpg"), 0);
}

TEST_F(ImageTest, LowerQualityGivesSmallerFiles) {
    PictureSpec recipe = Recipe(128, 96);
    recipe.detail = 80;
    Image image;
    ASSERT_TRUE(image.Load(Write("q.jpg", recipe)));
    image.SetJpegQuality(20);
    ASSERT_TRUE(image.Save(m_dir / "low.jpg"));
    // Reuses the loaded image, so both files come from the same pixels and the quality set last
    // applies to the next Save.
    image.SetJpegQuality(95);
    ASSERT_TRUE(image.Save(m_dir / "high.jpg"));
    // Asks for less than half the size, so that a quality setting with hardly any effect does not
    // pass.
    EXPECT_LT(test::FileBytes(m_dir / "low.jpg").size() * 2, test::FileBytes(m_dir / "high.jpg").size());
}

TEST_F(ImageTest, ReadOnlyFileIsNotReplaced) {
    std::string path = Write("ro.jpg", Recipe(16, 16));
    std::vector<uint8_t> before = test::FileBytes(path);
    ASSERT_TRUE(SetReadOnly(path));
    Image image;
    ASSERT_TRUE(image.Load(path));
    // Turning first means that a save which did get through would change the bytes compared below.
    image.RotateRight();
    EXPECT_FALSE(image.Save(path));
    EXPECT_EQ(test::FileBytes(path), before);
}

// Decoding scales go in eighths, so a 256 x 192 picture grows in steps of 32 x 24. Asking for 33 x
// 24 needs 2/8, which is 64 x 48, and a width of 200 needs 7/8, which is 224 x 168. Both minimums
// must be met. A request of 0 x 0, or one larger than the picture, gives the full size.
TEST_F(ImageTest, DecodeAtLeastPicksTheSmallestCoveringScale) {
    std::string path = Write("s.jpg", Recipe(256, 192));
    struct Case {
        int minWidth, minHeight, width, height;
    } cases[] = {{32, 24, 32, 24}, {33, 24, 64, 48}, {32, 25, 64, 48}, {200, 10, 224, 168}, {0, 0, 256, 192},
                 {1000, 1000, 256, 192}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minWidth << "x" << c.minHeight);
        Image image;
        ASSERT_TRUE(image.LoadHeader(path));
        // After LoadHeader the size is known but there are no pixels yet, so the image does not
        // count as valid until DecodeAtLeast succeeds.
        EXPECT_FALSE(image.IsValid());
        EXPECT_EQ(image.GetWidth(), 256);
        ASSERT_TRUE(image.DecodeAtLeast(c.minWidth, c.minHeight));
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
    }
}

TEST_F(ImageTest, DamagedScanFailsAtDecodeAfterItsHeaderRead) {
    std::vector<uint8_t> good = mkcard::MakeJpeg(Recipe(64, 48));
    // Drops the last third of the file, which leaves the headers whole and the compressed scan
    // incomplete.
    std::string path = WriteBytes("cut.jpg", std::vector<uint8_t>(good.begin(), good.end() - good.size() / 3));
    Image image;
    ASSERT_TRUE(image.LoadHeader(path));
    EXPECT_FALSE(image.DecodeAtLeast(8, 6));
    EXPECT_FALSE(image.IsValid());
}

// The tighter side sets the scale: 200 x 100 in 64 x 16 is limited by its height, 16 / 100, and
// becomes 32 x 16. For 3000 x 2001 the height is 85.4 and becomes 85. A side that would shrink to
// nothing stays at 1, as for 5000 x 1, and a picture that already fits is not enlarged.
TEST(FitInsideTest, ShrinksToTheBoxKeepingTheAspectRatio) {
    struct Case {
        int width, height, boxWidth, boxHeight;
        PixelSize expected;
    } cases[] = {
        {3072, 2304, 128, 128, {128, 96}}, {2304, 3072, 128, 128, {96, 128}}, {40, 30, 128, 128, {40, 30}},
        {128, 128, 128, 128, {128, 128}},  {3000, 2001, 128, 128, {128, 85}}, {5000, 1, 128, 128, {128, 1}},
        {200, 100, 64, 16, {32, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_EQ(FitInside(c.width, c.height, c.boxWidth, c.boxHeight), c.expected);
    }
}

class ThumbnailTest : public ImageTest {};

TEST_F(ThumbnailTest, WidePictureIsCentredBetweenMarginsAboveAndBelow) {
    PictureSpec recipe = Recipe(96, 72);
    recipe.markTopLeft = false;
    Image image;
    ASSERT_TRUE(image.Load(Write("w.jpg", recipe)));
    const PixelColor blue{255, 0, 0, 0};
    ASSERT_TRUE(image.Thumbnail(32, 32, blue));
    ASSERT_EQ(image.GetWidth(), 32);
    ASSERT_EQ(image.GetHeight(), 32);
    // 96 x 72 fits as 32 x 24: four rows of margin at the top and at the bottom.
    for (int x : {0, 15, 31}) {
        for (int y : {0, 3, 28, 31}) EXPECT_EQ(image.GetPixelColor(x, y), blue) << x << "," << y;
        // Rows 4 and 27 are the first and last of the picture, next to margin rows 3 and 28, so a
        // shift by one row is caught. The margins are equal, so counting from the bottom makes no
        // difference.
        for (int y : {4, 16, 27}) EXPECT_NE(image.GetPixelColor(x, y), blue) << x << "," << y;
    }
}

TEST_F(ThumbnailTest, SmallPictureKeepsItsSizeWithMarginsOnAllSides) {
    Image image;
    ASSERT_TRUE(image.Load(Write("s.jpg", Recipe(20, 10, Subsampling::Grey))));
    const PixelColor pad{10, 200, 30, 0};
    ASSERT_TRUE(image.Thumbnail(32, 32, pad));
    // The grey source has 8 bits per pixel, and the thumbnail must have 24 to hold a coloured
    // margin.
    EXPECT_EQ(image.GetBpp(), 24);
    // Left 6, right 6, top 11, bottom 11.
    for (auto [x, y] : {std::pair{5, 16}, {26, 16}, {16, 10}, {16, 21}}) EXPECT_EQ(image.GetPixelColor(x, y), pad);
    // The picture fills columns 6 to 25 and rows 11 to 20; these points lie just inside its four
    // edges, and those above just outside.
    for (auto [x, y] : {std::pair{6, 16}, {25, 16}, {16, 11}, {16, 20}}) EXPECT_NE(image.GetPixelColor(x, y), pad);
}

}  // namespace
}  // namespace kalvo
