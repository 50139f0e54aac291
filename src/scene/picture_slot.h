#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace kalvo {

// The side of the scene's square picture textures.
constexpr int kSlotSide = 128;
// Bars of a picture's brightness histogram.
constexpr int kHistogramBins = 64;

using Histogram = std::array<uint16_t, kHistogramBins>;

// A picture handed to the scene, waiting for the next frame to take it: its pixels as the texture
// wants them (red, green, blue, rows bottom first, 128 × 128), their brightness histogram, the
// aspect of the picture it was made from and its shooting time.
class PictureSlot {
public:
    PictureSlot();

    // Copies a `width` × `height` picture of RGB bytes, rows bottom first, and counts each pixel in
    // bin (red + green + blue) / 12. False, and nothing changes, for a picture wider or higher than
    // the slot.
    bool Fill(const uint8_t* rgb, int width, int height, double aspect, int64_t time);
    // The next frame has taken the picture.
    void Taken() { m_newPicture = false; }

    bool NewPicture() const { return m_newPicture; }
    const Histogram& Bins() const { return m_histogram; }
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }
    double Aspect() const { return m_aspect; }
    int64_t Time() const { return m_time; }
    void SetTime(int64_t time) { m_time = time; }

private:
    Histogram m_histogram{};
    std::vector<uint8_t> m_pixels;
    bool m_newPicture = false;
    double m_aspect = 1.0;
    int64_t m_time = 0;
};

}  // namespace kalvo
