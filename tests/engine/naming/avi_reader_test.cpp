/*
 * Builds AVI files in memory and checks the shooting time, camera and orientation read from them,
 * or the reason why none was found. The time can come from the IDIT chunk or from EXIF data in
 * strd, and the cases cover each alone, both together and damaged files. A last test counts the
 * reads on a large file.
 */
#include "engine/naming/avi_reader.h"

#include <gtest/gtest.h>

#include "engine/naming/jst_time.h"
#include "engine/naming/media_read.h"
#include "mkcard/media_files.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using mkcard::AviSpec;
using mkcard::ExifSpec;
using mkcard::Tag;
using test::Jst;

class AviReaderTest : public test::JstTest {};

// The text is passed on unchecked, so the same helper also builds clocks that are no valid time.
AviSpec Clock(const char* text) {
    AviSpec recipe;
    recipe.clock = text;
    recipe.dataBytes = 4096;
    return recipe;
}

ExifSpec Camera() {
    ExifSpec exif;
    exif.byteOrder = mkcard::ByteOrder::Intel;
    exif.make = Tag("PENTAX Corporation");
    exif.model = Tag("PENTAX Optio W10");
    exif.orientation = 1;
    exif.dateTimeOriginal = Tag("2007:10:11 10:30:05");
    return exif;
}

TEST_F(AviReaderTest, Table) {
    const int64_t shot = Jst(2007, 10, 11, 10, 30, 5);
    AviSpec exifOnly;
    exifOnly.exif = Camera();
    // Two seconds later than the EXIF time, so the result shows which source won: the time comes
    // from IDIT, the camera from strd.
    AviSpec both = Clock("2007:10:11 10:30:07");
    both.exif = Camera();
    const std::vector<uint8_t> good = mkcard::MakeAvi(Clock("THU OCT 11 10:30:05 2007"));
    // In a RIFF file the type name follows four bytes of "LIST" and four of size. Stepping back 8
    // reaches the start of the list, and hdrl + 4 is its size field.
    const size_t hdrl = test::Find(good, "hdrl") - 8;
    // Points at the chunk's name. Cutting at idit + 12 keeps the 8 header bytes and only four
    // characters of the clock.
    const size_t idit = test::Find(good, "IDIT");
    test::ExpectCases(
        {
            {"IDIT as ctime writes it", good, true, shot},
            {"IDIT with a one-digit day", mkcard::MakeAvi(Clock("Thu Oct  4 10:30:05 2007")), true,
             Jst(2007, 10, 4, 10, 30, 5)},
            {"IDIT as EXIF writes it", mkcard::MakeAvi(Clock("2007/10/11 10:30:05")), true, shot},
            {"the EXIF of strd", mkcard::MakeAvi(exifOnly), true, shot, "PENTAX", "PENTAX Optio W10", 1},
            {"IDIT's time with strd's camera", mkcard::MakeAvi(both), true, Jst(2007, 10, 11, 10, 30, 7), "PENTAX",
             "PENTAX Optio W10", 1},
            {"IDIT before 1970", mkcard::MakeAvi(Clock("1969:12:31 23:59:59")), false, -1, {}, {}, 0,
             ExifReason::NoDate},
            {"IDIT that is no time", mkcard::MakeAvi(Clock("sometime in 2007")), false, -1, {}, {}, 0,
             ExifReason::NoDate},
            {"cut inside IDIT", test::Cut(good, idit + 12), false},
            {"hdrl larger than the file", test::Patched32(good, hdrl + 4, 0x7FFFFFF0u, false), false, -1, {}, {}, 0,
             ExifReason::NoMetadata},
            {"an MP4", mkcard::MakeIsoMovie({}), false, -1, {}, {}, 0, ExifReason::NoMetadata},
        },
        MediaFormat::Avi);
}

TEST_F(AviReaderTest, ReadsTheHeaderListOnly) {
    test::TempDir dir;
    AviSpec recipe = Clock("2007:10:11 10:30:05");
    recipe.exif = Camera();
    // 16 MiB of movie data, which a reader going through the whole file could hardly get in the
    // single read expected below.
    recipe.dataBytes = 16 << 20;
    ASSERT_TRUE(mkcard::WriteBytes(dir / "a.AVI", mkcard::MakeAvi(recipe)));
    test::MediaRead read;
    EXPECT_EQ(test::ReadsOf(dir / "a.AVI", MediaFormat::Avi, read), 1);
    EXPECT_TRUE(read.ok);
}

}  // namespace
}  // namespace kalvo
