#pragma once

#include <cmath>

namespace kalvo {

// A point or direction of the scene, in scene units.
struct SceneVector {
    double x = 0;
    double y = 0;
    double z = 0;
    friend bool operator==(const SceneVector&, const SceneVector&) = default;
};

// Every animated value of the scene moves this way once a frame: `rate` of the way left to `target`.
inline void MoveToward(SceneVector& value, const SceneVector& target, double rate) {
    value.x += (target.x - value.x) * rate;
    value.y += (target.y - value.y) * rate;
    value.z += (target.z - value.z) * rate;
}

inline double DistanceBetween(const SceneVector& a, const SceneVector& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

}  // namespace kalvo
