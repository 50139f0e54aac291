#pragma once

// Small RAW, HEIF and movie files with chosen metadata: each container as its format lays it out, with
// a stand-in payload where the pictures or frames would be. Only what a metadata reader looks at is
// real; no decoder would show a picture.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mkcard/mkcard.h"

namespace kalvo::mkcard {

// A RAW picture built on TIFF (CR2, NEF, ARW, DNG and kin): the TIFF stream of `exif` (its IFD0 at
// byte 8 and the Exif IFD after it), then `dataBytes` of stand-in sensor data.
std::vector<uint8_t> MakeRawTiff(const ExifSpec& exif, uint64_t dataBytes = 0);

// A CR3 picture: "ftyp" (brand "crx "), "moov" holding the Canon box with CMT1 (a TIFF stream with
// IFD0 of `exif`) and CMT2 (one whose first IFD is its Exif IFD), a stand-in thumbnail box, then
// "mdat" with `dataBytes`.
std::vector<uint8_t> MakeCr3(const ExifSpec& exif, uint64_t dataBytes = 0);

// A RAF picture: its header, pointing at a JPEG preview made of SOI, the APP1 segment of `exif`, EOI;
// then `dataBytes` of stand-in sensor data.
std::vector<uint8_t> MakeRaf(const ExifSpec& exif, uint64_t dataBytes = 0);

struct HeifSpec {
    ExifSpec exif;               // layout None: no Exif item at all
    std::string brand = "heic";  // the major brand: "heic", "avif", "mif1"
    bool exifInIdat = false;     // the Exif item's bytes in "meta"'s "idat" rather than in "mdat"
    uint64_t dataBytes = 0;      // of the stand-in coded picture in "mdat"
    uint32_t emptyItems = 0;     // not 0: "iloc" lists this many items instead, with no offset,
                                 // length or base fields, each of `emptyExtents` extents
    uint16_t emptyExtents = 0;
};

// A HEIF picture: "ftyp", "meta" (hdlr, pitm, iinf with an "hvc1" item and an "Exif" item, iloc), and
// "mdat" holding the Exif item (its TIFF header offset, "Exif\0\0", the TIFF stream) and the picture.
std::vector<uint8_t> MakeHeif(const HeifSpec& recipe);

struct MovieSpec {
    std::string brand = "isom";              // "qt  " for a QuickTime movie
    std::optional<uint64_t> headerTime;      // "mvhd" creation time, seconds since 1904; 64-bit
                                             // (version 1) when it needs it; absent: 0
    std::optional<uint64_t> mediaTime;       // the first track's "mdhd" creation time
    std::optional<std::string> day;          // "udta" "©day" (QuickTime text)
    std::optional<std::string> make;         // "udta" "©mak"
    std::optional<std::string> model;        // "udta" "©mod"
    std::optional<std::string> creationDate;  // "meta" key com.apple.quicktime.creationdate
    std::optional<std::string> keyMake;       // com.apple.quicktime.make
    std::optional<std::string> keyModel;      // com.apple.quicktime.model
    bool moovFirst = true;                    // "moov" before "mdat", as a camera that knows the
                                              // length first writes it; false puts it at the end
    uint64_t dataBytes = 0;                   // of stand-in frames in "mdat"
};

// An MP4, MOV, M4V or 3GP movie: "ftyp", "moov" ("mvhd", one "trak" with "tkhd" and "mdia"/"mdhd",
// "udta", "meta"), "mdat".
std::vector<uint8_t> MakeIsoMovie(const MovieSpec& recipe);

struct AviSpec {
    std::optional<std::string> clock;  // "IDIT" text, written with a line feed and a zero byte
    std::optional<ExifSpec> exif;      // a stream's "strd": "AVIF", four bytes, the TIFF stream
    uint64_t dataBytes = 0;            // of stand-in frames in the "movi" list
};

// An AVI movie: RIFF "AVI ", "hdrl" (avih, one "strl" with strh, strf and strd, IDIT), "movi".
std::vector<uint8_t> MakeAvi(const AviSpec& recipe);

// Movie headers count seconds from 1904-01-01 UTC; this many lie between then and 1970.
inline constexpr uint64_t kSecondsFrom1904To1970 = 2082844800;

// Seconds since 1904-01-01 UTC of a UTC date text "YYYY:MM:DD HH:MM:SS", as movie headers hold them;
// nothing when it does not parse.
std::optional<uint64_t> MovieTimeOf(const std::string& utcDate);

// The bytes for a file named `path` by its extension (CR2, NEF, NRW, ARW, SR2, DNG, ORF, RW2, PEF, CR3,
// RAF, HEIC, HEIF, HIF, AVIF, MP4, MOV, M4V, 3GP, AVI) with the metadata of `exif` (for a movie:
// DateTimeOriginal as its header time, read as UTC; make and model as its user data); empty for
// another extension.
std::vector<uint8_t> MakeMediaFile(const std::string& path, const ExifSpec& exif, uint64_t dataBytes = 0);

}  // namespace kalvo::mkcard
