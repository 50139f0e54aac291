/*
 * Feeds JPEG bytes and files to the EXIF header reader and compares the time, zone, orientation,
 * maker, model and reason code it leaves in a ShootingInfo. Well-formed pictures come from mkcard,
 * mostly through CameraExif and Picture; layouts with bad counts or offsets are written field by
 * field with RawTiff and wrapped by App1File. A ShootingInfo that is used again is first replaced
 * by a fresh one, so a result of an earlier read cannot pass for a new one.
 */
#include "engine/naming/exif_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/naming/jst_time.h"
#include "engine/naming/shooting_info.h"
#include "mkcard/mkcard.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using test::Jst;

using mkcard::AsciiTag;
using mkcard::Tag;
using mkcard::ByteOrder;
using mkcard::ExifLayout;
using mkcard::ExifSpec;

// These are the marks a TIFF block opens with, so a trace names the byte order as it stands in the
// file.
const char* OrderName(ByteOrder order) {
    return order == ByteOrder::Intel ? "II" : "MM";
}

// A JPEG made by mkcard with the EXIF of `exif`.
std::vector<uint8_t> Picture(const ExifSpec& exif) {
    mkcard::PictureSpec recipe;
    recipe.exif = exif;
    return mkcard::MakeJpeg(recipe);
}

// The two dates lie two seconds apart, so a test can tell which one the reader took. Tests change
// single fields of this spec and rely on the rest being good.
ExifSpec CameraExif(ByteOrder order) {
    ExifSpec exif;
    exif.byteOrder = order;
    exif.dateTime = Tag("2005:02:14 12:00:00");
    exif.dateTimeOriginal = Tag("2005:02:14 11:59:58");
    exif.make = Tag("NIKON CORPORATION");
    exif.model = Tag("Canon PowerShot S50");
    exif.orientation = 6;
    return exif;
}

// One raw IFD entry; `value` is the 4-byte value field read as a number in the block's order.
struct RawEntry {
    uint16_t tag;
    uint16_t type;
    // Counts values of the type, not bytes. For ASCII (type 2) the closing zero is included, so a
    // 19-character date has count 20.
    uint32_t count;
    // Data of up to four bytes sits here itself; longer data lies at this offset, counted from the
    // start of the TIFF block and not of the file.
    uint32_t value;
};

// Builds a TIFF block by hand, for the layouts that no camera (and no well-behaved writer) makes.
class RawTiff {
public:
    // The header ends with IFD0's offset, fixed at 8, so the first Ifd call lands where it points.
    // A test that puts IFD0 elsewhere has to patch the offset in the finished file.
    explicit RawTiff(bool bigEndian) : m_big(bigEndian) {
        m_bytes = bigEndian ? std::vector<uint8_t>{'M', 'M'} : std::vector<uint8_t>{'I', 'I'};
        U16(42);
        U32(8);
    }
    // 0x0112 becomes 01 12 in MM and 12 01 in II. No masking is needed, since Byte keeps the low
    // eight bits.
    RawTiff& U16(uint16_t v) {
        if (m_big) return Byte(v >> 8).Byte(v);
        return Byte(v).Byte(v >> 8);
    }
    RawTiff& U32(uint32_t v) {
        if (m_big) return U16(static_cast<uint16_t>(v >> 16)).U16(static_cast<uint16_t>(v));
        return U16(static_cast<uint16_t>(v)).U16(static_cast<uint16_t>(v >> 16));
    }
    RawTiff& Byte(unsigned v) {
        m_bytes.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    // The closing zero is added here, so a 19-character date moves whatever follows by 20 bytes.
    RawTiff& Text(const std::string& text) {
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return Byte(0);
    }
    // An IFD at the current end: count, entries and a zero next-IFD offset.
    RawTiff& Ifd(const std::vector<RawEntry>& entries) {
        // An IFD of n entries takes 2 + 12n + 4 bytes, the sum behind the offsets worked out in
        // the tests. A test that needs a false count writes the fields itself.
        U16(static_cast<uint16_t>(entries.size()));
        for (const RawEntry& e : entries) U16(e.tag).U16(e.type).U32(e.count).U32(e.value);
        return U32(0);
    }
    uint32_t Size() const { return static_cast<uint32_t>(m_bytes.size()); }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    bool m_big;
    std::vector<uint8_t> m_bytes;
};

// A file that starts with an APP1 EXIF segment holding `tiff`, followed by the end-of-image marker.
std::vector<uint8_t> App1File(const RawTiff& tiff) {
    // The segment length counts its own two bytes and the six of the identifier, but not the
    // marker. It has to fit in 16 bits, so the block may hold at most 65,527 bytes.
    const size_t length = 8 + tiff.Size();
    // The length is big-endian whatever order the TIFF block uses. The block starts at file offset
    // 12, which puts IFD0's offset in bytes 16 to 19, where some tests overwrite it.
    const uint8_t head[12] = {
        0xFF, 0xD8, 0xFF, 0xE1, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length), 'E', 'x',
        'i',  'f',  0,    0};
    std::vector<uint8_t> file(12 + tiff.Size() + 2);
    std::copy(std::begin(head), std::end(head), file.begin());
    std::copy(tiff.Bytes().begin(), tiff.Bytes().end(), file.begin() + 12);
    file[file.size() - 2] = 0xFF;
    file[file.size() - 1] = 0xD9;
    return file;
}

