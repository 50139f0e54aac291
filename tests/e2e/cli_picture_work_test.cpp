// Turning and thumbnailing through kalvo-cli: the jpgrotw copy next to the program and the
// program's own turn both leave upright pictures, and thumbnails follow the width asked for.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "e2e/cli_sandbox.h"
#include "e2e/fuse_drive.h"
#include "e2e/small_pictures.h"
#include "platform/files.h"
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

const char* const kCardNames[] = {"R.JPG", "L.JPG", "U.JPG"};

// The three pictures in `card`, by the names of kCardNames.
bool WriteTheThreePictures(const std::string& card) {
    return WriteSmallPicture(card + "/R.JPG", kRight) && WriteSmallPicture(card + "/L.JPG", kLeft) &&
           WriteSmallPicture(card + "/U.JPG", kUpright);
}

// Imports `card` into `library`, turned and with thumbnails beside it, deleting the sources or not
// as `deleteSources` ("on", "off") says.
ChildOutcome ImportTurned(const CliSandbox& box, const std::string& card, const std::string& library,
                          const std::string& deleteSources) {
    return box.Run({"-autodetect", "off", "-indir", card + "/", "-outdir", library + "/out/", "-thumbnailoutdir",
                    library + "/thumbs/", "-rotatebyexif", "on", "-makethumbnails", "on", "-deleteorg",
                    deleteSources});
}

// Pictures protected in the camera are turned and thumbnailed like any other; their copies are
// writable, and the sources stay on the card, protected, although the run deletes sources.
TEST(CliPictureWork, ProtectedPicturesAreTurnedAndStayOnTheCard) {
    CliSandbox box;
    ASSERT_TRUE(WriteTheThreePictures(box / "card"));
    // The attribute a camera gives, which even root's runs honour.
    for (const char* name : kCardNames) ASSERT_EQ(chmod((box / "card/" + name).c_str(), 0444), 0);

    const ChildOutcome run = ImportTurned(box, box / "card", box / "library", "on");

    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_THAT(run.out, HasSubstr("正常3個 元ファイル削除0個 サムネイル3個 回転2個 エラー0個"));
    for (const Expected& picture : kPictures) {
        ExpectUpright(box / "library/out/" + picture.name, picture);
        EXPECT_FALSE(IsReadOnly(box / "library/out/" + picture.name)) << picture.name;
        ExpectThumbnail(box / "library/thumbs/" + picture.name, picture, 128);
    }
    for (const char* name : kCardNames) EXPECT_TRUE(IsReadOnly(box / "card/" + name)) << name;
}

// A library on a drive that keeps no permissions (FAT through FUSE, where every change of them fails):
// the copies, their turns and their thumbnails are made without them.
TEST(CliPictureWork, LibraryOnADriveWithoutPermissionsTakesEveryPicture) {
    const std::string unavailable = FuseDrive::Unavailable(FuseFileSystem::Fat);
    if (!unavailable.empty()) GTEST_SKIP() << "no FAT drive through FUSE here: " << unavailable;
    FuseDrive drive(FuseFileSystem::Fat);
    ASSERT_TRUE(drive.Mounted()) << drive.Problem();
    CliSandbox box;
    ASSERT_TRUE(WriteTheThreePictures(box / "card"));

    const ChildOutcome run = ImportTurned(box, box / "card", drive.MountPoint(), "off");

    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_THAT(run.out, HasSubstr("正常3個 元ファイル削除0個 サムネイル3個 回転2個 エラー0個"));
    for (const Expected& picture : kPictures) {
        ExpectUpright(drive.MountPoint() + "/out/" + picture.name, picture);
        ExpectThumbnail(drive.MountPoint() + "/thumbs/" + picture.name, picture, 128);
    }
}

}  // namespace
}  // namespace kalvo::test
