#pragma once

// Writes real JPEG files with exactly the EXIF a case needs, stand-in movies and whole sample cards.
// Tests, `make run`, `make gui` and the benchmarks make every picture they need through this library.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kalvo::mkcard {

// Where the EXIF block stands in the file.
enum class ExifLayout {
    None,          // no APP1 segment at all
    App1First,     // SOI, APP1 (EXIF), ...
    JfifThenApp1,  // SOI, APP0 (JFIF), APP1 (EXIF), ...
};

enum class ByteOrder { Intel, Motorola };  // "II" or "MM"

// One ASCII tag as written. `type` and `count` default to a well-formed ASCII value (type 2, the text's
// length plus its terminating zero); set them to write malformed tags. The text and its terminating zero
// are written whatever the count says; where they go follows the declared size (count times the size of
// the declared type), as a conforming reader decides it: up to 4 bytes in the entry's value field (cut
// to 4 bytes), otherwise at a value offset. A count larger than the text thus points past the text.
struct AsciiTag {
    std::string text;
    std::optional<uint16_t> type = std::nullopt;
    std::optional<uint32_t> count = std::nullopt;
};

// An ASCII tag; `type` and `count` default to a well-formed value.
inline AsciiTag Tag(std::string text, std::optional<uint16_t> type = std::nullopt,
                    std::optional<uint32_t> count = std::nullopt) {
    return AsciiTag{std::move(text), type, count};
}

struct ExifSpec {
    ExifLayout layout = ExifLayout::App1First;
    ByteOrder byteOrder = ByteOrder::Intel;
    std::optional<AsciiTag> dateTime;          // IFD0 0x0132
    std::optional<AsciiTag> dateTimeOriginal;  // Exif IFD 0x9003
    std::optional<AsciiTag> offsetTimeOriginal;  // Exif IFD 0x9011, "+09:00"
    std::optional<AsciiTag> make;              // IFD0 0x010F; a text of up to 3 bytes lands in the value field
    std::optional<AsciiTag> model;             // IFD0 0x0110
    int orientation = 0;                       // IFD0 0x0112; 0 leaves the tag out
    // An Exif IFD (with ExifVersion, and DateTimeOriginal when set) is written whenever there is an EXIF
    // block, as cameras do; false leaves it and the IFD0 pointer to it out.
    bool exifIfd = true;
    // A JPEG written as the block's thumbnail (IFD1), as cameras embed one; empty writes no IFD1.
    std::vector<uint8_t> thumbnail;
};

enum class Subsampling { S444, S422, S420, Grey };

struct PictureSpec {
    int width = 64;
    int height = 48;
    int quality = 85;
    Subsampling subsampling = Subsampling::S420;
    // Pixel content is a smooth gradient varied by `seed`, so pictures differ and compress realistically.
    uint32_t seed = 1;
    // Paints a solid red block over the top-left eighth (both sides) so tests can tell which way a
    // picture was turned.
    bool markTopLeft = false;
    // Strength of the fine texture laid over the gradient, 0..100; more detail makes bigger files at the
    // same pixel size and quality, as real scenes do.
    int detail = 20;
    // Embeds a thumbnail of the picture 160 pixels wide (aspect kept) in its EXIF block, as cameras do;
    // needs an EXIF layout.
    bool embedThumbnail = false;
    ExifSpec exif;
};

// The bytes of a JPEG file made by `recipe`; empty on failure.
std::vector<uint8_t> MakeJpeg(const PictureSpec& recipe);

// The APP1 segment (marker FF E1, length, "Exif\0\0", TIFF block) for `exif`; empty when the layout is
// None or the block would not fit a segment.
std::vector<uint8_t> MakeExifSegment(const ExifSpec& exif);

// `jpeg` (as MakeJpeg or any encoder writing SOI then an optional JFIF APP0 makes it) with its leading
// APP0/APP1 segments replaced by the layout `exif` asks for. Lets many files share one encoded picture.
std::vector<uint8_t> WithExif(const std::vector<uint8_t>& jpeg, const ExifSpec& exif);

// Writes `bytes` to `path`, creating parent folders; sets the last-write (and access) time when
// `fileTime` is not -1.
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes, int64_t fileTime = -1);

// Seconds since 1970 of an EXIF-style local date text "YYYY:MM:DD HH:MM:SS"; -1 when it does not parse.
// Lets a card give its files the time their pictures claim, as cameras do.
int64_t LocalTimeOf(const std::string& exifDate);

// Writes MakeJpeg(recipe) to `path`, creating parent folders; sets the file's last-write time when
// `fileTime` is not -1. False on failure.
bool WriteJpeg(const std::string& path, const PictureSpec& recipe, int64_t fileTime = -1);

// Writes a stand-in movie of `bytes` bytes of varied content; sets the last-write time when not -1.
bool WriteMovie(const std::string& path, uint64_t bytes, int64_t fileTime = -1);

// Writes the sample card under `root` (the card's root folder): a DCIM tree of 20–40 files from
// several cameras and dates, portrait pictures (orientation 6 and 8), two movies, a PREVIEW folder
// and two pictures shot in the same second. False on failure.
bool WriteSampleCard(const std::string& root);

// Writes a card of `count` JPEGs of about `bytesEach` bytes each (for benchmarks), under `root`.
bool WriteBulkCard(const std::string& root, int count, uint64_t bytesEach);

// Writes a card of `count` files of about `bytesEach` bytes each under `root`, by thirds: JPEGs as
// WriteBulkCard makes them, a CR3 beside each of them under the same stem, and MP4 movies (every other
// one with its "moov" box after the frames); every file with its shooting time in its own metadata
// (for benchmarks of the naming pass).
bool WriteMixedCard(const std::string& root, int count, uint64_t bytesEach);

}  // namespace kalvo::mkcard
