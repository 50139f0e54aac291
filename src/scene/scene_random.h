#pragma once

#include <cstdint>

namespace kalvo {

// The scene's pseudo-random numbers: 0 to 32767, as the C runtime's generator gives them, from a seed
// of its own so that a seeded scene repeats itself exactly.
class SceneRandom {
public:
    explicit SceneRandom(uint32_t seed) : m_state(seed) {}

    void Seed(uint32_t seed) { m_state = seed; }
    // The next value, 0 to 32767.
    int Next();
    // lo + (hi - lo) × r / 32767 for the next value r: lo and hi included.
    double Between(double lo, double hi);

private:
    uint32_t m_state;
};

}  // namespace kalvo
