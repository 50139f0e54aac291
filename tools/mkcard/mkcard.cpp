/*
 * Builds JPEG files in memory around one encoded picture and writes them, or filler movies, to
 * disk. MakeJpeg paints and encodes, then hands the result to WithExif, which cuts off the leading
 * APP0/APP1 segments and puts the wanted ones before the unchanged rest. An empty vector means
 * failure up to WriteJpeg, which returns false without touching the disk. Both writers end in
 * WriteBytes, which makes folders, writes content and sets the time, in that order.
 */
#include "mkcard/mkcard.h"

#include "mkcard/exif_writer.h"
#include "mkcard/jpeg_encoder.h"
#include "mkcard/pixels.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace kalvo::mkcard {

namespace {

const std::vector<uint8_t> kJfifApp0 = {0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01,
                                        0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00};

struct SplitJpeg {
    std::vector<uint8_t> app0;  // the encoder's JFIF segment, empty when it wrote none
    size_t restStart = 0;       // first byte after the leading APP0/APP1 segments
};

// Finds the leading application segments an encoder or an earlier WithExif put after SOI.
bool SplitLeadingSegments(const std::vector<uint8_t>& jpeg, SplitJpeg& split) {
    if (jpeg.size() < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) return false;
    size_t pos = 2;
    while (pos + 4 <= jpeg.size() && jpeg[pos] == 0xFF && (jpeg[pos + 1] == 0xE0 || jpeg[pos + 1] == 0xE1)) {
        // The big-endian length counts its own two bytes but not the marker: 00 10 gives 16, so a
        // segment at 2 ends at 2 + 2 + 16 = 20. The check below keeps the copy inside the buffer.
        const size_t length = (size_t(jpeg[pos + 2]) << 8) | jpeg[pos + 3];
        if (length < 2 || pos + 2 + length > jpeg.size()) return false;
        if (jpeg[pos + 1] == 0xE0 && split.app0.empty()) {
            split.app0.assign(jpeg.begin() + pos, jpeg.begin() + pos + 2 + length);
        }
        pos += 2 + length;
    }
    split.restStart = pos;
    return true;
}

void Append(std::vector<uint8_t>& out, const std::vector<uint8_t>& bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// Enough of each container's header that `file` and eyes see a movie; the rest is filler.
std::vector<uint8_t> MovieHeader(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
    if (ext == ".MOV" || ext == ".MP4") {
        return {0, 0, 0, 0x14, 'f', 't', 'y', 'p', 'q', 't', ' ', ' ', 0, 0, 0, 0, 'q', 't', ' ', ' '};
    }
    if (ext == ".AVI") return {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' ', 'L', 'I', 'S', 'T'};
    return {};
}

}  // namespace

std::vector<uint8_t> MakeExifSegment(const ExifSpec& exif) {
    if (exif.layout == ExifLayout::None) return {};
    const std::vector<uint8_t> tiff = ExifWriter(exif.byteOrder).TiffBlock(exif);
    const size_t length = 2 + 6 + tiff.size();
    // The 16-bit length field also counts itself and the six prefix bytes, which leaves 65535 - 8
    // = 65527 bytes for the TIFF block.
    if (length > 0xFFFF) return {};
    std::vector<uint8_t> segment = {0xFF, 0xE1, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length),
                                    'E', 'x', 'i', 'f', 0, 0};
    Append(segment, tiff);
    return segment;
}

std::vector<uint8_t> WithExif(const std::vector<uint8_t>& jpeg, const ExifSpec& exif) {
    SplitJpeg split;
    if (!SplitLeadingSegments(jpeg, split)) return {};
    const std::vector<uint8_t> app1 = MakeExifSegment(exif);
    // Empty is right for layout None; for another layout the block was too big, and going on would
    // yield a picture silently lacking its EXIF.
    if (exif.layout != ExifLayout::None && app1.empty()) return {};
    const std::vector<uint8_t>& app0 = split.app0.empty() ? kJfifApp0 : split.app0;

    std::vector<uint8_t> out = {0xFF, 0xD8};
    out.reserve(jpeg.size() + app1.size() + app0.size());
    // App1First drops the JFIF segment instead of moving it behind APP1; None keeps it and appends
    // an empty app1.
    if (exif.layout != ExifLayout::App1First) Append(out, app0);
    Append(out, app1);
    out.insert(out.end(), jpeg.begin() + split.restStart, jpeg.end());
    return out;
}

std::vector<uint8_t> MakeJpeg(const PictureSpec& recipe) {
    JpegEncoder encoder;
    const std::vector<uint8_t> pixels = PaintPixels(recipe);
    const std::vector<uint8_t> plain = encoder.Encode(pixels, recipe.width, recipe.height, recipe.subsampling, recipe.quality);
    if (plain.empty()) {
        std::fprintf(stderr, "mkcard: %s\n", encoder.Error().c_str());
        return {};
    }
    if (!recipe.embedThumbnail) return WithExif(plain, recipe.exif);
    ExifSpec exif = recipe.exif;
    exif.thumbnail = EncodeThumbnail(encoder, pixels, recipe);
    return WithExif(plain, exif);
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes, int64_t fileTime) {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // The error code is not looked at: without the folder the stream fails to open, and the check
    // after close reports that.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes, so a late write error still reaches the check, and no later write can
        // replace the time set below.
        out.close();
        if (!out) return false;
    }
    if (fileTime == -1) return true;
    const timespec times[2] = {{static_cast<time_t>(fileTime), 0}, {static_cast<time_t>(fileTime), 0}};
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

bool WriteJpeg(const std::string& path, const PictureSpec& recipe, int64_t fileTime) {
    const std::vector<uint8_t> jpeg = MakeJpeg(recipe);
    return !jpeg.empty() && WriteBytes(path, jpeg, fileTime);
}

bool WriteMovie(const std::string& path, uint64_t bytes, int64_t fileTime) {
    const std::vector<uint8_t> header = MovieHeader(path);
    std::vector<uint8_t> content(bytes);
    // A movie shorter than its header gets only the header's first bytes, and the filler loop does
    // not run.
    std::copy_n(header.begin(), std::min<uint64_t>(header.size(), bytes), content.begin());
    uint64_t state = bytes * 2654435761u + 7;
    for (size_t i = header.size(); i < content.size(); ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // Takes the top byte because the low bits of such a generator repeat after short periods.
        content[i] = static_cast<uint8_t>(state >> 56);
    }
    return WriteBytes(path, content, fileTime);
}

// The -1 for an unparsable text is also what tells WriteBytes to leave the file time alone.
int64_t LocalTimeOf(const std::string& exifDate) {
    std::tm parts{};
    if (std::sscanf(exifDate.c_str(), "%4d:%2d:%2d %2d:%2d:%2d", &parts.tm_year, &parts.tm_mon, &parts.tm_mday,
                    &parts.tm_hour, &parts.tm_min, &parts.tm_sec) != 6) {
        return -1;
    }
    // tm counts years from 1900 and months from 0, so 2005:02 becomes 105 and 1; the negative
    // tm_isdst lets mktime work out daylight saving.
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    parts.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&parts));
}

}  // namespace kalvo::mkcard
