#pragma once

#include <cstdint>
#include <cstring>
#include <optional>

#include "engine/naming/media_bytes.h"

namespace kalvo {

// One chunk of a RIFF file (AVI): where its payload lies and what it is.
struct RiffChunk {
    uint64_t payload = 0;
    uint64_t size = 0;
    char id[4] = {};
    char listType[4] = {};  // for a "LIST" chunk

    bool Is(const char* name) const { return std::memcmp(id, name, 4) == 0; }
    bool IsList(const char* type) const { return Is("LIST") && std::memcmp(listType, type, 4) == 0; }
};

// Walks the chunks that follow each other from `from` up to `end` (a list's payload after its type,
// or the file); each is padded to an even size. A chunk that runs past `end`, a list too short for
// its type or whose type cannot be had, or a walk past kMostChunks chunks ends the walk.
class RiffChunkWalk {
public:
    static constexpr int kMostChunks = 256;

    RiffChunkWalk(MediaBytes& bytes, uint64_t from, uint64_t end)
        : m_bytes(bytes), m_next(from), m_end(end) {}
    // The chunks of list `list`, after its type.
    RiffChunkWalk(MediaBytes& bytes, const RiffChunk& list);

    // The next chunk; nothing at the end of the walk.
    std::optional<RiffChunk> Next();

private:
    MediaBytes& m_bytes;
    uint64_t m_next;
    uint64_t m_end;
    int m_walked = 0;
};

}  // namespace kalvo
