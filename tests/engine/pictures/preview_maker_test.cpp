#include "engine/pictures/preview_maker.h"

#include <gtest/gtest.h>

#include <ostream>

#include "mkcard/mkcard.h"
#include "support/temp_dir.h"

namespace kalvo::test {
namespace {

// Which picture a preview was made from: the embedded thumbnail keeps its size, the copy decoded at
// one eighth is 200 wide (1600 x 1200) or 188 (1500 x 1000). The preview keeps the size it was made
// at: the strip sizes it to itself.
struct PreviewCase {
    const char* name;
    int pictureWidth;
    int pictureHeight;
    PixelSize thumbnail;  // of the thumbnail embedded in the EXIF block; {0, 0}: none
    PictureNeeds needs;
    bool sceneWanted;
    PixelSize strip;      // {0, 0}: none
    PixelSize scene;      // what the scene is handed: it reduces it only when a frame takes it; {0, 0}: none
};
void PrintTo(const PreviewCase& c, std::ostream* out) { *out << c.name; }

class PreviewMakerTest : public ::testing::TestWithParam<PreviewCase> {
protected:
    TempDir m_dir;
};

std::vector<uint8_t> PictureFor(const PreviewCase& c) {
    mkcard::PictureSpec recipe;
    recipe.width = c.pictureWidth;
    recipe.height = c.pictureHeight;
    if (c.thumbnail.width > 0) {
        mkcard::PictureSpec small;
        small.width = c.thumbnail.width;
        small.height = c.thumbnail.height;
        small.exif.layout = mkcard::ExifLayout::None;
        recipe.exif.thumbnail = mkcard::MakeJpeg(small);
    }
    return mkcard::MakeJpeg(recipe);
}

TEST_P(PreviewMakerTest, TakesTheCheapestPictureThatShowsTheSame) {
    const PreviewCase& c = GetParam();
    const std::string path = m_dir / "copy.JPG";
    ASSERT_TRUE(mkcard::WriteBytes(path, PictureFor(c)));

    const PicturePreview preview = PreviewMaker(c.needs).Make(path, Image(), c.sceneWanted);

    EXPECT_TRUE(preview.made);
    EXPECT_EQ(preview.picture, (PixelSize{c.pictureWidth, c.pictureHeight}));
    EXPECT_EQ((PixelSize{preview.strip.GetWidth(), preview.strip.GetHeight()}), c.strip);
    EXPECT_EQ((PixelSize{preview.scene.GetWidth(), preview.scene.GetHeight()}), c.scene);
    if (c.scene.width > 0) {
        EXPECT_NEAR(preview.aspect, static_cast<double>(c.pictureWidth) / c.pictureHeight, 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, PreviewMakerTest,
    ::testing::Values(
        PreviewCase{"ThumbnailAsWideAsAsked", 1600, 1200, {160, 120}, {130, false}, true, {160, 120}, {0, 0}},
        PreviewCase{"WiderThanTheThumbnailAsked", 1600, 1200, {160, 120}, {161, false}, false,
                    {200, 150}, {0, 0}},
        PreviewCase{"NoThumbnail", 1600, 1200, {0, 0}, {130, false}, false, {200, 150}, {0, 0}},
        // A 3:2 picture with a 4:3 thumbnail: the camera put bars into it.
        PreviewCase{"ThumbnailWithBars", 1500, 1000, {160, 120}, {130, false}, false, {188, 125}, {0, 0}},
        PreviewCase{"CameraThumbnailServesTheScene", 1600, 1200, {160, 120}, {130, true}, true,
                    {160, 120}, {160, 120}},
        PreviewCase{"SceneNeedsMoreThanTheThumbnail", 1600, 1200, {120, 90}, {100, true}, true,
                    {200, 150}, {200, 150}},
        PreviewCase{"SceneNotFedThisRun", 1600, 1200, {120, 90}, {100, true}, false, {120, 90}, {0, 0}},
        PreviewCase{"SceneOnly", 1600, 1200, {160, 120}, {0, true}, true, {0, 0}, {160, 120}}),
    [](const ::testing::TestParamInfo<PreviewCase>& info) { return info.param.name; });

TEST(PreviewMakerFailures, AFileThatDoesNotDecodeGivesNoPreviewAndADecodedOneIsKept) {
    TempDir dir;
    const std::string path = dir / "copy.JPG";
    ASSERT_TRUE(mkcard::WriteBytes(path, {0xFF, 0xD8, 0xFF, 0xE0, 0x00}));
    const PreviewMaker maker({130, false});
    EXPECT_FALSE(maker.Make(path, Image(), false).made);

    // The check of a turn decoded the copy already; that picture is shown rather than read again.
    mkcard::PictureSpec recipe;
    recipe.width = 80;
    recipe.height = 64;
    Image decoded;
    const std::vector<uint8_t> jpeg = mkcard::MakeJpeg(recipe);
    ASSERT_TRUE(decoded.LoadFromMemory(jpeg.data(), jpeg.size()));
    const PicturePreview kept = maker.Make(path, decoded, false);
    EXPECT_TRUE(kept.made);
    EXPECT_EQ(kept.strip.GetWidth(), 80);
    EXPECT_EQ(kept.picture, (PixelSize{80, 64}));
}

}  // namespace
}  // namespace kalvo::test
