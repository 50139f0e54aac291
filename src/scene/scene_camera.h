#pragma once

#include "scene/scene_vector.h"

namespace kalvo {

// A camera that glides: every frame its eye and the point it looks at move a fixed share of the way
// to where they are heading.
struct SceneCamera {
    SceneVector eye;
    SceneVector center;
    SceneVector targetEye;
    SceneVector targetCenter;
    double aspect = 1.0;  // width / height of the scene's area
    double fovy = 40;     // degrees
    double zNear = 0.1;
    double zFar = 100;
    double eyeRate = 0.1;
    double centerRate = 0.15;

    // Stands at `eye` looking at `center`, and stays there.
    void PlaceAt(const SceneVector& eye, const SceneVector& center);
    void AimAt(const SceneVector& eye, const SceneVector& center);
    // One frame of the glide.
    void Step();
};

}  // namespace kalvo
