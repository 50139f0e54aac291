#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace kalvo {

// A file's content fingerprint: the 128-bit XXH3 hash of its bytes, most significant byte first.
using ContentHash = std::array<uint8_t, 16>;

// Hashes bytes as they pass, so that a file read once for its copy need not be read again to be
// compared with it.
class ContentHasher {
public:
    ContentHasher();
    ~ContentHasher();
    ContentHasher(const ContentHasher&) = delete;
    ContentHasher& operator=(const ContentHasher&) = delete;

    void Add(const uint8_t* data, size_t size);
    // The hash of every byte added so far.
    ContentHash Digest() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace kalvo
