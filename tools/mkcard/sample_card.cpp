/*
 * Writes a fixed sample card from tables: cameras, pictures and movies. Each picture row names a
 * camera, and SpecOf merges the two into a PictureSpec that WriteJpeg renders and saves. Movie
 * rows hold only a path, a size and a time, and go straight to WriteMovie. File times pass through
 * LocalTimeOf, so the stored timestamps depend on the time zone of the machine, while the EXIF
 * texts do not.
 */
#include "mkcard/mkcard.h"

#include <cstdio>
#include <string>

namespace kalvo::mkcard {

namespace {

// One camera's habits: what it writes into EXIF and how big its pictures are.
struct Camera {
    const char* make;
    const char* model;
    ByteOrder order;
    // None also drops the make, dates and orientation, since no EXIF block is written to hold
    // them.
    ExifLayout layout;
    int width;
    int height;
    Subsampling subsampling;
};

// Sides that are not whole blocks (636x477) and grey pictures are on the card on purpose: turning and
// thumbnailing take other paths for them.
const Camera kCameras[] = {
    {"Canon", "Canon PowerShot S50", ByteOrder::Intel, ExifLayout::App1First, 640, 480, Subsampling::S422},
    {"NIKON CORPORATION", "NIKON D70", ByteOrder::Motorola, ExifLayout::App1First, 600, 400, Subsampling::S420},
    {"OLYMPUS IMAGING CORP.", "E-300/Pro", ByteOrder::Intel, ExifLayout::JfifThenApp1, 636, 477, Subsampling::S420},
    {"FUJIFILM", "FinePix F10:Zoom", ByteOrder::Motorola, ExifLayout::App1First, 640, 480, Subsampling::S420},
    {"FUJIFILM", "", ByteOrder::Motorola, ExifLayout::None, 640, 480, Subsampling::S420},
    {"HP", "PhotoSmart 715", ByteOrder::Intel, ExifLayout::App1First, 640, 480, Subsampling::Grey},
    {"HP", "PhotoSmart 715", ByteOrder::Intel, ExifLayout::App1First, 640, 480, Subsampling::S444},
    {"Canon", "Canon PowerShot S50", ByteOrder::Intel, ExifLayout::App1First, 160, 120, Subsampling::S420},
};
// The values index kCameras, so the order here must match the rows there: kCanon is 0 and
// kCanonPreview is 7, the 160x120 row. A row inserted in only one of the two would give the
// cameras after it the wrong settings.
enum CameraId { kCanon, kNikon, kOlympus, kFuji, kFujiNoExif, kHpGrey, kHp, kCanonPreview };

// Where a picture has a real DateTime, its file time is one second later. For DSCF0002.JPG that
// second crosses the new year: the EXIF says 2004, the file 2005, so a reader that falls back to
// the file time gets another year.
struct Shot {
    const char* path;  // under DCIM/
    CameraId camera;
    const char* original;  // DateTimeOriginal, or nullptr to leave it out
    const char* dateTime;  // DateTime, or nullptr to leave it out
    int orientation;
    const char* fileTime;  // the file's last-write time as a local date text
};

// IMG_0003/IMG_0004 share a second; IMG_0002 has a DateTime after its DateTimeOriginal; the HP clock
// was never set; the FUJIFILM shots cross a new year; PREVIEW holds the camera's small copies.
const Shot kShots[] = {
    {"100CANON/IMG_0001.JPG", kCanon, "2005:02:14 11:58:10", "2005:02:14 11:58:10", 1, "2005:02:14 11:58:11"},
    {"100CANON/IMG_0002.JPG", kCanon, "2005:02:14 11:59:58", "2005:02:14 12:00:00", 1, "2005:02:14 12:00:01"},
    {"100CANON/IMG_0003.JPG", kCanon, "2005:02:14 12:01:30", "2005:02:14 12:01:30", 1, "2005:02:14 12:01:31"},
    {"100CANON/IMG_0004.JPG", kCanon, "2005:02:14 12:01:30", "2005:02:14 12:01:30", 1, "2005:02:14 12:01:31"},
    {"100CANON/IMG_0005.JPG", kCanon, "2005:02:14 12:05:00", "2005:02:14 12:05:00", 6, "2005:02:14 12:05:01"},
    {"100CANON/IMG_0006.JPG", kCanon, "2005:02:15 09:10:00", "2005:02:15 09:10:00", 1, "2005:02:15 09:10:01"},
    {"100CANON/IMG_0007.JPG", kCanon, "2005:02:15 09:12:44", "2005:02:15 09:12:44", 8, "2005:02:15 09:12:45"},
    {"100CANON/IMG_0008.JPG", kCanon, "2005:02:15 18:40:05", "2005:02:15 18:40:05", 1, "2005:02:15 18:40:06"},
    {"100CANON/PREVIEW/IMG_0001.JPG", kCanonPreview, "2005:02:14 11:58:10", "2005:02:14 11:58:10", 1, "2005:02:14 11:58:11"},
    {"100CANON/PREVIEW/IMG_0002.JPG", kCanonPreview, "2005:02:14 11:59:58", "2005:02:14 12:00:00", 1, "2005:02:14 12:00:01"},
    {"100CANON/PREVIEW/IMG_0005.JPG", kCanonPreview, "2005:02:14 12:05:00", "2005:02:14 12:05:00", 6, "2005:02:14 12:05:01"},
    {"101NIKON/DSC_0101.JPG", kNikon, "2005:03:01 10:00:00", "2005:03:01 10:00:00", 1, "2005:03:01 10:00:01"},
    {"101NIKON/DSC_0102.JPG", kNikon, "2005:03:01 10:00:07", "2005:03:01 10:00:07", 1, "2005:03:01 10:00:08"},
    {"101NIKON/DSC_0103.JPG", kNikon, "2005:03:01 10:02:19", "2005:03:01 10:02:19", 8, "2005:03:01 10:02:20"},
    {"101NIKON/DSC_0104.JPG", kNikon, "2005:03:02 16:45:00", "2005:03:02 16:45:00", 6, "2005:03:02 16:45:01"},
    {"101NIKON/DSC_0105.JPG", kNikon, "2005:03:02 16:47:31", "2005:03:02 16:47:31", 1, "2005:03:02 16:47:32"},
    {"102OLYMP/P2140001.JPG", kOlympus, "2005:02:14 13:20:00", "2005:02:14 13:20:00", 1, "2005:02:14 13:20:01"},
    {"102OLYMP/P2140002.JPG", kOlympus, "2005:02:14 13:21:15", "2005:02:14 13:21:15", 1, "2005:02:14 13:21:16"},
    {"102OLYMP/P2140003.JPG", kOlympus, "2005:02:14 13:25:40", "2005:02:14 13:25:40", 6, "2005:02:14 13:25:41"},
    {"102OLYMP/P2140004.JPG", kOlympus, "2005:02:14 13:30:02", "2005:02:14 13:30:02", 8, "2005:02:14 13:30:03"},
    {"103_FUJI/DSCF0001.JPG", kFuji, "2004:12:31 23:58:30", "2004:12:31 23:58:30", 1, "2004:12:31 23:58:31"},
    {"103_FUJI/DSCF0002.JPG", kFuji, "2004:12:31 23:59:59", "2004:12:31 23:59:59", 1, "2005:01:01 00:00:00"},
    {"103_FUJI/DSCF0003.JPG", kFuji, "2005:01:01 00:00:20", "2005:01:01 00:00:20", 1, "2005:01:01 00:00:21"},
    {"103_FUJI/DSCF0004.JPG", kFujiNoExif, nullptr, nullptr, 0, "2005:01:01 00:03:00"},
    {"104HPIMG/IM000001.JPG", kHpGrey, nullptr, "2003:07:20 08:15:00", 0, "2003:07:20 08:15:01"},
    {"104HPIMG/IM000002.JPG", kHp, nullptr, "0000:00:00 00:00:00", 1, "2003:07:20 08:20:00"},
    {"104HPIMG/IM000003.JPG", kHp, nullptr, "2003:07:20 08:25:33", 1, "2003:07:20 08:25:34"},
};

// No camera or shooting date here: WriteMovie stores no metadata, so the file time is the only
// date a movie on this card has.
struct Movie {
    const char* path;
    uint64_t bytes;
    const char* fileTime;
};

// The extension picks the header: 20 bytes for .MOV, 16 for .AVI. Generated filler makes up the
// rest of the 1572864 and 1048576 bytes.
const Movie kMovies[] = {
    {"100CANON/MVI_0009.MOV", 1536 * 1024, "2005:02:15 19:02:10"},
    {"103_FUJI/DSCF0005.AVI", 1024 * 1024, "2005:01:01 00:05:45"},
};

// Null means no tag, whereas an empty text would still make one. With type and count unset the tag
// is well-formed: a date of 19 characters counts 20 with its zero and goes to a value offset,
// while "HP" counts 3 and fits in the entry's value field.
std::optional<AsciiTag> Ascii(const char* text) {
    if (text == nullptr) return std::nullopt;
    return AsciiTag{text, std::nullopt, std::nullopt};
}

PictureSpec SpecOf(const Shot& shot, uint32_t seed) {
    const Camera& camera = kCameras[shot.camera];
    PictureSpec recipe;
    recipe.width = camera.width;
    recipe.height = camera.height;
    recipe.subsampling = camera.subsampling;
    recipe.seed = seed;
    // Turned pictures carry the mark so a viewer (or a test) sees which corner ended up where.
    recipe.markTopLeft = shot.orientation > 1;
    recipe.exif.layout = camera.layout;
    recipe.exif.byteOrder = camera.order;
    recipe.exif.make = Ascii(camera.make);
    // An empty model leaves the tag out instead of writing one with no text.
    if (*camera.model != '\0') recipe.exif.model = Ascii(camera.model);
    // Dates are copied unchecked, so IM000002.JPG carries its all-zero DateTime as it stands and
    // only its file time gives a usable date.
    recipe.exif.dateTime = Ascii(shot.dateTime);
    recipe.exif.dateTimeOriginal = Ascii(shot.original);
    // Orientation 0 leaves the tag out, while 1 writes it: the grey HP picture has an EXIF block
    // without an orientation, the two colour ones have it.
    recipe.exif.orientation = shot.orientation;
    // As cameras do, but the small copies in PREVIEW.
    recipe.embedThumbnail = camera.layout != ExifLayout::None && camera.width > 160;
    return recipe;
}

}  // namespace

// Stops at the first file that fails and leaves those already written in place. Files of the same
// name are overwritten; others under the root stay.
bool WriteSampleCard(const std::string& root) {
    const std::string dcim = root + "/DCIM/";
    // The seed follows the row's place in kShots, so IMG_0003 and IMG_0004 differ in pixels though
    // their metadata match. The PREVIEW files are not reduced copies of their namesakes: IMG_0001
    // is painted with seed 1, its preview, the ninth row, with seed 9. Inserting a row changes the
    // pixels of the pictures after it.
    uint32_t seed = 1;
    for (const Shot& shot : kShots) {
        const std::string path = dcim + shot.path;
        if (!WriteJpeg(path, SpecOf(shot, seed++), LocalTimeOf(shot.fileTime))) {
            std::fprintf(stderr, "mkcard: cannot write %s\n", path.c_str());
            return false;
        }
    }
    for (const Movie& movie : kMovies) {
        const std::string path = dcim + movie.path;
        if (!WriteMovie(path, movie.bytes, LocalTimeOf(movie.fileTime))) {
            std::fprintf(stderr, "mkcard: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace kalvo::mkcard
