#include "platform/content_hasher.h"

#include <xxhash.h>
// The library picks the widest vector unit of the processor it runs on (AVX-512 hashes three times
// as fast as SSE2), where the plain functions keep to what every x86-64 has.
#if (defined(__x86_64__) || defined(__i386__)) && __has_include(<xxh_x86dispatch.h>)
#include <xxh_x86dispatch.h>
#endif

namespace kalvo {

struct ContentHasher::State {
    XXH3_state_t* xxh = XXH3_createState();
    State() { XXH3_128bits_reset(xxh); }
    ~State() { XXH3_freeState(xxh); }
};

ContentHasher::ContentHasher() : m_state(std::make_unique<State>()) {}
ContentHasher::~ContentHasher() = default;

void ContentHasher::Add(const uint8_t* data, size_t size) { XXH3_128bits_update(m_state->xxh, data, size); }

ContentHash ContentHasher::Digest() const {
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, XXH3_128bits_digest(m_state->xxh));
    ContentHash hash;
    static_assert(sizeof(canonical.digest) == sizeof(hash));
    for (size_t i = 0; i < hash.size(); ++i) hash[i] = canonical.digest[i];
    return hash;
}

}  // namespace kalvo
