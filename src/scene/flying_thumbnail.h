#pragma once

#include "scene/picture_slot.h"
#include "scene/scene_vector.h"

namespace kalvo {

// One of the two pictures on the carousel around the viewer, with its histogram beside it. It keeps
// its last picture between runs.
class FlyingThumbnail {
public:
    // Where a new picture lands and where it flies in from; see TakePicture.
    struct Flight {
        double angle;   // carousel angle θ, radians
        double height;  // u: the height it lands at
        double inward;  // v: share of the radius it starts from
        double rise;    // w: how far above (or below) its landing height it starts
    };

    // Takes the picture of `slot` and starts its flight: from near the axis to the carousel's
    // circle of radius 6.3 at angle θ, turned to face the axis.
    void TakePicture(const PictureSlot& slot, const Flight& flight);
    // One frame of the flight.
    void Step() { MoveToward(m_position, m_target, 0.1); }

    bool Active() const { return m_active; }
    double Aspect() const { return m_aspect; }
    const Histogram& Bins() const { return m_histogram; }
    const SceneVector& Position() const { return m_position; }
    const SceneVector& Target() const { return m_target; }
    double Turn() const { return m_turn; }

private:
    bool m_active = false;
    double m_aspect = 1.0;
    Histogram m_histogram{};
    SceneVector m_position{5, 0, 0};
    SceneVector m_target{5, 0, 0};
    double m_turn = 0;  // degrees about the vertical axis
};

// Radius of the carousel on which the pictures land.
constexpr double kCarouselRadius = 6.3;

}  // namespace kalvo
