#include "engine/naming/tiff_ifd_reader.h"

#include <optional>
#include <string>

#include "engine/naming/camera_name.h"
#include "engine/naming/exif_date_time.h"

namespace kalvo {

namespace {

constexpr uint64_t kHeaderSize = 8;
constexpr uint64_t kEntrySize = 12;
constexpr uint32_t kDateTextCount = 20;  // "YYYY:MM:DD HH:MM:SS" and its zero byte

constexpr uint16_t kTagMake = 0x010F;
constexpr uint16_t kTagModel = 0x0110;
constexpr uint16_t kTagOrientation = 0x0112;
constexpr uint16_t kTagDateTime = 0x0132;
constexpr uint16_t kTagExifIfd = 0x8769;
constexpr uint16_t kTagDateTimeOriginal = 0x9003;
constexpr uint16_t kTagOffsetTimeOriginal = 0x9011;
constexpr uint32_t kOffsetTextCount = 7;  // "+HH:MM" and its zero byte
constexpr uint16_t kTypeAscii = 2;
constexpr uint16_t kTypeLong = 4;

// The TIFF stream with bounds-checked access in its byte order. Positions count from the TIFF header
// and are 64-bit, so that a 32-bit offset added to anything cannot wrap.
class TiffView {
public:
    TiffView(MediaBytes& bytes, uint64_t base, uint64_t length, bool bigEndian)
        : m_bytes(bytes), m_base(base), m_length(length), m_bigEndian(bigEndian) {}

    // The `length` bytes at `position`, valid until the next call; null when they do not lie whole
    // within the stream (or the file).
    const uint8_t* At(uint64_t position, uint64_t length) const {
        if (position > m_length || length > m_length - position) return nullptr;
        return m_bytes.At(m_base + position, length);
    }

    uint16_t U16(const uint8_t* p) const {
        return m_bigEndian ? static_cast<uint16_t>(p[0] << 8 | p[1]) : static_cast<uint16_t>(p[1] << 8 | p[0]);
    }

    uint32_t U32(const uint8_t* p) const {
        if (m_bigEndian) return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
        return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
    }

private:
    MediaBytes& m_bytes;
    uint64_t m_base;
    uint64_t m_length;
    bool m_bigEndian;
};

struct IfdEntry {
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    uint32_t value;     // the value field read as a number; an offset when the value does not fit
    uint8_t field[4];   // the value field as it stands
};

// How the walk of one IFD ended.
enum class WalkEnd {
    AllEntries,    // every entry was visited (or the count could not be read)
    Stopped,       // the visitor asked to stop
    OutsideBlock,  // an entry did not lie whole within the stream; the entries before it were visited
};

// Walks the IFD at `offset`, calling `visit` for each entry until it returns false. The walk ends at
// the first entry that does not lie whole within the stream.
template <typename Visit>
WalkEnd WalkIfd(const TiffView& view, uint64_t offset, Visit visit) {
    const uint8_t* countBytes = view.At(offset, 2);
    if (countBytes == nullptr) return WalkEnd::AllEntries;
    const uint16_t count = view.U16(countBytes);
    for (uint16_t i = 0; i < count; ++i) {
        const uint8_t* p = view.At(offset + 2 + uint64_t{i} * kEntrySize, kEntrySize);
        if (p == nullptr) return WalkEnd::OutsideBlock;
        IfdEntry entry{view.U16(p), view.U16(p + 2), view.U32(p + 4), view.U32(p + 8), {p[8], p[9], p[10], p[11]}};
        if (!visit(entry)) return WalkEnd::Stopped;
    }
    return WalkEnd::AllEntries;
}

// An ASCII value of `count` bytes counting its zero byte; held in the value field up to 4 bytes.
std::optional<std::string> AsciiValue(const TiffView& view, const IfdEntry& entry) {
    if (entry.count == 0) return std::string();
    const uint64_t length = entry.count - 1;
    if (entry.count <= 4) return TextUpToZero(entry.field, length);
    const uint8_t* text = view.At(entry.value, length);
    if (text == nullptr) return std::nullopt;
    return TextUpToZero(text, length);
}

// Reads a date tag into `info`; false (reason and time set) when it is malformed.
bool ReadDateTag(const TiffView& view, const IfdEntry& entry, ShootingInfo& info) {
    const uint8_t* text = entry.type == kTypeAscii && entry.count == kDateTextCount
                              ? view.At(entry.value, kDateTextCount)
                              : nullptr;
    const int64_t time = text != nullptr ? ParseExifDateTime(TextUpToZero(text, kDateTextCount)) : -1;
    info.shootingTime = time;
    if (time != -1) return true;
    info.reason = ExifReason::BadDate;
    return false;
}

class IfdReader {
public:
    IfdReader(const TiffView& view, ShootingInfo& info) : m_view(view), m_info(info) {}

