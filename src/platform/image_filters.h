#pragma once

// The pixel arithmetic behind the imaging kit, on plain buffers: rows top first, `channels` bytes a
// pixel, no padding. Kept apart from Image so each can be read and measured on its own.

#include <cstdint>
#include <vector>

namespace kalvo {

struct PixelBuffer {
    int width = 0;
    int height = 0;
    int channels = 3;
    std::vector<uint8_t> bytes;
};

// `source` resized to exactly `width` × `height` by bilinear interpolation between the four nearest
// samples, with pixel centres aligned.
PixelBuffer ResampleBilinear(const PixelBuffer& source, int width, int height);

// `source` turned a quarter turn, clockwise or not.
PixelBuffer RotateQuarter(const PixelBuffer& source, bool clockwise);

// Sharpens `buffer` in place: sample + amount × (sample − Gaussian blur), where |sample − blur|
// reaches `threshold`. The blur is separable with standard deviation `radius`, cut at 3 deviations,
// edges extended.
void SharpenUnsharpMask(PixelBuffer& buffer, double radius, double amount, int threshold);

}  // namespace kalvo
