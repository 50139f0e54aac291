/*
 * Steps through the boxes of an ISO media file and decodes their headers into absolute positions.
 * Next checks a box against the end of its parent before moving on, and Find repeats Next, so both
 * advance the same position and a box passed over is not seen again by that walk.
 */
#include "engine/naming/iso_box.h"

namespace kalvo {

namespace {

constexpr uint64_t kHeaderSize = 8;
constexpr uint64_t kLargeSizeField = 8;

}  // namespace

// The bytes 01 02 give 1 * 256 + 2 = 258; a size of 0 gives 0.
uint64_t BigEndian(const uint8_t* p, int size) {
    uint64_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | p[i];
    return value;
}

IsoBoxWalk::IsoBoxWalk(MediaBytes& bytes, const IsoBox& parent, uint64_t skip)
    : m_bytes(bytes), m_next(parent.payload + skip), m_end(parent.end) {
    if (skip > parent.PayloadSize()) m_next = m_end;
}

std::optional<IsoBox> IsoBoxWalk::Next() {
    if (m_walked >= kMostBoxes || m_next >= m_end || m_end - m_next < kHeaderSize) return std::nullopt;
    ++m_walked;
    const uint8_t* header = m_bytes.At(m_next, kHeaderSize);
    if (header == nullptr) return std::nullopt;
    IsoBox box;
    box.start = m_next;
    box.type = static_cast<uint32_t>(BigEndian(header + 4, 4));
    uint64_t size = BigEndian(header, 4);
    box.payload = m_next + kHeaderSize;
    // A size of 1 means that the real one follows the type as a 64-bit number.
    if (size == 1) {
        const uint8_t* large = m_end - box.payload >= kLargeSizeField ? m_bytes.At(box.payload, kLargeSizeField) : nullptr;
        if (large == nullptr) return std::nullopt;
        size = BigEndian(large, 8);
        box.payload += kLargeSizeField;
    } else if (size == 0) {
        size = m_end - m_next;  // the box runs to the end of what holds it
    }
    // The size is compared with the bytes left, not added to the position first, as a huge 64-bit
    // size could wrap the sum.
    if (size < box.payload - box.start || size > m_end - m_next) {
        m_next = m_end;
        return std::nullopt;
    }
    box.end = m_next + size;
    m_next = box.end;
    return box;
}

std::optional<IsoBox> IsoBoxWalk::Find(uint32_t type) {
    while (std::optional<IsoBox> box = Next()) {
        if (box->type == type) return box;
    }
    return std::nullopt;
}

}  // namespace kalvo
