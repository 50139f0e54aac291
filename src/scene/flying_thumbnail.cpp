/*
 * Takes over a slot's histogram and aspect and sets the start, end and facing of the glide that
 * Step then makes.
 */
#include "scene/flying_thumbnail.h"

#include <cmath>
#include <numbers>

namespace kalvo {

void FlyingThumbnail::TakePicture(const PictureSlot& slot, const Flight& flight) {
    m_histogram = slot.Bins();
    m_aspect = slot.Aspect();
    m_active = true;
    const double cx = kCarouselRadius * std::cos(flight.angle);
    const double cz = kCarouselRadius * std::sin(flight.angle);
    m_position = {flight.inward * cx, flight.height + flight.rise, flight.inward * cz};
    m_target = {cx, flight.height, cz};
    // At angle 0 the turn is 270 degrees, at π/2 it is 180.
    m_turn = 270 - flight.angle * 180 / std::numbers::pi;
}

}  // namespace kalvo
