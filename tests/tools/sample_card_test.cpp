/*
 * Writes whole cards into a temporary folder and checks what is on them. For the sample card, a
 * walk over the tree hands each JPEG to SurveyJpeg, which adds its findings to one CardSurvey, and
 * the test then compares the totals. The bulk card is checked file by file for size and EXIF, with
 * orientations and times gathered for a check at the end.
 */
#include "mkcard/mkcard.h"
#include "support/temp_dir.h"
#include "tools/exif_probe.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>

namespace kalvo::mkcard {
namespace {

namespace fs = std::filesystem;
using test::ExifProbe;

std::vector<uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

struct Size {
    int width = 0, height = 0;
};

// Parses only the header, without decoding pixels. A size of 0x0 means that the header could not
// be read.
Size JpegSize(const std::vector<uint8_t>& jpeg) {
    struct Destroy {
        void operator()(void* handle) const { tjDestroy(handle); }
    };
    std::unique_ptr<void, Destroy> handle(tjInitDecompress());
    Size size;
    int subsampling = 0, colourspace = 0;
    if (!handle || tjDecompressHeader3(handle.get(), jpeg.data(), jpeg.size(), &size.width, &size.height,
                                       &subsampling, &colourspace) != 0) {
        return {};
    }
    return size;
}

// What a walk over a card found, per kind of thing the card is meant to hold.
struct CardSurvey {
    // Each file adds to several of these counts, so they overlap: a preview is also a JPEG, and
    // may lack EXIF as well.
    int files = 0, jpegs = 0, movs = 0, avis = 0, previews = 0, withoutExif = 0, jfifThenExif = 0;
    std::set<std::string> makes;
    std::set<int> orientations;
    std::set<ExifByteOrder> orders;
    // With the folder in the key, shots of the same second in different folders do not count as
    // shared.
    std::map<std::string, int> shotsPerSecond;  // folder + DateTimeOriginal
    // Both flags start out true and one bad picture turns them false for good, so they also stay
    // true when nothing was found; the test therefore asks for at least one preview.
    bool previewsSmall = true;
    bool allDecode = true;
};

void SurveyJpeg(const fs::path& path, CardSurvey& survey) {
    const std::vector<uint8_t> jpeg = ReadFile(path);
    const Size size = JpegSize(jpeg);
    survey.allDecode = survey.allDecode && size.width > 0;
    const bool preview = path.parent_path().filename() == "PREVIEW";
    survey.previews += preview;
    if (preview) survey.previewsSmall = survey.previewsSmall && size.width <= 320 && size.height <= 240;
    const ExifProbe probe(jpeg);
    // A picture without EXIF must not reach the lines below, where its missing orientation would
    // be added to the set as -1.
    if (!probe.Found()) {
        ++survey.withoutExif;
        return;
    }
    // Byte 3 is the code of the first marker after the start of the image. 0xE0 there, with EXIF
    // found, means that a JFIF segment comes before the EXIF block.
    survey.jfifThenExif += jpeg.size() > 3 && jpeg[3] == 0xE0;
    survey.orders.insert(probe.Order());
    if (auto make = probe.Tag(EXIF_IFD_0, EXIF_TAG_MAKE)) survey.makes.insert(make->text);
    survey.orientations.insert(probe.Short(EXIF_IFD_0, EXIF_TAG_ORIENTATION));
    const auto original = probe.Tag(EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL);
    // Previews are left out so that two of them with the same time cannot pass for a burst of
    // shots.
    if (original && !preview) ++survey.shotsPerSecond[path.parent_path().string() + original->text];
}

CardSurvey Survey(const std::string& root) {
    CardSurvey survey;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        ++survey.files;
        // The extensions are compared with their case, so a ".jpg" counts as a file but not as a
        // JPEG.
        const std::string ext = entry.path().extension().string();
        survey.movs += ext == ".MOV";
        survey.avis += ext == ".AVI";
        if (ext != ".JPG") continue;
        ++survey.jpegs;
        SurveyJpeg(entry.path(), survey);
    }
    return survey;
}

TEST(MkcardSampleCard, HoldsEveryKindOfFileTheImportMustHandle) {
    test::TempDir dir;
    ASSERT_TRUE(WriteSampleCard(dir / "E"));
    ASSERT_TRUE(fs::is_directory(dir / "E/DCIM/100CANON"));
    const CardSurvey survey = Survey(dir / "E/DCIM");

    EXPECT_GE(survey.files, 20);
    EXPECT_LE(survey.files, 40);
    // Fails as soon as the card holds a file of some other kind.
    EXPECT_EQ(survey.files, survey.jpegs + survey.movs + survey.avis);
    EXPECT_EQ(survey.movs, 1);
    EXPECT_EQ(survey.avis, 1);
    EXPECT_TRUE(survey.allDecode);
    EXPECT_GE(survey.previews, 1);
    EXPECT_TRUE(survey.previewsSmall);
    EXPECT_GE(survey.makes.size(), 3u);
    EXPECT_TRUE(survey.orientations.count(6));
    EXPECT_TRUE(survey.orientations.count(8));
    EXPECT_EQ(survey.orders.size(), 2u);
    EXPECT_GE(survey.withoutExif, 1);
    EXPECT_GE(survey.jfifThenExif, 1);
    int sharedSeconds = 0;
    // Counts seconds with exactly two shots; one with three would not be counted.
    for (const auto& [second, shots] : survey.shotsPerSecond) sharedSeconds += shots == 2;
    EXPECT_EQ(sharedSeconds, 1);
}

TEST(MkcardBulkCard, WritesCountPicturesNearTheAskedSizeWithPlausibleExif) {
    test::TempDir dir;
    constexpr uint64_t kBytes = 150000;
    ASSERT_TRUE(WriteBulkCard(dir.Path(), 6, kBytes));
    int files = 0;
    std::map<int, int> orientations;
    std::set<std::string> seconds;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir / "DCIM")) {
        if (!entry.is_regular_file()) continue;
        SCOPED_TRACE(entry.path().string());
        ++files;
        // The size may be off by a fifth either way, so between 120000 and 180000 bytes.
        EXPECT_GT(entry.file_size(), kBytes * 8 / 10);
        EXPECT_LT(entry.file_size(), kBytes * 12 / 10);
        const std::vector<uint8_t> jpeg = ReadFile(entry.path());
        EXPECT_GT(JpegSize(jpeg).width, 0);
        const ExifProbe probe(jpeg);
        EXPECT_TRUE(probe.Tag(EXIF_IFD_0, EXIF_TAG_MAKE));
        EXPECT_TRUE(probe.Tag(EXIF_IFD_0, EXIF_TAG_MODEL));
        // A picture without the tag is counted under -1, which makes the comparison at the end
        // fail.
        ++orientations[probe.Short(EXIF_IFD_0, EXIF_TAG_ORIENTATION)];
        if (auto original = probe.Tag(EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL)) seconds.insert(original->text);
    }
    EXPECT_EQ(files, 6);
    // Six different times for six files: no two pictures share a second.
    EXPECT_EQ(seconds.size(), 6u);
    // A third portrait, turned either way, as on a camera's card.
    EXPECT_EQ(orientations, (std::map<int, int>{{1, 4}, {6, 1}, {8, 1}}));
}

}  // namespace
}  // namespace kalvo::mkcard
