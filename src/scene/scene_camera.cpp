/*
 * Moves the eye and the centre towards their targets, each at its own rate.
 */
#include "scene/scene_camera.h"

namespace kalvo {

void SceneCamera::PlaceAt(const SceneVector& newEye, const SceneVector& newCenter) {
    // The targets are set too, or the next Step would glide away.
    eye = targetEye = newEye;
    center = targetCenter = newCenter;
}

void SceneCamera::AimAt(const SceneVector& newEye, const SceneVector& newCenter) {
    targetEye = newEye;
    targetCenter = newCenter;
}

void SceneCamera::Step() {
    MoveToward(eye, targetEye, eyeRate);
    MoveToward(center, targetCenter, centerRate);
}

}  // namespace kalvo
