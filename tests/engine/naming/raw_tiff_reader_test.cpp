/*
 * Checks the metadata readers for TIFF-based RAW, RAF and CR3 files. Each table test builds a good
 * file in memory, derives damaged ones by cutting it or patching an offset or size, and passes the
 * rows to ExpectCases, which compares the result and, where a row names one, the reason of
 * failure. The last test writes large files to disk and counts the reads. The format is passed in
 * with the bytes, so a file of another kind must be refused by its content.
 */
#include "engine/naming/raw_tiff_reader.h"

#include <gtest/gtest.h>

#include "engine/naming/jst_time.h"
#include "engine/naming/media_read.h"
#include "mkcard/media_files.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using mkcard::ByteOrder;
using mkcard::ExifSpec;
using mkcard::Tag;
using test::Jst;
using test::MediaCase;

class RawPictureReaderTest : public test::JstTest {};

// The two dates lie five seconds apart, so the time read tells which tag it came from: second 0
// for the original date, second 5 for DateTime.
ExifSpec Camera(ByteOrder order) {
    ExifSpec exif;
    exif.byteOrder = order;
    exif.make = Tag("NIKON CORPORATION");
    exif.model = Tag("NIKON D700");
    exif.orientation = 8;
    exif.dateTime = Tag("2023:06:10 09:00:05");
    exif.dateTimeOriginal = Tag("2023:06:10 09:00:00");
    return exif;
}

// The flags say what stays: false removes that date. `exif` is a copy, so the caller's recipe is
// unchanged.
ExifSpec Without(ExifSpec exif, bool dateTime, bool original) {
    if (!dateTime) exif.dateTime.reset();
    if (!original) exif.dateTimeOriginal.reset();
    return exif;
}

TEST_F(RawPictureReaderTest, TiffBasedRawTable) {
    const int64_t shot = Jst(2023, 6, 10, 9, 0, 0);
    const std::vector<uint8_t> good = mkcard::MakeRawTiff(Camera(ByteOrder::Intel), 4096);
    const std::vector<uint8_t> onlyIfd0 = mkcard::MakeRawTiff(Without(Camera(ByteOrder::Motorola), true, false));
    std::vector<uint8_t> olympus = good;
    olympus[2] = 'R';  // ORF: "IIRO" where TIFF has "II*\0"
    olympus[3] = 'O';
    ExifSpec early = Camera(ByteOrder::Intel);
    // Just the year is raised, to 1971; month, day and time stay. In the CR3 table 1969:12:31
    // 23:59:59 becomes 1971:12:31 23:59:59 in the same way.
    early.dateTimeOriginal = Tag("1965:01:01 00:00:00");
    const std::vector<uint8_t> noDate = mkcard::MakeRawTiff(Without(Camera(ByteOrder::Intel), false, false));
    // Ten characters further on, the cut leaves "2023:06:10" without its time, which must fail as
    // a bad date, not as a missing one.
    const size_t original = test::Find(good, "2023:06:10 09:00:00");
    // DateTime is left out for two reasons. The reader then has no other date to fall back on once
    // the pointer is broken, and IFD0 has exactly four entries, which the offset below relies on:
    // 8 bytes of header, 2 of count and 48 of entries end at 58, so the pointer's value starts at
    // 54.
    std::vector<uint8_t> lyingExifIfd = mkcard::MakeRawTiff(Without(Camera(ByteOrder::Intel), false, true));
    // The Exif IFD pointer is IFD0's last entry; its value field ends 4 bytes before the next-IFD field.
    const size_t exifPointer = 8 + 2 + 12 * 4 - 4;

    // The cut inside IFD0 keeps 46 bytes: the header, the count and three whole entries, none of
    // them a date. Failing rows give the placeholders as empty texts because ExpectCases compares
    // those fields only when a read succeeds.
    test::ExpectCases(
        {
            {"Intel order", good, true, shot, "NIKON", "NIKON D700", 8},
            {"Motorola order, DateTime alone", onlyIfd0, true, Jst(2023, 6, 10, 9, 0, 5), "NIKON", "NIKON D700", 8},
            {"ORF's own number after the byte order", olympus, true, shot, "NIKON", "NIKON D700", 8},
            {"a year before 1970 is clamped as a JPEG's is", mkcard::MakeRawTiff(early), true,
             Jst(1971, 1, 1, 0, 0, 0), "NIKON", "NIKON D700", 8},
            {"no date", noDate, false, -1, {}, {}, 0, ExifReason::NoDate},
            {"cut inside IFD0", test::Cut(good, 8 + 2 + 12 * 3), false, -1, {}, {}, 0, ExifReason::NoDate},
            {"cut inside the original date", test::Cut(good, original + 10), false, -1, {}, {}, 0, ExifReason::BadDate},
            {"IFD0 offset past the end", test::Patched32(good, 4, 0xFFFFFF00u, false), false, -1, {}, {}, 0,
             ExifReason::NoDate},
            {"Exif IFD pointer past the end", test::Patched32(lyingExifIfd, exifPointer, 0x7FFFFFF0u, false), false,
             -1, {}, {}, 0, ExifReason::NoDate},
            {"not a TIFF", std::vector<uint8_t>(64, 'x'), false, -1, {}, {}, 0, ExifReason::BadByteOrder},
            {"empty", {}, false},
        },
        MediaFormat::RawTiff);
}