// The first five tags are used in IFD0; kDateTimeOriginal belongs in the Exif IFD that
// kExifPointer leads to.
constexpr uint16_t kMake = 0x010F;
constexpr uint16_t kModel = 0x0110;
constexpr uint16_t kOrientation = 0x0112;
constexpr uint16_t kDateTime = 0x0132;
constexpr uint16_t kExifPointer = 0x8769;
constexpr uint16_t kDateTimeOriginal = 0x9003;

class ExifReaderTest : public test::JstTest {
protected:
    static bool Read(ShootingInfo& info, const std::vector<uint8_t>& bytes) {
        return ReadExifHeaderFromBytes(info, bytes.data(), bytes.size());
    }
};

TEST_F(ExifReaderTest, ReadsCameraFilesInBothByteOrders) {
    test::TempDir dir;
    for (ByteOrder order : {ByteOrder::Intel, ByteOrder::Motorola}) {
        SCOPED_TRACE(OrderName(order));
        const std::string path = dir / (std::string(OrderName(order)) + ".JPG");
        mkcard::PictureSpec recipe;
        recipe.exif = CameraExif(order);
        ASSERT_TRUE(mkcard::WriteJpeg(path, recipe));
        ShootingInfo info;
        ASSERT_TRUE(ReadExifHeader(info, path));
        EXPECT_EQ(info.reason, ExifReason::Ok);
        EXPECT_EQ(info.shootingTime, Jst(2005, 2, 14, 11, 59, 58));  // DateTimeOriginal wins over DateTime
        EXPECT_EQ(info.orientation, 6);
        // The maker is shortened from "NIKON CORPORATION", while the model comes back as written
        // even though it names another brand.
        EXPECT_EQ(info.maker, "NIKON");
        EXPECT_EQ(info.model, "Canon PowerShot S50");
    }
}

// Three characters and the closing zero just fit in an entry's four value bytes, so "Oly" is the
// longest text here that needs no offset. A reader that took these bytes for an offset would look
// far outside the block.
TEST_F(ExifReaderTest, ShortTextsLiveInTheValueField) {
    const struct {
        const char* make;
        const char* expected;
    } cases[] = {{"Oly", "Oly"}, {"HP", "HP"}, {"A", "A"}, {"", ""}};
    for (ByteOrder order : {ByteOrder::Intel, ByteOrder::Motorola}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(OrderName(order)) + " [" + c.make + "]");
            ExifSpec exif = CameraExif(order);
            exif.make = Tag(c.make);
            exif.model = Tag("E1");
            ShootingInfo info;
            ASSERT_TRUE(Read(info, Picture(exif)));
            EXPECT_EQ(info.maker, c.expected);
            EXPECT_EQ(info.model, "E1");
        }
    }
}

