#include "scene/scene_random.h"

namespace kalvo {

// The linear congruence of the classic C runtime: cheap, and good enough for where pictures land.
int SceneRandom::Next() {
    m_state = m_state * 214013u + 2531011u;
    return static_cast<int>((m_state >> 16) & 0x7fff);
}

double SceneRandom::Between(double lo, double hi) { return lo + (hi - lo) * Next() / 32767.0; }

}  // namespace kalvo
