#include "scene/picture_slot.h"

#include <algorithm>

namespace kalvo {

PictureSlot::PictureSlot() : m_pixels(kSlotSide * kSlotSide * 3, 0) {}

bool PictureSlot::Fill(const uint8_t* rgb, int width, int height, double aspect, int64_t time) {
    // Each side on its own: their product overflows for sides a damaged picture can claim.
    if (width < 0 || height < 0 || width > kSlotSide || height > kSlotSide) return false;
    m_histogram.fill(0);
    const size_t bytes = static_cast<size_t>(width) * height * 3;
    std::copy(rgb, rgb + bytes, m_pixels.begin());
    for (size_t i = 0; i < bytes; i += 3) ++m_histogram[(rgb[i] + rgb[i + 1] + rgb[i + 2]) / 12];
    m_newPicture = true;
    m_aspect = aspect;
    m_time = time;
    return true;
}

}  // namespace kalvo
