#include "engine/exif_reader.h"

#include <cstring>
#include <optional>
#include <vector>

#include "engine/camera_name.h"
#include "engine/exif_date_time.h"
#include "platform/file_reader.h"

namespace kalvo {

namespace {

constexpr size_t kLeadIn = 16;    // SOI, APP1 marker and length, "Exif\0\0", TIFF header
constexpr size_t kTiffBase = 12;  // every offset of the block counts from here
constexpr size_t kMinimumBuffer = 32;
constexpr size_t kEntrySize = 12;
constexpr uint32_t kDateTextCount = 20;  // "YYYY:MM:DD HH:MM:SS" and its zero byte

constexpr uint16_t kTagMake = 0x010F;
constexpr uint16_t kTagModel = 0x0110;
constexpr uint16_t kTagOrientation = 0x0112;
constexpr uint16_t kTagDateTime = 0x0132;
constexpr uint16_t kTagExifIfd = 0x8769;
constexpr uint16_t kTagDateTimeOriginal = 0x9003;
constexpr uint16_t kTypeAscii = 2;
constexpr uint16_t kTypeLong = 4;

// Checks the first 16 bytes and answers how many bytes from the file's start hold the APP1 segment.
ExifReason CheckLeadIn(const uint8_t* head, size_t& bufferSize) {
    static const uint8_t kMarkers[4] = {0xFF, 0xD8, 0xFF, 0xE1};
    static const uint8_t kIdentifier[6] = {'E', 'x', 'i', 'f', 0, 0};
    if (std::memcmp(head, kMarkers, 4) != 0) return ExifReason::NotApp1First;
    if (std::memcmp(head + 6, kIdentifier, 6) != 0) return ExifReason::NoExifIdentifier;
    bufferSize = ((size_t{head[4]} << 8) | head[5]) + 4;
    if (bufferSize < kMinimumBuffer) return ExifReason::TinySegment;
    return ExifReason::Ok;
}

// The APP1 segment as read, with bounds-checked access in the block's byte order. Positions are
// 64-bit so that a 32-bit offset added to the TIFF base cannot wrap.
class ExifBlock {
public:
    ExifBlock(const uint8_t* data, size_t size, bool bigEndian)
        : m_data(data), m_size(size), m_bigEndian(bigEndian) {}

    bool Holds(uint64_t position, uint64_t length) const {
        return position <= m_size && length <= m_size - position;
    }

    uint16_t U16(uint64_t at) const {
        const uint8_t* p = m_data + at;
        return m_bigEndian ? static_cast<uint16_t>(p[0] << 8 | p[1])
                           : static_cast<uint16_t>(p[1] << 8 | p[0]);
    }

    uint32_t U32(uint64_t at) const {
        const uint8_t* p = m_data + at;
        if (m_bigEndian) return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
        return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
    }

    // Text of `length` bytes at `at`, up to its first zero byte.
    std::string Text(uint64_t at, uint64_t length) const {
        const char* first = reinterpret_cast<const char*>(m_data + at);
        const void* zero = std::memchr(first, 0, length);
        return std::string(first, zero ? static_cast<const char*>(zero) - first : length);
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    bool m_bigEndian;
};

struct IfdEntry {
    uint64_t position;  // of the entry itself
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    uint32_t value;  // the value field read as a number; an offset when the value does not fit
};

// How the walk of one IFD ended.
enum class WalkEnd {
    AllEntries,    // every entry was visited (or the count could not be read)
    Stopped,       // the visitor asked to stop
    OutsideBlock,  // an entry did not lie whole within the block; the entries before it were visited
};

// Walks the IFD at `offset` (from the TIFF base), calling `visit` for each entry until it returns false.
// The walk ends at the first entry that does not lie whole within the block.
template <typename Visit>
WalkEnd WalkIfd(const ExifBlock& block, uint64_t offset, Visit visit) {
    const uint64_t start = kTiffBase + offset;
    if (!block.Holds(start, 2)) return WalkEnd::AllEntries;
    const uint16_t count = block.U16(start);
    for (uint16_t i = 0; i < count; ++i) {
        const uint64_t at = start + 2 + uint64_t{i} * kEntrySize;
        if (!block.Holds(at, kEntrySize)) return WalkEnd::OutsideBlock;
        IfdEntry entry{at, block.U16(at), block.U16(at + 2), block.U32(at + 4), block.U32(at + 8)};
        if (!visit(entry)) return WalkEnd::Stopped;
    }
    return WalkEnd::AllEntries;
}

// An ASCII value of `count` bytes counting its zero byte; held in the value field up to 4 bytes.
std::optional<std::string> AsciiValue(const ExifBlock& block, const IfdEntry& entry) {
    if (entry.count == 0) return std::string();
    const uint64_t length = entry.count - 1;
    if (entry.count <= 4) return block.Text(entry.position + 8, length);
    const uint64_t at = kTiffBase + uint64_t{entry.value};
    if (!block.Holds(at, length)) return std::nullopt;
    return block.Text(at, length);
}

// Reads a date tag into `info`; false (reason and time set) when it is malformed.
bool ReadDateTag(const ExifBlock& block, const IfdEntry& entry, ShootingInfo& info) {
    const uint64_t at = kTiffBase + uint64_t{entry.value};
    const bool wellFormed =
        entry.type == kTypeAscii && entry.count == kDateTextCount && block.Holds(at, kDateTextCount);
    const int64_t time = wellFormed ? ParseExifDateTime(block.Text(at, kDateTextCount)) : -1;
    info.shootingTime = time;
    if (time != -1) return true;
    info.reason = ExifReason::BadDate;
    return false;
}

class BlockReader {
public:
    BlockReader(const ExifBlock& block, ShootingInfo& info) : m_block(block), m_info(info) {}