// A malformed date tag fails the read even when the other one is good; there is no falling back
// between them. A good date is ASCII, has count 20 and a text of full length, and the failing rows
// break one of these at a time.
TEST_F(ExifReaderTest, DateTagsDecideTheTimeOrFailWithReasonTen) {
    const AsciiTag good = Tag("2005:02:14 11:59:58");
    // The unset clock row is no failure: an all-zero date is raised to the start of 1971 and the
    // read reports Ok.
    const struct {
        const char* name;
        std::optional<AsciiTag> dateTime;
        std::optional<AsciiTag> original;
        bool ok;
        int64_t time;
    } cases[] = {
        {"DateTime alone", Tag("2004:01:02 03:04:05"), std::nullopt, true, Jst(2004, 1, 2, 3, 4, 5)},
        {"original alone", std::nullopt, good, true, Jst(2005, 2, 14, 11, 59, 58)},
        {"unset clock", Tag("0000:00:00 00:00:00"), std::nullopt, true, Jst(1971, 1, 1, 0, 0, 0)},
        {"DateTime wrong type", Tag("2004:01:02 03:04:05", 7), good, false, -1},
        {"DateTime wrong count", Tag("2004:01:02 03:04:05", std::nullopt, 19), good, false, -1},
        {"DateTime short text", Tag("2004:01:02", std::nullopt, 20), good, false, -1},
        {"original wrong type", Tag("2004:01:02 03:04:05"), Tag(good.text, 7), false, -1},
        {"original wrong count", Tag("2004:01:02 03:04:05"), Tag(good.text, std::nullopt, 21), false, -1},
        {"original empty", Tag("2004:01:02 03:04:05"), Tag("", std::nullopt, 20), false, -1},
    };
    for (ByteOrder order : {ByteOrder::Intel, ByteOrder::Motorola}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(OrderName(order)) + " " + c.name);
            ExifSpec exif = CameraExif(order);
            // Assigning nullopt also removes the date that CameraExif had set.
            exif.dateTime = c.dateTime;
            exif.dateTimeOriginal = c.original;
            ShootingInfo info;
            EXPECT_EQ(Read(info, Picture(exif)), c.ok);
            // A tag that is present but unusable gives BadDate; NoDate is kept for a block without
            // date tags.
            EXPECT_EQ(info.reason, c.ok ? ExifReason::Ok : ExifReason::BadDate);
            EXPECT_EQ(info.shootingTime, c.time);
        }
    }
}

TEST_F(ExifReaderTest, BlockWithoutDateTagsFailsSoTheFileTimeStandsIn) {
    ExifSpec exif = CameraExif(ByteOrder::Intel);
    exif.dateTime.reset();
    exif.dateTimeOriginal.reset();
    ShootingInfo info;
    EXPECT_FALSE(Read(info, Picture(exif)));
    EXPECT_EQ(info.reason, ExifReason::NoDate);
    EXPECT_EQ(info.orientation, 6);  // the picture is turned all the same

    // With exifIfd off as well the outcome has to be the same.
    exif.exifIfd = false;
    info = ShootingInfo();
    EXPECT_FALSE(Read(info, Picture(exif)));
    EXPECT_EQ(info.reason, ExifReason::NoDate);
    EXPECT_EQ(info.orientation, 6);
}

TEST_F(ExifReaderTest, LeadInFaultsGiveTheirReasonCodes) {
    const std::vector<uint8_t> good = Picture(CameraExif(ByteOrder::Intel));
    // Guards the patches below, which write up to offset 13 without a bounds check, and the
    // 15-byte read at the end.
    ASSERT_GT(good.size(), 64u);
    // Offset 0 is in the SOI marker, 3 is the low byte of the APP1 marker, 4 and 5 hold the
    // segment length, 6 to 11 the identifier, 12 and 13 the byte order mark. A length of 27 (0x1B)
    // counts as tiny just as 0 does, while 0xFFFF runs past the end of the picture and counts as
    // short.
    const struct {
        const char* name;
        size_t at;
        std::vector<uint8_t> bytes;
        ExifReason reason;
    } cases[] = {
        {"no SOI", 0, {0x00}, ExifReason::NotApp1First},
        {"APP0 first", 3, {0xE0}, ExifReason::NotApp1First},
        {"identifier", 9, {'v'}, ExifReason::NoExifIdentifier},
        {"identifier zero", 11, {1}, ExifReason::NoExifIdentifier},
        {"byte order", 12, {'I', 'M'}, ExifReason::BadByteOrder},
        {"length 27", 4, {0x00, 0x1B}, ExifReason::TinySegment},
        {"length 0", 4, {0x00, 0x00}, ExifReason::TinySegment},
        {"length past the file", 4, {0xFF, 0xFF}, ExifReason::ShortSegment},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = good;
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.at));
        ShootingInfo info;
        EXPECT_FALSE(Read(info, bytes));
        EXPECT_EQ(info.reason, c.reason);
    }
    ShootingInfo info;
    // Fifteen good bytes reach past the byte order mark but not to the end of the TIFF header,
    // which is reported as CannotRead.
    EXPECT_FALSE(ReadExifHeaderFromBytes(info, good.data(), 15));
    EXPECT_EQ(info.reason, ExifReason::CannotRead);
}

