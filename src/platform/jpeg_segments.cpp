#include "platform/jpeg_segments.h"

#include <cstring>

namespace kalvo {

namespace {

constexpr uint8_t kSoi = 0xD8;
constexpr uint8_t kEoi = 0xD9;
constexpr uint8_t kSos = 0xDA;
constexpr uint8_t kApp0 = 0xE0;
constexpr uint8_t kApp1 = 0xE1;
constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kTypeShort = 3;
constexpr uint16_t kTypeLong = 4;
constexpr uint16_t kThumbnailOffsetTag = 0x0201;
constexpr uint16_t kThumbnailLengthTag = 0x0202;
// Marker (2) + length (2) + "Exif\0\0" (6).
constexpr size_t kTiffStart = 10;

uint16_t BigEndian16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

bool StartsWithSoi(const uint8_t* jpeg, size_t size) { return size >= 2 && jpeg[0] == 0xFF && jpeg[1] == kSoi; }

// Markers that stand alone, without a length field.
bool IsStandalone(uint8_t marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

// Calls `visit(marker, offset, length)` for each segment with a length field before the first scan,
// until it returns false; ends quietly at bytes that do not continue a JPEG.
template <typename Visit>
void WalkSegments(const uint8_t* jpeg, size_t size, Visit visit) {
    if (!StartsWithSoi(jpeg, size)) return;
    size_t at = 2;
    while (at + 4 <= size) {
        if (jpeg[at] != 0xFF) return;
        const uint8_t marker = jpeg[at + 1];
        if (marker == 0xFF) {  // fill byte before a marker
            ++at;
            continue;
        }
        if (marker == kSos || marker == kEoi) return;
        if (IsStandalone(marker)) {
            at += 2;
            continue;
        }
        const size_t length = BigEndian16(jpeg + at + 2);
        if (length < 2 || length > size - at - 2) return;
        if (!visit(marker, at, length)) return;
        at += length + 2;
    }
}

// Reads the numbers of a TIFF block in its own byte order.
class TiffView {
public:
    TiffView(uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool ReadHeader() {
        if (m_size < 8) return false;
        if (m_data[0] == 'I' && m_data[1] == 'I') m_intel = true;
        else if (m_data[0] == 'M' && m_data[1] == 'M') m_intel = false;
        else return false;
        return Read16(2) == 42;
    }

    bool Fits(size_t offset, size_t length) const { return offset <= m_size && length <= m_size - offset; }

    uint16_t Read16(size_t at) const {
        const uint8_t* p = m_data + at;
        return m_intel ? static_cast<uint16_t>(p[0] | (p[1] << 8)) : static_cast<uint16_t>((p[0] << 8) | p[1]);
    }

    uint32_t Read32(size_t at) const {
        const uint8_t* p = m_data + at;
        if (m_intel) return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
        return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
    }

    void Write16(size_t at, uint16_t value) {
        uint8_t* p = m_data + at;
        p[m_intel ? 0 : 1] = static_cast<uint8_t>(value & 0xFF);
        p[m_intel ? 1 : 0] = static_cast<uint8_t>(value >> 8);
    }

    // Offset of the first entry `tag` of the IFD at `ifd`, or 0 when there is none or the IFD does not
    // lie whole within the block.
    size_t EntryOf(size_t ifd, uint16_t tag) const {
        if (!Fits(ifd, 2)) return 0;
        const size_t count = Read16(ifd);
        if (!Fits(ifd + 2, count * 12)) return 0;
        for (size_t i = 0; i < count; ++i) {
            const size_t entry = ifd + 2 + i * 12;
            if (Read16(entry) == tag) return entry;
        }
        return 0;
    }

    // The offset of the IFD after the one at `ifd`, 0 when there is none or it cannot be read.
    size_t NextIfd(size_t ifd) const {
        if (!Fits(ifd, 2)) return 0;
        const size_t next = ifd + 2 + size_t{Read16(ifd)} * 12;
        return Fits(next, 4) ? Read32(next) : 0;
    }

    // The value of entry `tag` of the IFD at `ifd` as a number (SHORT or LONG, count 1); 0 when the
    // entry is missing or of another form.
    uint32_t NumberOf(size_t ifd, uint16_t tag) const {
        const size_t entry = EntryOf(ifd, tag);
        if (entry == 0 || Read32(entry + 4) != 1) return 0;
        const uint16_t type = Read16(entry + 2);
        if (type == kTypeShort) return Read16(entry + 8);
        return type == kTypeLong ? Read32(entry + 8) : 0;
    }

    // Offset of the value field of IFD0's orientation entry, or 0 when there is none.
    size_t OrientationValueOffset() const {
        const size_t entry = EntryOf(Read32(4), kOrientationTag);
        if (entry == 0 || Read16(entry + 2) != kTypeShort || Read32(entry + 4) != 1) return 0;
        return entry + 8;
    }

private:
    uint8_t* m_data;
    size_t m_size;
    bool m_intel = true;
};

// The TIFF block inside an APP1 EXIF segment, bounded by the segment's own length field.
bool TiffBlockOf(const uint8_t* segment, size_t size, size_t& tiffSize) {
    if (size < kTiffStart || segment[0] != 0xFF || segment[1] != kApp1) return false;
    size_t declared = static_cast<size_t>(BigEndian16(segment + 2)) + 2;
    if (declared > size || declared < kTiffStart) return false;
    if (std::memcmp(segment + 4, "Exif\0\0", 6) != 0) return false;
    tiffSize = declared - kTiffStart;
    return true;
}

}  // namespace

SegmentSpan FindExifSegment(const uint8_t* jpeg, size_t size) {
    SegmentSpan found;
    WalkSegments(jpeg, size, [&](uint8_t marker, size_t at, size_t length) {
        if (marker != kApp1 || length < 8 || std::memcmp(jpeg + at + 4, "Exif\0\0", 6) != 0) return true;
        found = {at, length + 2};
        return false;
    });
    return found;
}

bool SetExifOrientation(uint8_t* segment, size_t size, uint16_t value) {
    size_t tiffSize = 0;
    if (!TiffBlockOf(segment, size, tiffSize)) return false;
    TiffView tiff(segment + kTiffStart, tiffSize);
    if (!tiff.ReadHeader()) return false;
    size_t valueAt = tiff.OrientationValueOffset();
    if (valueAt == 0) return false;
    tiff.Write16(valueAt, value);
    return true;
}

uint16_t ExifOrientation(const uint8_t* segment, size_t size) {
    size_t tiffSize = 0;
    if (!TiffBlockOf(segment, size, tiffSize)) return 0;
    // TiffView only reads here; the cast lets one class serve reading and rewriting.
    TiffView tiff(const_cast<uint8_t*>(segment) + kTiffStart, tiffSize);
    if (!tiff.ReadHeader()) return 0;
    size_t valueAt = tiff.OrientationValueOffset();
    return valueAt == 0 ? 0 : tiff.Read16(valueAt);
}

SegmentSpan ExifThumbnail(const uint8_t* segment, size_t size) {
    size_t tiffSize = 0;
    if (!TiffBlockOf(segment, size, tiffSize)) return {};
    TiffView tiff(const_cast<uint8_t*>(segment) + kTiffStart, tiffSize);
    if (!tiff.ReadHeader()) return {};
    const size_t ifd1 = tiff.NextIfd(tiff.Read32(4));
    if (ifd1 == 0) return {};
    const size_t offset = tiff.NumberOf(ifd1, kThumbnailOffsetTag);
    const size_t length = tiff.NumberOf(ifd1, kThumbnailLengthTag);
    if (offset == 0 || length == 0 || !tiff.Fits(offset, length)) return {};
    return {kTiffStart + offset, length};
}

bool JpegFrameSize(const uint8_t* jpeg, size_t size, int& width, int& height) {
    bool found = false;
    WalkSegments(jpeg, size, [&](uint8_t marker, size_t at, size_t length) {
        // SOF0..SOF15 but DHT (C4), JPG (C8) and DAC (CC).
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (!frame || length < 7) return true;
        height = BigEndian16(jpeg + at + 5);
        width = BigEndian16(jpeg + at + 7);
        found = width > 0 && height > 0;
        return false;
    });
    return found;
}

std::vector<uint8_t> WithExifSegment(const std::vector<uint8_t>& jpeg, const std::vector<uint8_t>& exif) {
    if (exif.empty() || !StartsWithSoi(jpeg.data(), jpeg.size())) return jpeg;
    size_t rest = 2;
    if (jpeg.size() >= 6 && jpeg[2] == 0xFF && jpeg[3] == kApp0) {
        size_t app0 = static_cast<size_t>(BigEndian16(jpeg.data() + 4)) + 2;
        if (app0 <= jpeg.size() - 2) rest += app0;
    }
    std::vector<uint8_t> out;
    out.reserve(jpeg.size() + exif.size());
    out.insert(out.end(), jpeg.begin(), jpeg.begin() + 2);
    out.insert(out.end(), exif.begin(), exif.end());
    out.insert(out.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(rest), jpeg.end());
    return out;
}

}  // namespace kalvo