    // Walks IFD0 and then the Exif IFD; false when a date tag ended the read.
    bool Read(uint32_t ifd0Offset) {
        bool dateOk = true;
        const WalkEnd ifd0 =
            WalkIfd(m_block, ifd0Offset, [&](const IfdEntry& entry) { return dateOk = VisitIfd0(entry); });
        if (!dateOk) return false;
        // An IFD0 that runs past the bytes read marks a damaged block: what IFD0 gave up to there
        // stands, and no pointer into the rest of it is trusted.
        if (ifd0 == WalkEnd::OutsideBlock || !m_hasExifIfd) return true;
        WalkIfd(m_block, m_exifIfd, [&](const IfdEntry& entry) { return dateOk = VisitExifIfd(entry); });
        return dateOk;
    }

    bool SawDate() const { return m_sawDate; }

private:
    bool VisitIfd0(const IfdEntry& entry) {
        switch (entry.tag) {
            case kTagMake:
                if (auto text = AsciiValue(m_block, entry)) m_info.maker = MakerFromExifText(*text);
                return true;
            case kTagModel:
                if (auto text = AsciiValue(m_block, entry)) m_info.model = ModelFromExifText(*text);
                return true;
            case kTagOrientation:
                m_info.orientation = m_block.U16(entry.position + 8);
                return true;
            case kTagDateTime:
                m_sawDate = true;
                return ReadDateTag(m_block, entry, m_info);
            case kTagExifIfd:
                m_hasExifIfd = entry.type == kTypeLong && entry.count == 1;
                m_exifIfd = entry.value;
                return true;
            default:
                return true;
        }
    }

    bool VisitExifIfd(const IfdEntry& entry) {
        if (entry.tag != kTagDateTimeOriginal) return true;
        m_sawDate = true;
        return ReadDateTag(m_block, entry, m_info);
    }

    const ExifBlock& m_block;
    ShootingInfo& m_info;
    bool m_hasExifIfd = false;
    uint32_t m_exifIfd = 0;
    bool m_sawDate = false;
};

bool Fail(ShootingInfo& info, ExifReason reason) {
    info.reason = reason;
    return false;
}

// Reads the block of `bufferSize` bytes whose lead-in has been checked.
bool ReadBlock(ShootingInfo& info, const uint8_t* buffer, size_t bufferSize) {
    const bool littleEndian = buffer[12] == 'I' && buffer[13] == 'I';
    const bool bigEndian = buffer[12] == 'M' && buffer[13] == 'M';
    if (!littleEndian && !bigEndian) return Fail(info, ExifReason::BadByteOrder);
    const ExifBlock block(buffer, bufferSize, bigEndian);
    BlockReader reader(block, info);
    if (!reader.Read(block.U32(16))) return false;
    // Without any date the block would name the file 1970-01-01; the file time serves better, as it
    // does when the decoder finds no DateTimeOriginal, so both readers agree.
    if (!reader.SawDate()) return Fail(info, ExifReason::NoDate);
    return true;
}

}  // namespace

bool ReadExifHeader(ShootingInfo& info, const std::string& path) {
    info.reason = ExifReason::Ok;
    FileReader file;
    if (!file.Open(path)) return Fail(info, ExifReason::CannotRead);
    uint8_t head[kLeadIn];
    if (file.Read(head, kLeadIn) < kLeadIn) return Fail(info, ExifReason::CannotRead);
    size_t bufferSize = 0;
    if (ExifReason reason = CheckLeadIn(head, bufferSize); reason != ExifReason::Ok)
        return Fail(info, reason);

    std::vector<uint8_t> buffer(bufferSize);
    std::memcpy(buffer.data(), head, kLeadIn);
    const size_t rest = bufferSize - kLeadIn;
    if (file.Read(buffer.data() + kLeadIn, rest) < rest) return Fail(info, ExifReason::ShortSegment);
    file.Close();
    return ReadBlock(info, buffer.data(), bufferSize);
}

bool ReadExifHeaderFromBytes(ShootingInfo& info, const uint8_t* data, size_t size) {
    info.reason = ExifReason::Ok;
    if (size < kLeadIn) return Fail(info, ExifReason::CannotRead);
    size_t bufferSize = 0;
    if (ExifReason reason = CheckLeadIn(data, bufferSize); reason != ExifReason::Ok)
        return Fail(info, reason);
    if (size < bufferSize) return Fail(info, ExifReason::ShortSegment);
    return ReadBlock(info, data, bufferSize);
}

}  // namespace kalvo
