#pragma once

// Writes real JPEG files with exactly the EXIF a case needs, stand-in movies and whole sample cards.
// Tests, `make run`, `make gui` and the benchmarks make every picture they need through this library.

#include <cstdint>
#include <optional>
#include <string>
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
// length plus its terminating zero); set them to write malformed tags.
struct AsciiTag {
    std::string text;
    std::optional<uint16_t> type;
    std::optional<uint32_t> count;
};

struct ExifSpec {
    ExifLayout layout = ExifLayout::App1First;
    ByteOrder byteOrder = ByteOrder::Intel;
    std::optional<AsciiTag> dateTime;          // IFD0 0x0132
    std::optional<AsciiTag> dateTimeOriginal;  // Exif IFD 0x9003
    std::optional<AsciiTag> make;              // IFD0 0x010F; a text of up to 3 bytes lands in the value field
    std::optional<AsciiTag> model;             // IFD0 0x0110
    int orientation = 0;                       // IFD0 0x0112; 0 leaves the tag out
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
    ExifSpec exif;
};

// The bytes of a JPEG file made by `spec`; empty on failure.
std::vector<uint8_t> MakeJpeg(const PictureSpec& spec);

// Writes MakeJpeg(spec) to `path`, creating parent folders; sets the file's last-write time when
// `fileTime` is not -1. False on failure.
bool WriteJpeg(const std::string& path, const PictureSpec& spec, int64_t fileTime = -1);

// Writes a stand-in movie of `bytes` bytes of varied content; sets the last-write time when not -1.
bool WriteMovie(const std::string& path, uint64_t bytes, int64_t fileTime = -1);

// Writes the sample card under `root` (the card's root folder): a DCIM tree of 20–40 files from
// several cameras and dates, portrait pictures (orientation 6 and 8), two movies, a PREVIEW folder
// and two pictures shot in the same second. False on failure.
bool WriteSampleCard(const std::string& root);

// Writes a card of `count` JPEGs of about `bytesEach` bytes each (for benchmarks), under `root`.
bool WriteBulkCard(const std::string& root, int count, uint64_t bytesEach);

}  // namespace kalvo::mkcard