TEST_F(ExifReaderTest, FileFaultsGiveTheirReasonCodes) {
    test::TempDir dir;
    const std::vector<uint8_t> good = Picture(CameraExif(ByteOrder::Motorola));
    // The length at offset 4 counts itself, so the segment ends at 4 plus its value: a length of
    // 0x0100 would end it at 260.
    const size_t segmentEnd = 4 + (size_t{good[4]} << 8 | good[5]);
    ASSERT_TRUE(mkcard::WriteBytes(dir / "short.jpg", std::vector<uint8_t>(good.begin(), good.begin() + 15)));
    // One byte less than the segment needs; whole.jpg ends exactly at the segment's end, so the
    // two pin down the limit from both sides.
    ASSERT_TRUE(mkcard::WriteBytes(dir / "cut.jpg",
                                   std::vector<uint8_t>(good.begin(), good.begin() + segmentEnd - 1)));
    ASSERT_TRUE(
        mkcard::WriteBytes(dir / "whole.jpg", std::vector<uint8_t>(good.begin(), good.begin() + segmentEnd)));
    const struct {
        std::string path;
        ExifReason reason;
    } cases[] = {
        {dir / "missing.jpg", ExifReason::CannotRead}, {dir.Path(), ExifReason::CannotRead},
        {dir / "short.jpg", ExifReason::CannotRead},   {dir / "cut.jpg", ExifReason::ShortSegment},
        {dir / "whole.jpg", ExifReason::Ok},  // the segment alone is all the reader needs
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ShootingInfo info;
        EXPECT_EQ(ReadExifHeader(info, c.path), c.reason == ExifReason::Ok);
        EXPECT_EQ(info.reason, c.reason);
    }
}

// Offsets that reach outside the bytes read never make the reader look there: a text out of reach is
// ignored, a date out of reach fails the read, an IFD out of reach ends its walk.
TEST_F(ExifReaderTest, OffsetsOutsideTheBlockAreNeverFollowed) {
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "MM" : "II");
        // IFD0 starts at 8 and has four entries, so the text behind it lies at 62. The sum holds
        // only while withIfd0 writes four entries and the text straight after them.
        const uint32_t dateAt = 8 + 2 + 12 * 4 + 4;
        // DateTime stays good here, so the read succeeds and the effect of the two varied entries
        // shows by itself. The model is three zero bytes in the value field, an empty text that
        // needs no offset.
        const auto withIfd0 = [&](RawEntry make, RawEntry pointer) {
            RawTiff tiff(big);
            tiff.Ifd({make, {kModel, 2, 3, 0}, {kDateTime, 2, 20, dateAt}, pointer})
                .Text("2004:01:02 03:04:05");
            return App1File(tiff);
        };
        const RawEntry noPointer{0x0131, 2, 1, 0};  // an ignored tag
        ShootingInfo info;

        ASSERT_TRUE(Read(info, withIfd0({kMake, 2, 10, 0xFFFFFF00u}, noPointer)));
        EXPECT_EQ(info.maker, "_Maker");
        EXPECT_EQ(info.shootingTime, Jst(2004, 1, 2, 3, 4, 5));

        info = ShootingInfo();
        // The start is good but the length is not: 62 + 0xFFFFFFFF wraps to 61 in 32 bits, which
        // would look like an end inside the block.
        ASSERT_TRUE(Read(info, withIfd0({kMake, 2, 0xFFFFFFFFu, dateAt}, noPointer)));
        EXPECT_EQ(info.maker, "_Maker");

        info = ShootingInfo();
        // A count of 0 gives an empty maker, not the "_Maker" of a text out of reach. The Exif
        // pointer leads nowhere, so IFD0's date stands.
        ASSERT_TRUE(Read(info, withIfd0({kMake, 2, 0, 0}, {kExifPointer, 4, 1, 0xFFFFFFF0u})));
        EXPECT_EQ(info.maker, "");
        EXPECT_EQ(info.shootingTime, Jst(2004, 1, 2, 3, 4, 5));

        RawTiff farDate(big);
        // 0xFFFFFFF0 + 20 wraps to 4 in 32 bits. The tag itself is present, hence BadDate and not
        // NoDate.
        farDate.Ifd({{kDateTime, 2, 20, 0xFFFFFFF0u}});
        info = ShootingInfo();
        EXPECT_FALSE(Read(info, App1File(farDate)));
        EXPECT_EQ(info.reason, ExifReason::BadDate);

        // An Exif IFD whose count claims three entries where only one fits before the block ends.
        RawTiff truncatedExif(big);
        // The text lies at 38 and the Exif IFD at 58. Its count and single entry fill bytes 58 to
        // 71, where the block ends.
        const uint32_t textAt = 8 + 2 + 12 * 2 + 4;
        const uint32_t exifAt = textAt + 20;
        // A 16-bit value takes the first two bytes of the value field, so orientation 8 must be
        // stored as 00 08 00 00 in MM and 08 00 00 00 in II. U32 gives these bytes for the two
        // numbers chosen here.
        truncatedExif.Ifd({{kOrientation, 3, 1, big ? 0x00080000u : 8u}, {kExifPointer, 4, 1, exifAt}})
            .Text("2005:02:14 11:59:58")
            .U16(3)
            .U16(kDateTimeOriginal)
            .U16(2)
            .U32(20)
            .U32(textAt);
        info = ShootingInfo();
        EXPECT_TRUE(Read(info, App1File(truncatedExif)));
        EXPECT_EQ(info.shootingTime, Jst(2005, 2, 14, 11, 59, 58));
        EXPECT_EQ(info.orientation, 8);

        // IFD0 beyond the block, and an IFD0 whose count claims more entries than there are bytes.
        RawTiff farIfd0(big);
        std::vector<uint8_t> far = App1File(farIfd0.Ifd({{kDateTime, 2, 20, 40}}));
        // Four equal bytes make IFD0's offset 0x7F7F7F7F in either byte order. The date entry is
        // not reached, so the reason is NoDate.
        far[16] = far[17] = far[18] = far[19] = 0x7F;
        info = ShootingInfo();
        EXPECT_FALSE(Read(info, far));
        EXPECT_EQ(info.reason, ExifReason::NoDate);

        RawTiff manyEntries(big);
        // The text starts at 22, right behind the one real entry. Walking on, its first 12 bytes
        // pass for an entry with tag 0x3230 in MM or 0x3032 in II, and the 8 bytes left are too
        // few for another. The date already found has to survive this.
        manyEntries.U16(0xFFFF).U16(kDateTime).U16(2).U32(20).U32(8 + 2 + 12).Text("2006:07:08 09:10:11");
        info = ShootingInfo();
        EXPECT_TRUE(Read(info, App1File(manyEntries)));
        EXPECT_EQ(info.shootingTime, Jst(2006, 7, 8, 9, 10, 11));
    }
}

