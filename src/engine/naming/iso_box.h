#pragma once

#include <cstdint>
#include <optional>

#include "engine/naming/media_bytes.h"

namespace kalvo {

// The four-character type of a box, as its bytes read big-endian.
constexpr uint32_t FourCc(const char (&text)[5]) {
    return uint32_t{static_cast<uint8_t>(text[0])} << 24 | uint32_t{static_cast<uint8_t>(text[1])} << 16 |
           uint32_t{static_cast<uint8_t>(text[2])} << 8 | uint32_t{static_cast<uint8_t>(text[3])};
}

// One box of an ISO base media file (MP4, MOV, HEIF, CR3): where it lies and what it is.
struct IsoBox {
    uint64_t start = 0;    // of its header
    uint64_t payload = 0;  // of what follows the header (a "uuid" box's 16-byte type included)
    uint64_t end = 0;      // one past its last byte
    uint32_t type = 0;

    uint64_t PayloadSize() const { return end - payload; }
};

// Walks the boxes that follow each other from `from` up to `end` (a parent's payload, or the file).
// A box whose size runs past `end` or is smaller than its header ends the walk; so does a walk past
// kMostBoxes boxes, so that a file of tiny boxes cannot keep a reader busy.
class IsoBoxWalk {
public:
    static constexpr int kMostBoxes = 256;

    IsoBoxWalk(MediaBytes& bytes, uint64_t from, uint64_t end) : m_bytes(bytes), m_next(from), m_end(end) {}
    // The box of `parent`'s payload, `skip` bytes in (a full box's version and flags, say).
    IsoBoxWalk(MediaBytes& bytes, const IsoBox& parent, uint64_t skip = 0);

    // The next box; nothing at the end of the walk.
    std::optional<IsoBox> Next();
    // The next box of type `type`; nothing when the walk ends first.
    std::optional<IsoBox> Find(uint32_t type);

private:
    MediaBytes& m_bytes;
    uint64_t m_next;
    uint64_t m_end;
    int m_walked = 0;
};

// The big-endian numbers of 1 to 8 bytes at `p`.
uint64_t BigEndian(const uint8_t* p, int size);

}  // namespace kalvo