    // Walks IFD0 and then the Exif IFD; false when a date tag ended the read.
    bool ReadFromIfd0(uint32_t ifd0Offset) {
        bool dateOk = true;
        const WalkEnd ifd0 =
            WalkIfd(m_view, ifd0Offset, [&](const IfdEntry& entry) { return dateOk = VisitIfd0(entry); });
        if (!dateOk) return false;
        // An IFD0 that runs past the stream marks a damaged block: what IFD0 gave up to there stands,
        // and no pointer into the rest of it is trusted.
        if (ifd0 == WalkEnd::OutsideBlock || !m_hasExifIfd) return true;
        return ReadExifIfd(m_exifIfd);
    }

    bool ReadExifIfd(uint32_t offset) {
        bool dateOk = true;
        WalkIfd(m_view, offset, [&](const IfdEntry& entry) { return dateOk = VisitExifIfd(entry); });
        return dateOk;
    }

    bool SawDate() const { return m_sawDate; }

private:
    bool VisitIfd0(const IfdEntry& entry) {
        switch (entry.tag) {
            case kTagMake:
                if (auto text = AsciiValue(m_view, entry)) m_info.maker = MakerFromExifText(*text);
                return true;
            case kTagModel:
                if (auto text = AsciiValue(m_view, entry)) m_info.model = ModelFromExifText(*text);
                return true;
            case kTagOrientation:
                m_info.orientation = m_view.U16(entry.field);
                return true;
            case kTagDateTime:
                m_sawDate = true;
                return ReadDateTag(m_view, entry, m_info);
            case kTagExifIfd:
                m_hasExifIfd = entry.type == kTypeLong && entry.count == 1;
                m_exifIfd = entry.value;
                return true;
            default:
                return true;
        }
    }

    bool VisitExifIfd(const IfdEntry& entry) {
        if (entry.tag == kTagOffsetTimeOriginal) {
            // A malformed offset only leaves the zone unknown; the date itself still stands.
            if (entry.type == kTypeAscii && entry.count == kOffsetTextCount)
                if (auto text = AsciiValue(m_view, entry)) m_info.utcOffset = ParseExifOffset(*text);
            return true;
        }
        if (entry.tag != kTagDateTimeOriginal) return true;
        m_sawDate = true;
        return ReadDateTag(m_view, entry, m_info);
    }

    const TiffView& m_view;
    ShootingInfo& m_info;
    bool m_hasExifIfd = false;
    uint32_t m_exifIfd = 0;
    bool m_sawDate = false;
};

}  // namespace

bool ReadTiffShootingInfo(ShootingInfo& info, MediaBytes& bytes, uint64_t base, uint64_t length, FirstIfd first) {
    info.reason = ExifReason::Ok;
    const uint8_t* header = length >= kHeaderSize ? bytes.At(base, kHeaderSize) : nullptr;
    if (header == nullptr) return FailRead(info, ExifReason::NoMetadata);
    const bool littleEndian = header[0] == 'I' && header[1] == 'I';
    const bool bigEndian = header[0] == 'M' && header[1] == 'M';
    if (!littleEndian && !bigEndian) return FailRead(info, ExifReason::BadByteOrder);
    const TiffView view(bytes, base, length, bigEndian);
    const uint32_t firstOffset = view.U32(header + 4);
    IfdReader reader(view, info);
    const bool dateOk = first == FirstIfd::Ifd0 ? reader.ReadFromIfd0(firstOffset) : reader.ReadExifIfd(firstOffset);
    if (!dateOk) return false;
    // Without any date the block would name the file 1970-01-01; the file time serves better, as it
    // does when the decoder finds no DateTimeOriginal, so both readers agree.
    if (!reader.SawDate()) return FailRead(info, ExifReason::NoDate);
    return true;
}

}  // namespace kalvo
