#include "platform/image_filters.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

namespace kalvo {

namespace {

// Weights in 1/256 so a sample pair blends in integers.
constexpr int kWeightBits = 8;
constexpr int kWeightOne = 1 << kWeightBits;

// For one axis: the two source indices and the weight of the second for every destination index.
struct AxisTaps {
    std::vector<int> first;
    std::vector<int> second;
    std::vector<int> weight;
};

AxisTaps MakeTaps(int sourceLength, int length) {
    AxisTaps taps;
    taps.first.resize(length);
    taps.second.resize(length);
    taps.weight.resize(length);
    double scale = static_cast<double>(sourceLength) / length;
    for (int i = 0; i < length; ++i) {
        double at = std::clamp((i + 0.5) * scale - 0.5, 0.0, static_cast<double>(sourceLength - 1));
        int first = static_cast<int>(at);
        taps.first[i] = first;
        taps.second[i] = std::min(first + 1, sourceLength - 1);
        taps.weight[i] = static_cast<int>(std::lround((at - first) * kWeightOne));
    }
    return taps;
}

// Gaussian weights summing to 1 << 12, centre last so rounding errors land there.
std::vector<int> GaussianKernel(double radius) {
    int half = std::max(1, static_cast<int>(std::ceil(radius * 3.0)));
    std::vector<double> exact(2 * half + 1);
    double sum = 0;
    for (int i = -half; i <= half; ++i) {
        exact[i + half] = std::exp(-(i * i) / (2.0 * radius * radius));
        sum += exact[i + half];
    }
    std::vector<int> kernel(exact.size());
    int total = 0;
    for (size_t i = 0; i < exact.size(); ++i) {
        kernel[i] = static_cast<int>(std::lround(exact[i] / sum * 4096.0));
        total += kernel[i];
    }
    kernel[half] += 4096 - total;
    return kernel;
}

// The sums of the blur run eight lanes wide where the processor can, chosen when the program starts;
// the results are the same either way.
#define KALVO_WIDE_LOOPS __attribute__((target_clones("avx2", "default")))

// Horizontal blur pass, result scaled by 256 (fits 16 bits). Each row is first widened by its edge
// pixels repeated, so that the taps need no clamping and the sums run over whole rows at a time. The
// kernel is symmetric: each weight multiplies the sum of its two taps.
KALVO_WIDE_LOOPS std::vector<uint16_t> BlurRows(const PixelBuffer& buffer, const std::vector<int>& kernel) {
    const int half = static_cast<int>(kernel.size() / 2);
    const int c = buffer.channels;
    const size_t stride = static_cast<size_t>(buffer.width) * c;
    std::vector<uint16_t> out(buffer.bytes.size());
    std::vector<int> padded(stride + 2 * static_cast<size_t>(half) * c);
    std::vector<int> sum(stride);
    for (int y = 0; y < buffer.height; ++y) {
        const uint8_t* row = buffer.bytes.data() + static_cast<size_t>(y) * stride;
        int* centre = padded.data() + static_cast<size_t>(half) * c;
        for (size_t i = 0; i < stride; ++i) centre[i] = row[i];
        for (int x = 1; x <= half; ++x) {
            for (int ch = 0; ch < c; ++ch) {
                centre[-x * c + ch] = row[ch];
                centre[stride + static_cast<size_t>(x - 1) * c + ch] = row[stride - c + ch];
            }
        }
        const int middle = kernel[half];
        for (size_t i = 0; i < stride; ++i) sum[i] = middle * centre[i];
        for (int k = 1; k <= half; ++k) {
            const int weight = kernel[half + k];
            const int* left = centre - static_cast<ptrdiff_t>(k) * c;
            const int* right = centre + static_cast<ptrdiff_t>(k) * c;
            for (size_t i = 0; i < stride; ++i) sum[i] += weight * (left[i] + right[i]);
        }
        uint16_t* dst = out.data() + static_cast<size_t>(y) * stride;
        for (size_t i = 0; i < stride; ++i) dst[i] = static_cast<uint16_t>((sum[i] + 8) >> 4);
    }
    return out;
}

// Vertical blur pass of one output row over the horizontally blurred rows, result scaled by 1 << 20.
KALVO_WIDE_LOOPS void BlurColumn(const std::vector<uint16_t>& rows, size_t stride, int height, int y,
                                 const std::vector<int>& kernel, std::vector<int>& column) {
    const int half = static_cast<int>(kernel.size() / 2);
    auto row = [&](int at) { return rows.data() + static_cast<size_t>(std::clamp(at, 0, height - 1)) * stride; };
    const uint16_t* centre = row(y);
    const int middle = kernel[half];
    for (size_t i = 0; i < stride; ++i) column[i] = middle * centre[i];
    for (int k = 1; k <= half; ++k) {
        const int weight = kernel[half + k];
        const uint16_t* above = row(y - k);
        const uint16_t* below = row(y + k);
        for (size_t i = 0; i < stride; ++i) column[i] += weight * (above[i] + below[i]);
    }
}

// One destination row from the two source rows around it, `C` channels a pixel.
template <int C>
void BlendRow(const uint8_t* top, const uint8_t* bottom, int wy, const AxisTaps& columns, uint8_t* dst, int width) {
    for (int x = 0; x < width; ++x) {
        const int x0 = columns.first[x] * C;
        const int x1 = columns.second[x] * C;
        const int wx = columns.weight[x];
        for (int ch = 0; ch < C; ++ch) {
            const int upper = top[x0 + ch] * (kWeightOne - wx) + top[x1 + ch] * wx;
            const int lower = bottom[x0 + ch] * (kWeightOne - wx) + bottom[x1 + ch] * wx;
            const int value = upper * (kWeightOne - wy) + lower * wy;
            dst[x * C + ch] = static_cast<uint8_t>((value + (1 << (2 * kWeightBits - 1))) >> (2 * kWeightBits));
        }
    }
}

}  // namespace

PixelBuffer ResampleBilinear(const PixelBuffer& source, int width, int height) {
    PixelBuffer out{width, height, source.channels, {}};
    out.bytes.resize(static_cast<size_t>(width) * height * source.channels);
    const AxisTaps columns = MakeTaps(source.width, width);
    const AxisTaps rows = MakeTaps(source.height, height);
    const size_t stride = static_cast<size_t>(source.width) * source.channels;
    for (int y = 0; y < height; ++y) {
        const uint8_t* top = source.bytes.data() + rows.first[y] * stride;
        const uint8_t* bottom = source.bytes.data() + rows.second[y] * stride;
        uint8_t* dst = out.bytes.data() + static_cast<size_t>(y) * width * source.channels;
        // Colour pictures are the common case: their three channels unrolled.
        if (source.channels == 3) {
            BlendRow<3>(top, bottom, rows.weight[y], columns, dst, width);
        } else {
            BlendRow<1>(top, bottom, rows.weight[y], columns, dst, width);
        }
    }
    return out;
}

PixelBuffer RotateQuarter(const PixelBuffer& source, bool clockwise) {
    PixelBuffer out{source.height, source.width, source.channels, {}};
    out.bytes.resize(source.bytes.size());
    int c = source.channels;
    // Tiles keep both the rows read and the columns written in the cache.
    constexpr int kTile = 64;
    for (int ty = 0; ty < source.height; ty += kTile) {
        for (int tx = 0; tx < source.width; tx += kTile) {
            int yEnd = std::min(ty + kTile, source.height);
            int xEnd = std::min(tx + kTile, source.width);
            for (int y = ty; y < yEnd; ++y) {
                const uint8_t* row = source.bytes.data() + static_cast<size_t>(y) * source.width * c;
                for (int x = tx; x < xEnd; ++x) {
                    int outRow = clockwise ? x : source.width - 1 - x;
                    int outColumn = clockwise ? source.height - 1 - y : y;
                    uint8_t* dst = out.bytes.data() + (static_cast<size_t>(outRow) * out.width + outColumn) * c;
                    for (int ch = 0; ch < c; ++ch) dst[ch] = row[x * c + ch];
                }
            }
        }
    }
    return out;
}

namespace {

// Rounded to the nearest step, halves away from zero, so light and dark edges move alike.
template <typename Wide>
int StepOf(int difference, int amountScaled) {
    const Wide delta = static_cast<Wide>(difference) * amountScaled;
    const Wide sign = delta < 0 ? -1 : 0;
    const Wide magnitude = (delta ^ sign) - sign;
    return static_cast<int>((((magnitude + 32768) >> 16) ^ sign) - sign);
}

// One row of sharpened samples from its blur. `Wide` holds a difference times the amount: int where
// that fits, so that the row goes eight lanes wide. Inlined into each clone of its callers, which
// then compiles it for that clone's processor.
template <typename Wide>
[[gnu::always_inline]] inline void SharpenSamples(uint8_t* dst, const int* column, size_t stride, int amountScaled,
                                                  int thresholdScaled) {
    for (size_t i = 0; i < stride; ++i) {
        const int blurred = (column[i] + 2048) >> 12;  // scaled by 256
        const int difference = dst[i] * 256 - blurred;
        const int step = std::abs(difference) < thresholdScaled ? 0 : StepOf<Wide>(difference, amountScaled);
        dst[i] = static_cast<uint8_t>(std::clamp(dst[i] + step, 0, 255));
    }
}

// Two functions rather than one template: clang clones no function template for several processors.
KALVO_WIDE_LOOPS void SharpenRowNarrow(uint8_t* dst, const int* column, size_t stride, int amountScaled,
                                       int thresholdScaled) {
    SharpenSamples<int>(dst, column, stride, amountScaled, thresholdScaled);
}

KALVO_WIDE_LOOPS void SharpenRowWide(uint8_t* dst, const int* column, size_t stride, int amountScaled,
                                     int thresholdScaled) {
    SharpenSamples<long>(dst, column, stride, amountScaled, thresholdScaled);
}

}  // namespace

void SharpenUnsharpMask(PixelBuffer& buffer, double radius, double amount, int threshold) {
    if (radius <= 0 || buffer.bytes.empty()) return;
    const std::vector<int> kernel = GaussianKernel(radius);
    const std::vector<uint16_t> rows = BlurRows(buffer, kernel);
    const size_t stride = static_cast<size_t>(buffer.width) * buffer.channels;
    const int amountScaled = static_cast<int>(std::lround(amount * 256.0));
    const int thresholdScaled = threshold * 256;
    // A difference is at most 16 bits and a sign, so below this amount its product fits an int.
    const bool narrow = std::abs(amountScaled) < (1 << 14);
    std::vector<int> column(stride);
    for (int y = 0; y < buffer.height; ++y) {
        BlurColumn(rows, stride, buffer.height, y, kernel, column);
        uint8_t* dst = buffer.bytes.data() + y * stride;
        if (narrow) {
            SharpenRowNarrow(dst, column.data(), stride, amountScaled, thresholdScaled);
        } else {
            SharpenRowWide(dst, column.data(), stride, amountScaled, thresholdScaled);
        }
    }
}

}  // namespace kalvo