TEST_F(RawPictureReaderTest, RafTable) {
    const int64_t shot = Jst(2023, 6, 10, 9, 0, 0);
    ExifSpec fuji = Camera(ByteOrder::Motorola);
    fuji.make = Tag("FUJIFILM");
    fuji.model = Tag("X-T4");
    const std::vector<uint8_t> good = mkcard::MakeRaf(fuji, 4096);
    const size_t original = test::Find(good, "2023:06:10 09:00:00");
    // The RAF header holds the preview's offset at byte 84 and its length at byte 88, both
    // big-endian. A length of 40 ends the preview inside its EXIF segment, which has a reason of
    // its own.
    test::ExpectCases(
        {
            {"good", good, true, shot, "FUJIFILM", "X-T4", 8},
            {"cut inside the preview's EXIF", test::Cut(good, original), false},
            {"preview offset past the end", test::Patched32(good, 84, 0x7FFFFFF0u, true), false, -1, {}, {}, 0,
             ExifReason::NoMetadata},
            {"preview shorter than its EXIF segment", test::Patched32(good, 88, 40, true), false, -1, {}, {}, 0,
             ExifReason::ShortSegment},
            {"a TIFF named RAF", mkcard::MakeRawTiff(fuji), false, -1, {}, {}, 0, ExifReason::NoMetadata},
        },
        MediaFormat::Raf);
}

TEST_F(RawPictureReaderTest, Cr3Table) {
    const int64_t shot = Jst(2023, 6, 10, 9, 0, 0);
    ExifSpec canon = Camera(ByteOrder::Intel);
    canon.make = Tag("Canon");
    canon.model = Tag("Canon EOS R5");
    canon.orientation = 6;
    const std::vector<uint8_t> good = mkcard::MakeCr3(canon, 4096);
    std::vector<uint8_t> otherBrand = good;
    otherBrand[8] = 'm';  // major brand "mrx "
    std::vector<uint8_t> lyingMoov = good;
    // A box starts with its 32-bit big-endian size, followed by its type, so the size field lies 4
    // bytes before the text "moov".
    const size_t moov = test::Find(good, "moov") - 4;
    const size_t original = test::Find(good, "2023:06:10 09:00:00");
    ExifSpec early = canon;
    early.dateTimeOriginal = Tag("1969:12:31 23:59:59");
    test::ExpectCases(
        {
            {"CMT2's original date", good, true, shot, "Canon", "Canon EOS R5", 6},
            {"CMT1's DateTime when CMT2 has none", mkcard::MakeCr3(Without(canon, true, false)), true,
             Jst(2023, 6, 10, 9, 0, 5), "Canon", "Canon EOS R5", 6},
            {"Motorola order", mkcard::MakeCr3(Camera(ByteOrder::Motorola)), true, shot, "NIKON", "NIKON D700", 8},
            {"a year before 1970 is clamped as a JPEG's is", mkcard::MakeCr3(early), true, Jst(1971, 12, 31, 23, 59, 59),
             "Canon", "Canon EOS R5", 6},
            {"no date", mkcard::MakeCr3(Without(canon, false, false)), false, -1, {}, {}, 0, ExifReason::NoDate},
            {"cut inside CMT2", test::Cut(good, original + 4), false},
            {"moov larger than the file", test::Patched32(lyingMoov, moov, 0x7FFFFFF0u, true), false, -1, {}, {}, 0,
             ExifReason::NoMetadata},
            {"not a CR3 brand", otherBrand, false, -1, {}, {}, 0, ExifReason::NoMetadata},
        },
        MediaFormat::Cr3);
}

// A RAW file is mostly sensor data; the metadata lies at its start and comes with one read.
TEST_F(RawPictureReaderTest, ReadsOnlyTheStartOfALargeFile) {
    test::TempDir dir;
    // The image data is 8 << 20 bytes, that is 8 MiB, far more than the metadata in front of it.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        MediaFormat format;
    } files[] = {
        {"a.NEF", mkcard::MakeRawTiff(Camera(ByteOrder::Motorola), 8 << 20), MediaFormat::RawTiff},
        {"a.CR3", mkcard::MakeCr3(Camera(ByteOrder::Intel), 8 << 20), MediaFormat::Cr3},
        {"a.RAF", mkcard::MakeRaf(Camera(ByteOrder::Intel), 8 << 20), MediaFormat::Raf},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        ASSERT_TRUE(mkcard::WriteBytes(dir / file.name, file.bytes));
        test::MediaRead read;
        // ReadsOf gives -1 for a file it cannot open, so 1 also proves that the file was opened.
        EXPECT_EQ(test::ReadsOf(dir / file.name, file.format, read), 1);
        EXPECT_TRUE(read.ok);
    }
}

}  // namespace
}  // namespace kalvo
