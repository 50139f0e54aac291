#include "engine/naming/heif_reader.h"

#include <gtest/gtest.h>

#include "engine/naming/jst_time.h"
#include "engine/naming/media_read.h"
#include "mkcard/media_files.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using mkcard::ByteOrder;
using mkcard::ExifSpec;
using mkcard::HeifSpec;
using mkcard::Tag;
using test::Jst;

class HeifReaderTest : public test::JstTest {};

HeifSpec Phone(const char* brand = "heic") {
    HeifSpec recipe;
    recipe.brand = brand;
    recipe.exif.byteOrder = ByteOrder::Motorola;
    recipe.exif.make = Tag("Apple");
    recipe.exif.model = Tag("iPhone 12");
    recipe.exif.orientation = 6;
    recipe.exif.dateTimeOriginal = Tag("2023:06:10 09:00:00");
    recipe.dataBytes = 4096;
    return recipe;
}

// Where iloc's entry for the Exif item (item 2, the last) keeps its offset: 8 bytes before the box's end.
size_t ExifItemOffsetField(const std::vector<uint8_t>& heif) {
    const size_t iloc = test::Find(heif, "iloc") - 4;
    const size_t size = size_t{heif[iloc]} << 24 | size_t{heif[iloc + 1]} << 16 | size_t{heif[iloc + 2]} << 8 | heif[iloc + 3];
    return iloc + size - 8;
}

TEST_F(HeifReaderTest, Table) {
    const int64_t shot = Jst(2023, 6, 10, 9, 0, 0);
    const std::vector<uint8_t> good = mkcard::MakeHeif(Phone());
    HeifSpec inIdat = Phone();
    inIdat.exifInIdat = true;
    HeifSpec noExif = Phone();
    noExif.exif.layout = mkcard::ExifLayout::None;
    HeifSpec early = Phone("avif");
    early.exif.dateTimeOriginal = Tag("1960:05:05 05:05:05");
    const size_t exifItem = test::Find(good, std::string("Exif\0\0", 6)) - 4;
    std::vector<uint8_t> otherBrand = good;
    for (size_t i = 8; i < 24; ++i) otherBrand[i] = 'x';  // major, minor and both compatible brands
    test::ExpectCases(
        {
            {"HEIC, Exif item in mdat", good, true, shot, "Apple", "iPhone 12", 6},
            {"AVIF", mkcard::MakeHeif(Phone("avif")), true, shot, "Apple", "iPhone 12", 6},
            {"Exif item in idat", mkcard::MakeHeif(inIdat), true, shot, "Apple", "iPhone 12", 6},
            {"a year before 1970 is clamped as a JPEG's is", mkcard::MakeHeif(early), true, Jst(1971, 5, 5, 5, 5, 5),
             "Apple", "iPhone 12", 6},
            {"no Exif item", mkcard::MakeHeif(noExif), false, -1, {}, {}, 0, ExifReason::NoMetadata},
            {"cut inside the Exif item", test::Cut(good, exifItem + 40), false},
            {"item offset past the end", test::Patched32(good, ExifItemOffsetField(good), 0x7FFFFF00u, true), false},
            {"TIFF header offset past the item", test::Patched32(good, exifItem, 0x10000, true), false, -1, {}, {}, 0,
             ExifReason::NoMetadata},
            {"not an image brand", otherBrand, false, -1, {}, {}, 0, ExifReason::NoMetadata},
        },
        MediaFormat::Heif);
}

TEST_F(HeifReaderTest, ReadsMetaAndTheItemOnly) {
    test::TempDir dir;
    HeifSpec recipe = Phone();
    recipe.dataBytes = 8 << 20;
    ASSERT_TRUE(mkcard::WriteBytes(dir / "a.HEIC", mkcard::MakeHeif(recipe)));
    test::MediaRead read;
    EXPECT_LE(test::ReadsOf(dir / "a.HEIC", MediaFormat::Heif, read), 2);
    EXPECT_TRUE(read.ok);
}

// An "iloc" of 100,000 items of 65,535 extents whose fields are all zero bytes long: a megabyte that is
// nothing but counts to go through. Each field is a step, so the read ends where the work budget does
// instead of going through billions of them.
TEST_F(HeifReaderTest, ItemListOfEmptyFieldsStopsAtTheWorkBudget) {
    HeifSpec hostile = Phone();
    hostile.emptyItems = 100000;
    hostile.emptyExtents = 0xFFFF;
    const test::MediaRead read = test::ReadMediaBytes(mkcard::MakeHeif(hostile), MediaFormat::Heif);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.info.reason, ExifReason::NoMetadata);
    EXPECT_EQ(read.steps, MediaBytes::kWorkBudget);
}

}  // namespace
}  // namespace kalvo
