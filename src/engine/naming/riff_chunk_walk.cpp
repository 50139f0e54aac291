/*
 * Steps through the chunks inside a RIFF list, one for each call of Next(), and ends the walk at
 * the first chunk that does not fit.
 */
#include "engine/naming/riff_chunk_walk.h"

namespace kalvo {

namespace {

constexpr uint64_t kChunkHeader = 8;
constexpr uint64_t kListType = 4;

}  // namespace

RiffChunkWalk::RiffChunkWalk(MediaBytes& bytes, const RiffChunk& list)
    : m_bytes(bytes), m_next(list.payload + kListType), m_end(list.payload + list.size) {}

std::optional<RiffChunk> RiffChunkWalk::Next() {
    // `m_next` can lie past `m_end`, by the pad byte of an odd last chunk or in a list shorter
    // than its type; testing that first keeps the unsigned subtraction from wrapping.
    if (m_walked++ >= kMostChunks || m_next > m_end || m_end - m_next < kChunkHeader) return std::nullopt;
    const uint8_t* p = m_bytes.At(m_next, kChunkHeader);
    if (p == nullptr) return std::nullopt;
    RiffChunk chunk;
    std::memcpy(chunk.id, p, 4);
    chunk.size = uint64_t{p[4]} | uint64_t{p[5]} << 8 | uint64_t{p[6]} << 16 | uint64_t{p[7]} << 24;
    chunk.payload = m_next + kChunkHeader;
    if (chunk.size > m_end - chunk.payload) return std::nullopt;
    if (chunk.Is("LIST")) {
        // The type is a range of its own: the header may end the bytes that the last read brought.
        const uint8_t* type = chunk.size >= kListType ? m_bytes.At(chunk.payload, kListType) : nullptr;
        if (type == nullptr) return std::nullopt;
        std::memcpy(chunk.listType, type, 4);
    }
    // An odd payload is followed by a pad byte: size 5 moves on by 8 + 5 + 1 = 14 bytes.
    m_next = chunk.payload + chunk.size + (chunk.size & 1);
    return chunk;
}

}  // namespace kalvo
