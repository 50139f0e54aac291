/*
 * Finds the shooting time, maker, model and orientation of an AVI movie by walking its nested RIFF
 * chunks. The top walk looks for the header list, a second walk goes through that list, and a
 * third through each stream list until EXIF data was read. Results gather in one AviFacts, and
 * only at the end is it decided which time counts. A damaged chunk ends its own walk quietly, and
 * what was found before it still counts.
 */
#include "engine/naming/avi_reader.h"

#include <cstring>
#include <optional>
#include <string>

#include "engine/naming/media_date_text.h"
#include "engine/naming/tiff_ifd_reader.h"

namespace kalvo {

namespace {

constexpr uint64_t kChunkHeader = 8;
constexpr uint64_t kListType = 4;
constexpr uint64_t kLongestText = 64;
constexpr uint64_t kTiffSearch = 16;  // the EXIF stream's header lies this close to the chunk's start
// Limit for each single walk, so a file filled with tiny or empty chunks cannot keep the reader
// busy.
constexpr int kMostChunks = 256;

struct Chunk {
    uint64_t payload = 0;
    uint64_t size = 0;
    char id[4] = {};
    char listType[4] = {};  // for a "LIST" chunk

    bool Is(const char* name) const { return std::memcmp(id, name, 4) == 0; }
    bool IsList(const char* type) const { return Is("LIST") && std::memcmp(listType, type, 4) == 0; }
};

// Walks the chunks from `from` to `end`; each is padded to an even size.
class ChunkWalk {
public:
    ChunkWalk(MediaBytes& bytes, uint64_t from, uint64_t end) : m_bytes(bytes), m_next(from), m_end(end) {}

    std::optional<Chunk> Next() {
        // The pad byte of an odd last chunk can put m_next one past m_end; that is tested before
        // the subtraction, which is unsigned and would wrap to a huge value.
        if (m_walked++ >= kMostChunks || m_next > m_end || m_end - m_next < kChunkHeader) return std::nullopt;
        const uint8_t* p = m_bytes.At(m_next, kChunkHeader + kListType);
        // An empty chunk at the very end has just its 8 header bytes left, so the 12-byte request
        // fails and the header alone is tried.
        if (p == nullptr) p = m_bytes.At(m_next, kChunkHeader);
        if (p == nullptr) return std::nullopt;
        Chunk chunk;
        std::memcpy(chunk.id, p, 4);
        chunk.size = uint64_t{p[4]} | uint64_t{p[5]} << 8 | uint64_t{p[6]} << 16 | uint64_t{p[7]} << 24;
        chunk.payload = m_next + kChunkHeader;
        // Compared by subtraction with what is left, so a chunk that claims to run past its parent
        // ends the walk instead of leading reads outside it.
        if (chunk.size > m_end - chunk.payload) return std::nullopt;
        if (chunk.Is("LIST")) {
            if (chunk.size < kListType || m_end - m_next < kChunkHeader + kListType) return std::nullopt;
            std::memcpy(chunk.listType, p + kChunkHeader, 4);
        }
        // The size field leaves out the pad byte: a chunk of size 5 takes 8 + 5 + 1 = 14 bytes.
        m_next = chunk.payload + chunk.size + (chunk.size & 1);
        return chunk;
    }

private:
    MediaBytes& m_bytes;
    uint64_t m_next;
    uint64_t m_end;
    int m_walked = 0;
};

// What the header list said.
struct AviFacts {
    // -1 means that no clock text has given a time yet.
    int64_t clockTime = -1;
    bool exifRead = false;
    ShootingInfo exif;
};

void ReadStreamData(MediaBytes& bytes, const Chunk& strd, AviFacts& facts) {
    // Covers a 4-byte signature starting at offsets 0 to 16, hence up to 20 bytes; a shorter chunk
    // is searched only as far as it goes.
    const uint64_t search = strd.size < kTiffSearch + 4 ? strd.size : kTiffSearch + 4;
    const uint8_t* p = bytes.At(strd.payload, search);
    if (p == nullptr) return;
    for (uint64_t at = 0; at + 4 <= search; ++at) {
        const bool tiff = std::memcmp(p + at, "II*\0", 4) == 0 || std::memcmp(p + at, "MM\0*", 4) == 0;
        if (!tiff) continue;
        ShootingInfo exif;
        // The stream is handed over from its signature on, with the size cut by the same amount: a
        // signature at 8 in a chunk of 100 bytes leaves 92.
        ReadTiffShootingInfo(exif, bytes, strd.payload + at, strd.size - at);
        // Maker and model stand even without a date; a malformed date makes the whole stream suspect.
        if (exif.reason == ExifReason::Ok || exif.reason == ExifReason::NoDate) {
            facts.exif = exif;
            facts.exifRead = true;
        }
        // Only the first signature is tried, whatever its reading gave.
        return;
    }
}

void ReadHeaderList(MediaBytes& bytes, const Chunk& hdrl, AviFacts& facts) {
    ChunkWalk walk(bytes, hdrl.payload + kListType, hdrl.payload + hdrl.size);
    while (std::optional<Chunk> chunk = walk.Next()) {
        // While the time is still -1 a later IDIT gets its chance; once one has given a time, the
        // others are skipped.
        if (chunk->Is("IDIT") && facts.clockTime == -1) {
            const uint64_t length = chunk->size < kLongestText ? chunk->size : kLongestText;
            const uint8_t* text = bytes.At(chunk->payload, length);
            if (text != nullptr)
                facts.clockTime = ParseAviDateText(std::string(reinterpret_cast<const char*>(text), length));
        } else if (chunk->IsList("strl") && !facts.exifRead) {
            ChunkWalk stream(bytes, chunk->payload + kListType, chunk->payload + chunk->size);
            while (std::optional<Chunk> part = stream.Next()) {
                if (part->Is("strd")) ReadStreamData(bytes, *part, facts);
            }
        }
    }
}

}  // namespace

bool ReadAviInfo(ShootingInfo& info, MediaBytes& bytes) {
    info.reason = ExifReason::Ok;
    const uint8_t* riff = bytes.At(0, 12);
    if (riff == nullptr || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "AVI ", 4) != 0)
        return FailRead(info, ExifReason::NoMetadata);
    // Starts behind the 12 bytes of "RIFF", size and form type, and is bounded by the real file
    // size rather than the size the RIFF header claims.
    ChunkWalk top(bytes, 12, bytes.Size());
    std::optional<Chunk> hdrl;
    while (std::optional<Chunk> chunk = top.Next()) {
        if (chunk->IsList("hdrl")) {
            hdrl = chunk;
            break;
        }
    }
    if (!hdrl) return FailRead(info, ExifReason::NoMetadata);
    AviFacts facts;
    ReadHeaderList(bytes, *hdrl, facts);
    if (facts.exifRead) {
        info.maker = facts.exif.maker;
        info.model = facts.exif.model;
        info.orientation = facts.exif.orientation;
    }
    // An EXIF stream kept for its maker and model alone has the reason NoDate, and its time must
    // not be used.
    const bool exifDate = facts.exifRead && facts.exif.reason == ExifReason::Ok;
    if (facts.clockTime == -1 && !exifDate) return FailRead(info, ExifReason::NoDate);
    info.shootingTime = facts.clockTime != -1 ? facts.clockTime : facts.exif.shootingTime;
    return true;
}

}  // namespace kalvo
