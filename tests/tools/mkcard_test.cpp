/*
 * Checks the pictures, movies and cards that mkcard makes, both through its functions and by
 * running its command. The EXIF tests build a recipe, turn it into JPEG bytes in memory and read
 * them back with libexif, or byte by byte where libexif hides the detail. The pixel tests decode
 * with TurboJPEG and look for the corner mark. The file tests write into a temporary folder and
 * compare contents, file times and the metadata that the program's own reader finds.
 */
#include "engine/naming/media_info_reader.h"
#include "mkcard/media_files.h"
#include "mkcard/mkcard.h"
#include "support/temp_dir.h"
#include "tools/exif_probe.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <turbojpeg.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

namespace kalvo::mkcard {
namespace {

using test::ExifProbe;
using test::ProbedTag;

// Type and count are given only to write a malformed entry. Left unset, the tests expect the ASCII
// type and a count that includes the final zero.
std::optional<AsciiTag> Text(const std::string& text, std::optional<uint16_t> type = std::nullopt,
                             std::optional<uint32_t> count = std::nullopt) {
    return AsciiTag{text, type, count};
}

// A file that cannot be opened gives an empty vector, so callers compare contents or sizes rather
// than look for an error.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The raw 4-byte value field of an IFD0 entry, read straight from the bytes; empty when not found.
// libexif hides whether a short text sat in the field or behind an offset, so the test looks itself.
std::vector<uint8_t> Ifd0ValueField(const std::vector<uint8_t>& jpeg, uint16_t tag) {
    static const uint8_t kExif[] = {'E', 'x', 'i', 'f', 0, 0};
    const auto at = std::search(jpeg.begin(), jpeg.end(), std::begin(kExif), std::end(kExif));
    if (at == jpeg.end()) return {};
    // Offsets inside EXIF count from the TIFF header, which starts right after the six bytes of
    // the signature.
    const size_t base = (at - jpeg.begin()) + 6;
    const bool intel = jpeg[base] == 'I';
    // Builds the value from its lowest byte up, taking the bytes from the front for Intel and from
    // the back for Motorola. The Motorola bytes 01 0F give 0x0F first, then 0x01 shifted by 8,
    // together 0x010F.
    auto read = [&](size_t pos, int bytes) {
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) value |= uint32_t{jpeg[pos + (intel ? i : bytes - 1 - i)]} << (8 * i);
        return value;
    };
    // Bytes 4 to 7 of the TIFF header hold the offset of IFD0, which opens with a two-byte entry
    // count.
    const size_t ifd = base + read(base + 4, 4);
    const uint32_t count = read(ifd, 2);
    for (uint32_t i = 0; i < count; ++i) {
        // Entries are 12 bytes each: tag (2), type (2), count (4) and value field (4). Entry 1
        // therefore starts at ifd + 14, and its value field 8 bytes further on.
        const size_t entry = ifd + 2 + 12 * i;
        if (read(entry, 2) == tag) return std::vector<uint8_t>(jpeg.begin() + entry + 8, jpeg.begin() + entry + 12);
    }
    return {};
}

// What a tag must look like when read back. Components is the count stored in the entry, which a
// malformed recipe can make differ from the length of the text.
struct Expected {
    ExifFormat format;
    unsigned long components;
    std::string text;
};

// An empty expectation means that the tag must be absent, not that it goes unchecked.
void ExpectTag(const ExifProbe& probe, ExifIfd ifd, ExifTag tag, const std::optional<Expected>& expected) {
    SCOPED_TRACE(exif_tag_get_name(tag));
    const std::optional<ProbedTag> got = probe.Tag(ifd, tag);
    // A failed ASSERT leaves only this helper, so the calling test still goes on to its other
    // tags. It also guards the access to the value below.
    ASSERT_EQ(got.has_value(), expected.has_value());
    if (!expected) return;
    EXPECT_EQ(got->format, expected->format);
    EXPECT_EQ(got->components, expected->components);
    EXPECT_EQ(got->text, expected->text);
}

// The count of an ASCII tag includes the final zero, so "HP" has 3 components.
Expected Ascii(const std::string& text) { return {EXIF_FORMAT_ASCII, text.size() + 1, text}; }

// A recipe together with what libexif must report for it; an empty optional stands for a tag that
// must not be there.
struct ExifCase {
    const char* name;
    ExifSpec recipe;
    std::optional<Expected> make, model, dateTime, original;
    int orientation;  // -1: no tag
};

ExifSpec ExifOf(ByteOrder order, ExifLayout layout) {
    ExifSpec recipe;
    recipe.byteOrder = order;
    recipe.layout = layout;
    return recipe;
}

// All four texts are too long for the four-byte value field, so they have to be stored behind
// offsets. The two dates differ by two seconds, so mixing them up would show.
ExifSpec Full(ByteOrder order, ExifLayout layout, int orientation) {
    ExifSpec recipe = ExifOf(order, layout);
    recipe.make = Text("NIKON CORPORATION");
    recipe.model = Text("Canon PowerShot S50");
    recipe.dateTime = Text("2005:02:14 12:00:00");
    recipe.dateTimeOriginal = Text("2005:02:14 11:59:58");
    recipe.orientation = orientation;
    return recipe;
}

std::vector<ExifCase> ExifCases() {
    std::vector<ExifCase> cases;
    // The expected texts repeat those set in Full, so a change there has to be made here as well.
    const auto full = [](const char* name, ExifSpec recipe) {
        return ExifCase{name,
                        recipe,
                        Ascii("NIKON CORPORATION"),
                        Ascii("Canon PowerShot S50"),
                        Ascii("2005:02:14 12:00:00"),
                        Ascii("2005:02:14 11:59:58"),
                        recipe.orientation};
    };
    // These four cases cross both byte orders with both segment layouts, each with an orientation
    // of its own.
    cases.push_back(full("intel, APP1 first", Full(ByteOrder::Intel, ExifLayout::App1First, 6)));
    cases.push_back(full("motorola, APP1 first", Full(ByteOrder::Motorola, ExifLayout::App1First, 8)));
    cases.push_back(full("motorola, JFIF then APP1", Full(ByteOrder::Motorola, ExifLayout::JfifThenApp1, 3)));
    cases.push_back(full("intel, JFIF then APP1", Full(ByteOrder::Intel, ExifLayout::JfifThenApp1, 1)));

    // "HP" and its zero fit into the value field. The dates are impossible ones, such as 31 April
    // at 24:00:00, and must come through unchanged, as must the slash, colon and backslash in the
    // model.
    ExifSpec odd = ExifOf(ByteOrder::Motorola, ExifLayout::App1First);
    odd.make = Text("HP");
    odd.model = Text("E-300/Pro: a\\b");
    odd.dateTime = Text("0000:00:00 00:00:00");
    odd.dateTimeOriginal = Text("2005:04:31 24:00:00");
    cases.push_back({"short make, path characters, odd dates", odd, Ascii("HP"), Ascii("E-300/Pro: a\\b"),
                     Ascii("0000:00:00 00:00:00"), Ascii("2005:04:31 24:00:00"), -1});

    // Each entry breaks one rule. Count 4 cuts "Canon" to "Cano", count 19 leaves the date without
    // its final zero, and type 7 marks a date as UNDEFINED although its count of 20 is right.
    ExifSpec malformed = ExifOf(ByteOrder::Intel, ExifLayout::App1First);
    malformed.make = Text("Canon", std::nullopt, 4);
    malformed.dateTime = Text("2005:02:14 12:00:00", std::nullopt, 19);
    malformed.dateTimeOriginal = Text("2005:02:14 11:59:58", 7, 20);
    cases.push_back({"malformed type and counts", malformed, Expected{EXIF_FORMAT_ASCII, 4, "Cano"}, std::nullopt,
                     Expected{EXIF_FORMAT_ASCII, 19, "2005:02:14 12:00:00"},
                     Expected{EXIF_FORMAT_UNDEFINED, 20, "2005:02:14 11:59:58"}, -1});

    ExifSpec dateOnly = ExifOf(ByteOrder::Motorola, ExifLayout::App1First);
    dateOnly.dateTime = Text("2003:07:20 08:15:00");
    // Without the Exif IFD there is no place for DateTimeOriginal or the EXIF version, so both
    // must be missing.
    dateOnly.exifIfd = false;
    cases.push_back({"DateTime only, no Exif IFD", dateOnly, std::nullopt, std::nullopt,
                     Ascii("2003:07:20 08:15:00"), std::nullopt, -1});
    return cases;
}

TEST(MkcardExif, LibexifReadsEveryTagAsWritten) {
    for (const ExifCase& c : ExifCases()) {
        SCOPED_TRACE(c.name);
        PictureSpec picture;
        picture.exif = c.recipe;
        const std::vector<uint8_t> jpeg = MakeJpeg(picture);
        // An empty result would only make the later checks fail with less telling messages.
        ASSERT_FALSE(jpeg.empty());
        const ExifProbe probe(jpeg);
        ASSERT_TRUE(probe.Found());
        EXPECT_EQ(probe.Order(),
                  c.recipe.byteOrder == ByteOrder::Intel ? EXIF_BYTE_ORDER_INTEL : EXIF_BYTE_ORDER_MOTOROLA);
        ExpectTag(probe, EXIF_IFD_0, EXIF_TAG_MAKE, c.make);
        ExpectTag(probe, EXIF_IFD_0, EXIF_TAG_MODEL, c.model);
        ExpectTag(probe, EXIF_IFD_0, EXIF_TAG_DATE_TIME, c.dateTime);
        ExpectTag(probe, EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL, c.original);
        // Short returns -1 for a missing tag, which is also how a case says that it has no
        // orientation.
        EXPECT_EQ(probe.Short(EXIF_IFD_0, EXIF_TAG_ORIENTATION), c.orientation);
        // libexif follows the pointer instead of listing it, so the Exif IFD shows through its own tag.
        EXPECT_EQ(probe.Tag(EXIF_IFD_EXIF, EXIF_TAG_EXIF_VERSION).has_value(), c.recipe.exifIfd);
    }
}

// Looks at the raw bytes, since libexif finds the EXIF block wherever it sits and would not show
// the order of the segments.
TEST(MkcardExif, SegmentsComeInTheAskedOrder) {
    struct Case {
        ExifLayout layout;
        uint8_t second;  // marker after SOI
        bool app1;
    };
    for (const Case& c : {Case{ExifLayout::App1First, 0xE1, true}, Case{ExifLayout::JfifThenApp1, 0xE0, true},
                          Case{ExifLayout::None, 0xE0, false}}) {
        SCOPED_TRACE(static_cast<int>(c.layout));
        PictureSpec picture;
        // The recipe is full even for the layout None, which shows that the layout alone keeps the
        // EXIF block out.
        picture.exif = Full(ByteOrder::Intel, c.layout, 1);
        const std::vector<uint8_t> jpeg = MakeJpeg(picture);
        ASSERT_GT(jpeg.size(), 30u);
        EXPECT_EQ(jpeg[0], 0xFF);
        EXPECT_EQ(jpeg[1], 0xD8);
        EXPECT_EQ(jpeg[2], 0xFF);
        EXPECT_EQ(jpeg[3], c.second);
        if (c.second == 0xE0) {
            // The name follows the two markers and the two length bytes, at byte 6. The explicit
            // length of 5 keeps the zero, which a plain literal would lose.
            EXPECT_EQ(std::string(jpeg.begin() + 6, jpeg.begin() + 11), std::string("JFIF\0", 5));
            // The length at bytes 4 and 5 counts itself, so the next marker starts at 4 plus that
            // length: a length of 16 puts it at byte 20, with its code at 21.
            const size_t next = 4 + ((jpeg[4] << 8) | jpeg[5]);
            EXPECT_EQ(jpeg[next + 1] == 0xE1, c.app1);
        }
        EXPECT_EQ(ExifProbe(jpeg).Found(), c.app1);
    }
}

// A value of up to four bytes is stored in the entry itself, starting at its first byte in both
// byte orders. "KOD" and its zero fill the field exactly, "HP" leaves one byte of padding, and an
// empty text still counts one component for its zero.
TEST(MkcardExif, ShortTextsSitInTheValueFieldInBothByteOrders) {
    struct Case {
        ByteOrder order;
        std::string make;
        std::vector<uint8_t> field;
    };
    const std::vector<Case> cases = {
        {ByteOrder::Intel, "KOD", {'K', 'O', 'D', 0}},
        {ByteOrder::Motorola, "KOD", {'K', 'O', 'D', 0}},
        {ByteOrder::Motorola, "HP", {'H', 'P', 0, 0}},
        {ByteOrder::Intel, "", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.make);
        PictureSpec picture;
        picture.exif = ExifOf(c.order, ExifLayout::App1First);
        picture.exif.make = Text(c.make);
        const std::vector<uint8_t> jpeg = MakeJpeg(picture);
        EXPECT_EQ(Ifd0ValueField(jpeg, 0x010F), c.field);
        ExpectTag(ExifProbe(jpeg), EXIF_IFD_0, EXIF_TAG_MAKE, Ascii(c.make));
    }
}

// A decoded picture as packed RGB rows; a width of 0 means that decoding failed.
struct Decoded {
    int width = 0, height = 0, subsampling = -1;
    std::vector<uint8_t> rgb;
};

Decoded Decode(const std::vector<uint8_t>& jpeg) {
    struct Destroy {
        void operator()(void* handle) const { tjDestroy(handle); }
    };
    // The handle is released on each way out, including the early returns.
    std::unique_ptr<void, Destroy> handle(tjInitDecompress());
    Decoded out;
    int colourspace = 0;
    if (!handle || tjDecompressHeader3(handle.get(), jpeg.data(), jpeg.size(), &out.width, &out.height,
                                       &out.subsampling, &colourspace) != 0) {
        return {};
    }
    // Three bytes per pixel. The cast comes first so that the multiplication is done in size_t
    // rather than int.
    out.rgb.resize(size_t(out.width) * out.height * 3);
    // The 0 after the width is the pitch and means rows without padding, which the index
    // calculation in IsMark relies on.
    if (tjDecompress2(handle.get(), jpeg.data(), jpeg.size(), out.rgb.data(), out.width, 0, out.height, TJPF_RGB,
                      0) != 0) {
        return {};
    }
    return out;
}

// The mark is red in a colour picture and close to white in a grey one. The limits leave room for
// lossy coding. The point must lie inside the picture: at width 64, x 2 and y 1 lead to byte (64 +
// 2) * 3 = 198.
bool IsMark(const Decoded& picture, int x, int y, bool grey) {
    const uint8_t* p = &picture.rgb[(size_t(y) * picture.width + x) * 3];
    if (grey) return p[0] > 235;
    return p[0] > 220 && p[1] < 40 && p[2] < 40;
}

TEST(MkcardPixels, DecodesAtTheAskedSizeWithTheMarkTopLeft) {
    struct Case {
        int width, height;
        Subsampling subsampling;
        int tjSubsampling;
    };
    // Sizes such as 636x477, 33x65 and 17x9 do not fill whole blocks, so the writer has to deal
    // with partly filled edges.
    const std::vector<Case> cases = {
        {64, 48, Subsampling::S420, TJSAMP_420},   {636, 477, Subsampling::S420, TJSAMP_420},
        {33, 65, Subsampling::S422, TJSAMP_422},   {640, 480, Subsampling::S444, TJSAMP_444},
        {17, 9, Subsampling::Grey, TJSAMP_GRAY},  {480, 640, Subsampling::Grey, TJSAMP_GRAY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        PictureSpec recipe;
        recipe.width = c.width;
        recipe.height = c.height;
        recipe.subsampling = c.subsampling;
        recipe.markTopLeft = true;
        const Decoded picture = Decode(MakeJpeg(recipe));
        ASSERT_EQ(picture.width, c.width);
        ASSERT_EQ(picture.height, c.height);
        EXPECT_EQ(picture.subsampling, c.tjSubsampling);
        const bool grey = c.subsampling == Subsampling::Grey;
        // Sample inside each corner's eighth, away from block edges that lossy coding smears.
        const int dx = std::max(c.width / 32, 0), dy = std::max(c.height / 32, 0);
        // The mark is looked for only when both sides have at least 64 pixels, which here leaves
        // out 64x48, 33x65 and 17x9. For 640x480 the point sampled is x 20, y 15.
        if (c.width >= 64 && c.height >= 64) {
            EXPECT_TRUE(IsMark(picture, dx, dy, grey));
        }
        // The other three corners must be free of the mark at every size; otherwise the mark would
        // not tell which way a picture was turned.
        EXPECT_FALSE(IsMark(picture, c.width - 1 - dx, dy, grey));
        EXPECT_FALSE(IsMark(picture, dx, c.height - 1 - dy, grey));
        EXPECT_FALSE(IsMark(picture, c.width - 1 - dx, c.height - 1 - dy, grey));
    }
}

TEST(MkcardPixels, SeedsMakeDifferentPicturesAndDetailMakesBiggerFiles) {
    PictureSpec recipe;
    recipe.width = 320;
    recipe.height = 240;
    const std::vector<uint8_t> first = MakeJpeg(recipe);
    recipe.seed = 2;
    // Only the seed differs between the two recipes, so it alone must change the bytes.
    EXPECT_NE(MakeJpeg(recipe), first);
    // The seed stays at 2 here. The margin of one half is meant to be more than a change of seed
    // would explain.
    recipe.detail = 80;
    EXPECT_GT(MakeJpeg(recipe).size(), first.size() * 3 / 2);
}

TEST(MkcardFiles, WritesPicturesAndMoviesWithTheirFileTimes) {
    test::TempDir dir;
    // One second later than the EXIF date set below, so a writer that took the file time from the
    // EXIF data would be caught. LocalTimeOf gives -1 for failure, which must not be used as a
    // time.
    const int64_t time = LocalTimeOf("2005:02:14 12:01:31");
    ASSERT_NE(time, -1);
    PictureSpec recipe;
    recipe.exif.dateTimeOriginal = Text("2005:02:14 12:01:30");
    // The temporary folder is still empty, so the writer has to create DCIM/100TEST itself.
    ASSERT_TRUE(WriteJpeg(dir / "DCIM/100TEST/IMG_0001.JPG", recipe, time));
    ASSERT_TRUE(WriteMovie(dir / "DCIM/100TEST/MVI_0002.MOV", 10000, time + 60));
    // Holds only because the same recipe gives the same bytes each time.
    EXPECT_EQ(ReadFile(dir / "DCIM/100TEST/IMG_0001.JPG"), MakeJpeg(recipe));
    EXPECT_EQ(ReadFile(dir / "DCIM/100TEST/MVI_0002.MOV").size(), 10000u);

    struct stat info {};
    ASSERT_EQ(stat((dir / "DCIM/100TEST/IMG_0001.JPG").c_str(), &info), 0);
    EXPECT_EQ(info.st_mtime, time);
    ASSERT_EQ(stat((dir / "DCIM/100TEST/MVI_0002.MOV").c_str(), &info), 0);
    EXPECT_EQ(info.st_mtime, time + 60);
}

TEST(MkcardCommand, WritesOnePictureWithTheExifOfItsOptions) {
    test::TempDir dir;
    const std::string path = dir / "one.jpg";
    const std::string command = std::string(KALVO_BIN_DIR) + "/mkcard --picture " + path +
                                " --size 100x60 --motorola --layout jfif --make KOD --model 'DC 4800'"
                                " --original '2005:02:14 11:59:58' --orientation 8";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::vector<uint8_t> jpeg = ReadFile(path);
    // With the jfif layout, the first marker after the start of the image is 0xE0.
    EXPECT_EQ(jpeg[3], 0xE0);
    const ExifProbe probe(jpeg);
    EXPECT_EQ(probe.Order(), EXIF_BYTE_ORDER_MOTOROLA);
    ExpectTag(probe, EXIF_IFD_0, EXIF_TAG_MAKE, Ascii("KOD"));
    ExpectTag(probe, EXIF_IFD_0, EXIF_TAG_MODEL, Ascii("DC 4800"));
    ExpectTag(probe, EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL, Ascii("2005:02:14 11:59:58"));
    EXPECT_EQ(probe.Short(EXIF_IFD_0, EXIF_TAG_ORIENTATION), 8);
    EXPECT_EQ(Decode(jpeg).width, 100);

    // A size that cannot be parsed is a usage error with exit code 2. std::system returns a wait
    // status, so the code has to be taken out of it.
    const std::string bad = std::string(KALVO_BIN_DIR) + "/mkcard --picture " + path + " --size big 2>/dev/null";
    EXPECT_EQ(WEXITSTATUS(std::system(bad.c_str())), 2);
}

// The RAW, HEIF and movie files of --media carry the metadata of the options, which the program's
// readers find (exiftool agrees with them: tests/engine/naming/media_exiftool_test.cpp).
TEST(MkcardCommand, WritesMediaFilesWithTheMetadataOfItsOptions) {
    test::TempDir dir;
    // The extensions mix upper and lower case on purpose. The time of the mp4 is written as a
    // number, midnight UTC on 10 June 2023, because LocalTimeOf would shift it by the time zone of
    // the machine.
    const struct {
        const char* name;
        const char* original;
        int64_t time;
    } files[] = {
        {"a.cr3", "2023:06:10 09:00:00", LocalTimeOf("2023:06:10 09:00:00")},
        {"a.NEF", "2023:06:10 09:00:00", LocalTimeOf("2023:06:10 09:00:00")},
        {"a.heic", "2023:06:10 09:00:00", LocalTimeOf("2023:06:10 09:00:00")},
        {"a.mp4", "2023:06:10 00:00:00", 1686355200},  // a movie's time is UTC
        {"a.AVI", "2023:06:10 09:00:00", LocalTimeOf("2023:06:10 09:00:00")},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const std::string path = dir / file.name;
        // The file time differs from the shooting time, so a reader that fell back on the file
        // time would fail the check below.
        const std::string command = std::string(KALVO_BIN_DIR) + "/mkcard --media " + path +
                                    " --make Canon --model 'EOS R5' --bytes 5000 --original '" + file.original +
                                    "' --file-time '2024:01:01 00:00:00'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        ShootingInfo info;
        ASSERT_TRUE(ReadMediaInfo(info, path, MediaFormatOf(file.name)));
        EXPECT_EQ(info.shootingTime, file.time);
        EXPECT_EQ(info.maker, "Canon");
        EXPECT_EQ(info.model, "EOS R5");
        struct stat status {};
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mtime, LocalTimeOf("2024:01:01 00:00:00"));
        // The 5000 bytes asked for are not the whole file: the metadata and the structure around
        // them come on top.
        EXPECT_GT(status.st_size, 5000);
    }
    // An extension that is not a media format is refused with the code for wrong usage, 2.
    const std::string bad = std::string(KALVO_BIN_DIR) + "/mkcard --media " + (dir / "a.txt") + " 2>/dev/null";
    EXPECT_EQ(WEXITSTATUS(std::system(bad.c_str())), 2);
}

TEST(MkcardFiles, MixedCardPairsEachJpegWithACr3AndAddsMovies) {
    test::TempDir dir;
    ASSERT_TRUE(WriteMixedCard(dir.Path(), 6, 30000));
    // The names checked show every third shot as a movie and the others as a JPEG with a CR3 of
    // the same number. Numbers 2 and 5 are not checked.
    const std::string folder = dir / "DCIM/100BENCH/";
    for (const char* name : {"IMG_0001.JPG", "IMG_0001.CR3", "MVI_0003.MP4", "IMG_0004.JPG", "IMG_0004.CR3",
                             "MVI_0006.MP4"}) {
        SCOPED_TRACE(name);
        ShootingInfo info;
        const std::string path = folder + name;
        const MediaFormat format = MediaFormatOf(name);
        // A name without a media format is not given to ReadMediaInfo; for it, a file with some
        // content is enough.
        if (format == MediaFormat::None) {
            EXPECT_FALSE(ReadFile(path).empty());
            continue;
        }
        ASSERT_TRUE(ReadMediaInfo(info, path, format));
        // name[7] is the last digit of the number. Shots 1 and 3 are expected at 09:00:00, shots 4
        // and 6 at 09:00:23.
        EXPECT_EQ(info.shootingTime, LocalTimeOf(name[7] == '1' || name[7] == '3' ? "2023:06:10 09:00:00"
                                                                                  : "2023:06:10 09:00:23"));
    }
}

}  // namespace
}  // namespace kalvo::mkcard
