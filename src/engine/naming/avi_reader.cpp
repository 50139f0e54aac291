/*
 * Finds an AVI movie's shooting time, and its camera where given, in the header list. ReadAviInfo
 * checks the RIFF form and looks for the first "hdrl" list; ReadHeaderList walks its chunks and
 * gathers an IDIT time and an EXIF stream into AviFacts. Only then are the two weighed against
 * each other, so their order in the file does not matter.
 */
#include "engine/naming/avi_reader.h"

#include <cstring>
#include <optional>
#include <string>

#include "engine/naming/media_date_text.h"
#include "engine/naming/riff_chunk_walk.h"
#include "engine/naming/tiff_ifd_reader.h"

namespace kalvo {

namespace {

constexpr uint64_t kLongestText = 64;
constexpr uint64_t kTiffSearch = 16;  // the EXIF stream's header lies this close to the chunk's start

// What the header list said.
struct AviFacts {
    // -1 stands for no time yet, and lets ReadHeaderList go on to a later IDIT chunk.
    int64_t clockTime = -1;
    bool exifRead = false;
    ShootingInfo exif;
};

void ReadStreamData(MediaBytes& bytes, const RiffChunk& strd, AviFacts& facts) {
    // At most 20 bytes are looked at, so a 4-byte header may start at offsets 0 to 16. A chunk
    // under 4 bytes never enters the loop.
    const uint64_t search = strd.size < kTiffSearch + 4 ? strd.size : kTiffSearch + 4;
    const uint8_t* p = bytes.At(strd.payload, search);
    if (p == nullptr) return;
    for (uint64_t at = 0; at + 4 <= search; ++at) {
        const bool tiff = std::memcmp(p + at, "II*\0", 4) == 0 || std::memcmp(p + at, "MM\0*", 4) == 0;
        if (!tiff) continue;
        ShootingInfo exif;
        // The length passed is what remains of the chunk after the header's offset, which bounds
        // the TIFF data to this chunk.
        ReadTiffShootingInfo(exif, bytes, strd.payload + at, strd.size - at);
        // Maker and model stand even without a date; a malformed date makes the whole stream suspect.
        if (exif.reason == ExifReason::Ok || exif.reason == ExifReason::NoDate) {
            facts.exif = exif;
            facts.exifRead = true;
        }
        // The first header found decides, even when its content was rejected.
        return;
    }
}

void ReadHeaderList(MediaBytes& bytes, const RiffChunk& hdrl, AviFacts& facts) {
    RiffChunkWalk walk(bytes, hdrl);
    while (std::optional<RiffChunk> chunk = walk.Next()) {
        if (chunk->Is("IDIT") && facts.clockTime == -1) {
            const uint64_t length = chunk->size < kLongestText ? chunk->size : kLongestText;
            const uint8_t* text = bytes.At(chunk->payload, length);
            if (text != nullptr)
                facts.clockTime = ParseAviDateText(std::string(reinterpret_cast<const char*>(text), length));
        } else if (chunk->IsList("strl") && !facts.exifRead) {
            RiffChunkWalk stream(bytes, *chunk);
            while (std::optional<RiffChunk> part = stream.Next()) {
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
    // The walk starts behind the 12 bytes of "RIFF", size and form type.
    RiffChunkWalk top(bytes, 12, bytes.Size());
    std::optional<RiffChunk> hdrl;
    while (std::optional<RiffChunk> chunk = top.Next()) {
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
    // An EXIF stream kept with NoDate gives maker and model but must not supply a time.
    const bool exifDate = facts.exifRead && facts.exif.reason == ExifReason::Ok;
    if (facts.clockTime == -1 && !exifDate) return FailRead(info, ExifReason::NoDate);
    info.shootingTime = facts.clockTime != -1 ? facts.clockTime : facts.exif.shootingTime;
    return true;
}

}  // namespace kalvo
