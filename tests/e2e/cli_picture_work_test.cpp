// Turning and thumbnailing through kalvo-cli: the jpgrotw copy next to the program and the
// program's own turn both leave upright pictures, and thumbnails follow the width asked for.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "e2e/cli_sandbox.h"
#include "e2e/small_pictures.h"
#include "platform/image.h"
#include "support/picture_check.h"

namespace kalvo::test {
namespace {

using ::testing::HasSubstr;

struct Expected {
    const char* name;  // in the library and among the thumbnails
    int width;
    int height;
    Corner mark;
};

// Sides of whole blocks go through jpgrotw; 60x45 is turned by the program itself.
const SmallPicture kRight{"2006:05:01 10:00:00", 1, 6, 64, 48};
const SmallPicture kLeft{"2006:05:01 10:00:05", 2, 8, 60, 45};
const SmallPicture kUpright{"2006:05:01 10:00:09", 3, 1, 64, 48};
const Expected kPictures[] = {
    {"060501_100000.JPG", 48, 64, Corner::TopRight},
    {"060501_100005.JPG", 45, 60, Corner::BottomLeft},
    {"060501_100009.JPG", 64, 48, Corner::TopLeft},
};

void ExpectUpright(const std::string& path, const Expected& expected) {
    SCOPED_TRACE(path);
    Image image;
    ASSERT_TRUE(image.Load(path));
    EXPECT_EQ(image.GetWidth(), expected.width);
    EXPECT_EQ(image.GetHeight(), expected.height);
    EXPECT_EQ(MarkedCorner(image), expected.mark);
    EXPECT_EQ(OrientationInFile(path), 1) << "viewers must not turn it again";
}

void ExpectThumbnail(const std::string& path, const Expected& picture, int width) {
    SCOPED_TRACE(path);
    Image thumbnail;
    ASSERT_TRUE(thumbnail.LoadHeader(path));
    EXPECT_EQ(thumbnail.GetWidth(), width);
    // Made from the upright picture: a portrait stays a portrait.
    EXPECT_EQ(thumbnail.GetHeight() > thumbnail.GetWidth(), picture.height > picture.width);
}

TEST(CliPictureWork, PortraitsEndUprightAndThumbnailsTakeTheWidth) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        int thumbnailWidth;
    };
    const Case cases[] = {
        {"default width", {}, 128},
        {"width on the command line", {"-thumbnailwidth", "80"}, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CliSandbox box;
        ASSERT_TRUE(WriteSmallPicture(box / "in/R.JPG", kRight));
        ASSERT_TRUE(WriteSmallPicture(box / "in/L.JPG", kLeft));
        ASSERT_TRUE(WriteSmallPicture(box / "in/U.JPG", kUpright));
        std::vector<std::string> arguments{"-autodetect", "off", "-indir", box / "in/", "-outdir", box / "out/",
                                           "-thumbnailoutdir", box / "thumbs/", "-rotatebyexif", "on",
                                           "-makethumbnails", "on"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());

        ChildOutcome run = box.Run(arguments);

        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_THAT(run.out, HasSubstr("正常3個 元ファイル削除0個 サムネイル3個 回転2個 エラー0個"));
        for (const Expected& picture : kPictures) {
            ExpectUpright(box / "out/" + picture.name, picture);
            ExpectThumbnail(box / "thumbs/" + picture.name, picture, c.thumbnailWidth);
        }
    }
}

// Pictures whose EXIF holds an orientation but no date are named by their file time and the
// placeholders, as pictures without EXIF are, and are turned all the same.
TEST(CliPictureWork, PortraitsWithoutAnExifDateAreTurnedToo) {
    CliSandbox box;
    for (auto [name, picture] : {std::pair{"R.JPG", kRight}, {"L.JPG", kLeft}, {"U.JPG", kUpright}}) {
        picture.exifDate = false;
        ASSERT_TRUE(WriteSmallPicture(box / "in/" + name, picture));
    }

    ChildOutcome run = box.Run(
        {"-autodetect", "off", "-indir", box / "in/", "-outdir", box / "out/%k/", "-rotatebyexif", "on"});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("正常3個 元ファイル削除0個 サムネイル0個 回転2個 エラー0個"));
    for (const Expected& picture : kPictures) ExpectUpright(box / "out/_Maker/" + picture.name, picture);
}

}  // namespace
}  // namespace kalvo::test
