#pragma once

// Reads back what the picture work wrote: which corner of a picture carries mkcard's red mark, and
// the EXIF values that must survive a turn. Header-only so each test program can use it.

#include <libexif/exif-data.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_bytes.h"
#include "platform/image.h"
#include "platform/jpeg_segments.h"

namespace kalvo::test {

enum class Corner { None, TopLeft, TopRight, BottomLeft, BottomRight, Several };

inline bool IsMarkRed(PixelColor c) { return c.red > 170 && c.green < 90 && c.blue < 90; }

// The corner whose eighth-by-eighth block is red (mkcard's markTopLeft), read through GetPixelColor,
// whose row 0 is the bottom row.
inline Corner MarkedCorner(const Image& image) {
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    const int left = w / 16, right = w - 1 - w / 16;
    const int top = h - 1 - h / 16, bottom = h / 16;
    Corner found = Corner::None;
    auto check = [&](int x, int y, Corner corner) {
        if (!IsMarkRed(image.GetPixelColor(x, y))) return;
        found = found == Corner::None ? corner : Corner::Several;
    };
    check(left, top, Corner::TopLeft);
    check(right, top, Corner::TopRight);
    check(left, bottom, Corner::BottomLeft);
    check(right, bottom, Corner::BottomRight);
    return found;
}

// The orientation tag of the file's EXIF block; 0 when the file has none.
inline int OrientationInFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, bytes)) return 0;
    SegmentSpan exif = FindExifSegment(bytes.data(), bytes.size());
    return exif.size == 0 ? 0 : ExifOrientation(bytes.data() + exif.offset, exif.size);
}

// DateTimeOriginal of the file as libexif reads it; empty when absent.
inline std::string ShootingDateInFile(const std::string& path) {
    ExifData* data = exif_data_new_from_file(path.c_str());
    if (data == nullptr) return {};
    std::string text;
    if (ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_EXIF], EXIF_TAG_DATE_TIME_ORIGINAL)) {
        char buffer[64] = {};
        exif_entry_get_value(entry, buffer, sizeof buffer);
        text = buffer;
    }
    exif_data_unref(data);
    return text;
}

inline std::vector<uint8_t> FileBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    ReadFileBytes(path, bytes);
    return bytes;
}

}  // namespace kalvo::test
