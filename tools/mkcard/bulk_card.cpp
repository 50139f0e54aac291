/*
 * Fills a card directory with many camera-like files of about a requested size, for benchmarks.
 * The pixel count that encodes to that size is measured first, then a few pictures are encoded
 * once and reused, while each file gets its own EXIF block, path and file time. The bulk writer
 * makes JPEG files only; the mixed writer cycles through a JPEG, a CR3 and a movie that share one
 * shot. An empty byte vector or a zero pixel count is how a failed step reports itself, and the
 * writers stop at the first one.
 */
#include "mkcard/mkcard.h"

#include "mkcard/jpeg_encoder.h"
#include "mkcard/media_files.h"
#include "mkcard/pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

namespace kalvo::mkcard {

namespace {

struct BulkCamera {
    const char* make;
    const char* model;
    ByteOrder order;
};

// The index of a shot picks its camera in turn, so both byte orders alternate from one shot to the
// next.
const BulkCamera kBulkCameras[] = {
    {"Canon", "Canon EOS 5D Mark II", ByteOrder::Intel},
    {"NIKON CORPORATION", "NIKON D700", ByteOrder::Motorola},
    {"SONY", "ILCE-7M3", ByteOrder::Intel},
    {"OLYMPUS IMAGING CORP.", "E-M5", ByteOrder::Motorola},
};

// Distinct pictures per card; files beyond them share a picture with another EXIF block, which keeps
// writing thousands of camera-sized files from being bound by the encoder.
constexpr int kDistinctPictures = 4;
constexpr int kFilesPerFolder = 1000;

// Nearest multiple of 16, never below 16: 1000 / 16 is 62.5, which rounds up to 63 and gives 1008.
int RoundTo16(double side) { return std::max(16, static_cast<int>(std::lround(side / 16.0)) * 16); }

// From w * (3/4 * w) = pixels the width is the root of pixels * 4/3. 786432 pixels give 1024, and
// three quarters of that is 768.
PictureSpec BulkRecipe(uint64_t pixels, uint32_t seed) {
    PictureSpec recipe;
    // 4:3 like most camera sensors; whole MCUs so every picture can also be turned losslessly.
    recipe.width = RoundTo16(std::sqrt(double(pixels) * 4.0 / 3.0));
    // Taken from the rounded width, so that the shape stays close to 4:3 after both roundings.
    recipe.height = RoundTo16(recipe.width * 3.0 / 4.0);
    recipe.quality = 90;
    recipe.detail = 40;
    recipe.seed = seed;
    // The shared picture is encoded bare; WithExif adds a different block for each file later.
    recipe.exif.layout = ExifLayout::None;
    return recipe;
}

std::vector<uint8_t> Encode(JpegEncoder& encoder, const PictureSpec& recipe) {
    return encoder.Encode(PaintPixels(recipe), recipe.width, recipe.height, recipe.subsampling, recipe.quality);
}

// One of the card's pictures with the thumbnail its camera embeds in the EXIF block.
struct BulkPicture {
    std::vector<uint8_t> jpeg;
    std::vector<uint8_t> thumbnail;
};

BulkPicture EncodeWithThumbnail(JpegEncoder& encoder, const PictureSpec& recipe) {
    const std::vector<uint8_t> pixels = PaintPixels(recipe);
    return {encoder.Encode(pixels, recipe.width, recipe.height, recipe.subsampling, recipe.quality),
            EncodeThumbnail(encoder, pixels, recipe)};
}

// The pixel count whose encoding lands near `bytesEach`: measured on a small picture, then corrected
// once at full size because bytes per pixel drift with the picture's size.
uint64_t PixelsFor(JpegEncoder& encoder, uint64_t bytesEach) {
    // The probe goes through the same recipe as the final pictures, because quality and detail
    // decide how many bytes a pixel costs.
    const PictureSpec probe = BulkRecipe(1024 * 768, 1);
    const std::vector<uint8_t> small = Encode(encoder, probe);
    // Zero means that encoding failed. The lower bound of 64 * 48 below keeps a real result from
    // ever being zero.
    if (small.empty()) return 0;
    const double bytesPerPixel = double(small.size()) / (double(probe.width) * probe.height);
    // If the probe's 786432 pixels take 393216 bytes, a pixel costs half a byte, and a wish for
    // 5000000 bytes gives a guess of 10000000 pixels.
    const uint64_t guess = std::max<uint64_t>(64 * 48, static_cast<uint64_t>(bytesEach / bytesPerPixel));
    const PictureSpec sized = BulkRecipe(guess, 1);
    const std::vector<uint8_t> full = Encode(encoder, sized);
    if (full.empty()) return 0;
    const double scale = double(bytesEach) / double(full.size());
    // Scales the rounded picture that was really encoded, not the guess. If it came out a quarter
    // too large, scale is 0.8 and the pixel count shrinks by a fifth.
    return std::max<uint64_t>(64 * 48, static_cast<uint64_t>(double(sized.width) * sized.height * scale));
}

// Formats in the machine's local time zone, since EXIF dates carry no zone. The text is 19
// characters for a four-digit year, so it fits the buffer with its terminator.
std::string ExifDate(std::time_t time) {
    std::tm parts{};
    localtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y:%m:%d %H:%M:%S", &parts);
    return text;
}

// Camera and orientation both follow from the index, so the same index gives the same block. Index
// 1 gets orientation 6 and index 4 gets 8; indexes 0, 2 and 3 stay at 1.
ExifSpec BulkExif(int index, std::time_t shot) {
    const BulkCamera& camera = kBulkCameras[index % std::size(kBulkCameras)];
    ExifSpec exif;
    exif.byteOrder = camera.order;
    exif.make = AsciiTag{camera.make, std::nullopt, std::nullopt};
    exif.model = AsciiTag{camera.model, std::nullopt, std::nullopt};
    // A third of a camera's pictures are taken upright, turned one way or the other.
    exif.orientation = index % 3 != 1 ? 1 : index % 2 == 1 ? 6 : 8;
    exif.dateTime = AsciiTag{ExifDate(shot), std::nullopt, std::nullopt};
    exif.dateTimeOriginal = exif.dateTime;
    return exif;
}

// The folder number rises every 1000 files while the file number starts again at 1: index 999 is
// 100BENCH/IMG_1000.JPG and index 1000 is 101BENCH/IMG_0001.JPG.
std::string BulkPath(const std::string& root, int index, const char* stem = "IMG", const char* extension = "JPG") {
    char name[64];
    std::snprintf(name, sizeof name, "/DCIM/%03dBENCH/%s_%04d.%s", 100 + index / kFilesPerFolder, stem,
                  index % kFilesPerFolder + 1, extension);
    return root + name;
}

}  // namespace

bool WriteBulkCard(const std::string& root, int count, uint64_t bytesEach) {
    JpegEncoder encoder;
    const uint64_t pixels = PixelsFor(encoder, bytesEach);
    if (pixels == 0) {
        std::fprintf(stderr, "mkcard: %s\n", encoder.Error().c_str());
        return false;
    }
    std::vector<BulkPicture> pictures;
    // A card with fewer files than distinct pictures encodes only what it needs. The seed differs
    // per picture, so each is painted from its own recipe.
    for (int i = 0; i < std::min(count, kDistinctPictures); ++i) {
        pictures.push_back(EncodeWithThumbnail(encoder, BulkRecipe(pixels, 100 + i)));
        if (pictures.back().jpeg.empty() || pictures.back().thumbnail.empty()) return false;
    }
    const std::time_t start = static_cast<std::time_t>(LocalTimeOf("2023:06:10 09:00:00"));
    for (int i = 0; i < count; ++i) {
        // Shots lie 23 seconds apart, so dates rise with the file number.
        const std::time_t shot = start + std::time_t{i} * 23;
        const BulkPicture& picture = pictures[i % pictures.size()];
        ExifSpec exif = BulkExif(i, shot);
        exif.thumbnail = picture.thumbnail;
        const std::vector<uint8_t> jpeg = WithExif(picture.jpeg, exif);
        const std::string path = BulkPath(root, i);
        // The file time is one second after the shot. Files written before a failure stay on the
        // card.
        if (jpeg.empty() || !WriteBytes(path, jpeg, shot + 1)) {
            std::fprintf(stderr, "mkcard: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

// Every three indexes form one shot with the same date, camera and orientation, so a count of 9
// gives three shots in three formats each.
bool WriteMixedCard(const std::string& root, int count, uint64_t bytesEach) {
    JpegEncoder encoder;
    const uint64_t pixels = PixelsFor(encoder, bytesEach);
    // A failed measurement becomes an empty picture, so that it and a failed encoding end in the
    // same check below.
    const BulkPicture picture = pixels == 0 ? BulkPicture{} : EncodeWithThumbnail(encoder, BulkRecipe(pixels, 100));
    if (picture.jpeg.empty() || picture.thumbnail.empty()) {
        std::fprintf(stderr, "mkcard: %s\n", encoder.Error().c_str());
        return false;
    }
    const std::time_t start = static_cast<std::time_t>(LocalTimeOf("2023:06:10 09:00:00"));
    for (int i = 0; i < count; ++i) {
        const std::time_t shot = start + std::time_t{i / 3} * 23;
        ExifSpec exif = BulkExif(i / 3, shot);
        std::vector<uint8_t> bytes;
        std::string path;
        // Leaves 4096 bytes of the wanted size for the headers and metadata around the payload.
        // The comparison keeps the unsigned subtraction from wrapping for small sizes.
        const uint64_t rest = bytesEach > 4096 ? bytesEach - 4096 : 0;
        switch (i % 3) {
            case 0:
                exif.thumbnail = picture.thumbnail;
                bytes = WithExif(picture.jpeg, exif);
                path = BulkPath(root, i);
                break;
            case 1:
                bytes = MakeCr3(exif, rest);
                // Uses the index of the JPEG just before it, so the pair shares name and folder:
                // indexes 3 and 4 give IMG_0004.JPG and IMG_0004.CR3. The movie at index 5 becomes
                // MVI_0006.MP4.
                path = BulkPath(root, i - 1, "IMG", "CR3");
                break;
            default: {
                MovieSpec movie;
                // Movie headers count seconds from 1904, the shot time counts them from 1970.
                movie.headerTime = static_cast<uint64_t>(shot) + kSecondsFrom1904To1970;
                // BulkExif sets make and model for every index, so both can be dereferenced here.
                movie.make = exif.make->text;
                movie.model = exif.model->text;
                movie.dataBytes = rest;
                // Half the cameras write the movie's header after its frames, once they know them all.
                movie.moovFirst = (i / 3) % 2 == 0;
                bytes = MakeIsoMovie(movie);
                path = BulkPath(root, i, "MVI", "MP4");
                break;
            }
        }
        if (bytes.empty() || !WriteBytes(path, bytes, shot + 1)) {
            std::fprintf(stderr, "mkcard: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace kalvo::mkcard