// An IFD0 whose count claims more entries than the block holds ends the reader at the first missing
// entry: what IFD0 gave so far stands, and the Exif IFD it pointed to is not read.
TEST_F(ExifReaderTest, Ifd0CutShortKeepsWhatItFoundAndSkipsTheExifIfd) {
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "MM" : "II");
        // The Exif IFD and both date texts first, then IFD0 at the end of the block with the last of
        // its four entries missing.
        const uint32_t exifAt = 8;
        // The Exif IFD fills bytes 8 to 25, the texts start at 26 and 46, and IFD0 starts at 66.
        const uint32_t originalAt = exifAt + 2 + 12 + 4;
        const uint32_t dateAt = originalAt + 20;
        const uint32_t ifd0At = dateAt + 20;
        RawTiff tiff(big);
        // The Exif IFD comes first and so takes offset 8, where the header points, which is why
        // the header is patched below. The make's value is written with Text because "ABC" and its
        // zero have the same byte order in II and MM, which U32 would not give.
        tiff.Ifd({{kDateTimeOriginal, 2, 20, originalAt}})
            .Text("2009:10:11 12:13:14")
            .Text("2004:01:02 03:04:05")
            .U16(4)
            .U16(kMake)
            .U16(2)
            .U32(4)
            .Text("ABC")
            .U16(kDateTime)
            .U16(2)
            .U32(20)
            .U32(dateAt)
            .U16(kExifPointer)
            .U16(4)
            .U32(1)
            .U32(exifAt);
        std::vector<uint8_t> file = App1File(tiff);
        // The offset must stay below 256, as 66 does; a longer layout would lose its upper bits in
        // this cast.
        const uint8_t offset[4] = {static_cast<uint8_t>(ifd0At), 0, 0, 0};
        for (int i = 0; i < 4; ++i) file[16 + i] = big ? offset[3 - i] : offset[i];

        ShootingInfo info;
        ASSERT_TRUE(Read(info, file));
        // A time in 2009 would mean that the Exif IFD had been read after all.
        EXPECT_EQ(info.shootingTime, Jst(2004, 1, 2, 3, 4, 5));
        EXPECT_EQ(info.maker, "ABC");
        EXPECT_EQ(info.reason, ExifReason::Ok);
    }
}

// A later pointer entry with type 3 or count 2 also cancels the good one before it. The read still
// succeeds, with the time taken from DateTime.
TEST_F(ExifReaderTest, ExifPointerOfTheWrongShapeIsForgotten) {
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "MM" : "II");
        // IFD0 (three entries), the Exif IFD (one entry), then the DateTime and DateTimeOriginal texts.
        const uint32_t exifAt = 8 + 2 + 12 * 3 + 4;
        // The Exif IFD lies at 50 and the texts at 68 and 88; all three depend on IFD0 having
        // three entries.
        const uint32_t dateAt = exifAt + 2 + 12 + 4;
        const uint32_t originalAt = dateAt + 20;
        const auto file = [&](RawEntry second) {
            RawTiff tiff(big);
            tiff.Ifd({{kExifPointer, 4, 1, exifAt}, second, {kDateTime, 2, 20, dateAt}})
                .Ifd({{kDateTimeOriginal, 2, 20, originalAt}})
                .Text("2004:01:02 03:04:05")
                .Text("2009:10:11 12:13:14");
            return App1File(tiff);
        };
        ShootingInfo info;
        // With an ignored tag in second place the Exif IFD is followed, which shows that the
        // change below comes from the second pointer alone.
        ASSERT_TRUE(Read(info, file({0x0131, 2, 1, 0})));
        EXPECT_EQ(info.shootingTime, Jst(2009, 10, 11, 12, 13, 14));
        for (RawEntry pointer :
             {RawEntry{kExifPointer, 3, 1, exifAt}, RawEntry{kExifPointer, 4, 2, exifAt}}) {
            SCOPED_TRACE(pointer.type * 10 + pointer.count);
            info = ShootingInfo();
            ASSERT_TRUE(Read(info, file(pointer)));
            EXPECT_EQ(info.shootingTime, Jst(2004, 1, 2, 3, 4, 5));
        }
    }
}

// The zone is expected in seconds east of UTC, so "-03:30" gives -12600. A zone that cannot be
// used is nullopt, which differs from 0, the offset of UTC itself. "+09:00" and its zero make a
// count of 7, so the row with 12 is refused.
TEST_F(ExifReaderTest, OffsetTimeOriginalGivesTheReadingsZone) {
    const struct {
        const char* what;
        std::optional<AsciiTag> offset;
        std::optional<int32_t> expected;
    } cases[] = {
        {"east of UTC", Tag("+09:00"), 9 * 3600},
        {"west of UTC", Tag("-03:30"), -(3 * 3600 + 1800)},
        {"UTC itself", Tag("+00:00"), 0},
        {"a camera that does not know its zone", Tag("   :  "), std::nullopt},
        {"beyond any zone", Tag("+15:00"), std::nullopt},
        {"not ASCII", Tag("+09:00", 7), std::nullopt},
        {"a count of its own", Tag("+09:00", std::nullopt, 12), std::nullopt},
        {"no tag", std::nullopt, std::nullopt},
    };
    test::TempDir dir;
    for (ByteOrder order : {ByteOrder::Intel, ByteOrder::Motorola}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(OrderName(order)) + " " + c.what);
            ExifSpec exif = CameraExif(order);
            exif.offsetTimeOriginal = c.offset;
            ShootingInfo info;
            ASSERT_TRUE(Read(info, Picture(exif)));
            // The zone never changes the time itself, and a bad one does not fail the read.
            EXPECT_EQ(info.shootingTime, Jst(2005, 2, 14, 11, 59, 58));
            EXPECT_EQ(info.utcOffset, c.expected);
            // Stays false even for "+00:00": the time is a clock reading, and the zone is reported
            // beside it.
            EXPECT_FALSE(info.utcTime);
            // The decoder, which reads pictures the own reader cannot, finds the same zone.
            mkcard::PictureSpec recipe;
            recipe.exif = exif;
            recipe.exif.layout = mkcard::ExifLayout::JfifThenApp1;
            const std::string path = dir / "jfif.jpg";
            ASSERT_TRUE(mkcard::WriteJpeg(path, recipe));
            ShootingInfo decoded;
            ASSERT_TRUE(ReadShootingInfo(decoded, path));
            EXPECT_EQ(decoded.utcOffset, c.expected);
        }
    }
}

}  // namespace
}  // namespace kalvo
