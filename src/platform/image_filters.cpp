#include "platform/image_filters.h"

#include <algorithm>
#include <cmath>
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
// pixels repeated, so that the taps need no clamping and the sums run over whole rows at a time.
KALVO_WIDE_LOOPS std::vector<uint16_t> BlurRows(const PixelBuffer& buffer, const std::vector<int>& kernel) {
    const int half = static_cast<int>(kernel.size() / 2);
    const int c = buffer.channels;
    const size_t stride = static_cast<size_t>(buffer.width) * c;
    std::vector<uint16_t> out(buffer.bytes.size());
    std::vector<int> padded(stride + 2 * static_cast<size_t>(half) * c);
    std::vector<int> sum(stride);
    for (int y = 0; y < buffer.height; ++y) {
        const uint8_t* row = buffer.bytes.data() + static_cast<size_t>(y) * stride;
        for (int x = -half; x < buffer.width + half; ++x) {
            const int source = std::clamp(x, 0, buffer.width - 1);
            for (int ch = 0; ch < c; ++ch) padded[static_cast<size_t>(x + half) * c + ch] = row[source * c + ch];
        }
        std::fill(sum.begin(), sum.end(), 0);
        for (size_t k = 0; k < kernel.size(); ++k) {
            const int weight = kernel[k];
            const int* taps = padded.data() + k * c;
            for (size_t i = 0; i < stride; ++i) sum[i] += weight * taps[i];
        }
        uint16_t* dst = out.data() + static_cast<size_t>(y) * stride;
        for (size_t i = 0; i < stride; ++i) dst[i] = static_cast<uint16_t>((sum[i] + 8) >> 4);
    }
    return out;
}

}  // namespace

PixelBuffer ResampleBilinear(const PixelBuffer& source, int width, int height) {
    PixelBuffer out{width, height, source.channels, {}};
    out.bytes.resize(static_cast<size_t>(width) * height * source.channels);
    AxisTaps columns = MakeTaps(source.width, width);
    AxisTaps rows = MakeTaps(source.height, height);
    int c = source.channels;
    size_t stride = static_cast<size_t>(source.width) * c;
    for (int y = 0; y < height; ++y) {
        const uint8_t* top = source.bytes.data() + rows.first[y] * stride;
        const uint8_t* bottom = source.bytes.data() + rows.second[y] * stride;
        int wy = rows.weight[y];
        uint8_t* dst = out.bytes.data() + static_cast<size_t>(y) * width * c;
        for (int x = 0; x < width; ++x) {
            int x0 = columns.first[x] * c;
            int x1 = columns.second[x] * c;
            int wx = columns.weight[x];
            for (int ch = 0; ch < c; ++ch) {
                int upper = top[x0 + ch] * (kWeightOne - wx) + top[x1 + ch] * wx;
                int lower = bottom[x0 + ch] * (kWeightOne - wx) + bottom[x1 + ch] * wx;
                int value = upper * (kWeightOne - wy) + lower * wy;
                dst[x * c + ch] = static_cast<uint8_t>((value + (1 << (2 * kWeightBits - 1))) >> (2 * kWeightBits));
            }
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

KALVO_WIDE_LOOPS void SharpenUnsharpMask(PixelBuffer& buffer, double radius, double amount, int threshold) {
    if (radius <= 0 || buffer.bytes.empty()) return;
    std::vector<int> kernel = GaussianKernel(radius);
    std::vector<uint16_t> rows = BlurRows(buffer, kernel);
    int half = static_cast<int>(kernel.size() / 2);
    size_t stride = static_cast<size_t>(buffer.width) * buffer.channels;
    int amountScaled = static_cast<int>(std::lround(amount * 256.0));
    int thresholdScaled = threshold * 256;
    std::vector<int> column(stride);
    for (int y = 0; y < buffer.height; ++y) {
        std::fill(column.begin(), column.end(), 0);
        for (int k = -half; k <= half; ++k) {
            const uint16_t* src = rows.data() + std::clamp(y + k, 0, buffer.height - 1) * stride;
            int weight = kernel[k + half];
            for (size_t i = 0; i < stride; ++i) column[i] += weight * src[i];
        }
        uint8_t* dst = buffer.bytes.data() + y * stride;
        for (size_t i = 0; i < stride; ++i) {
            int blurred = (column[i] + 2048) >> 12;  // scaled by 256
            int difference = dst[i] * 256 - blurred;
            if (std::abs(difference) < thresholdScaled) continue;
            // Rounded to the nearest step, halves away from zero, so light and dark edges move alike.
            long delta = static_cast<long>(difference) * amountScaled;
            int step = static_cast<int>(delta >= 0 ? (delta + 32768) >> 16 : -((-delta + 32768) >> 16));
            dst[i] = static_cast<uint8_t>(std::clamp(dst[i] + step, 0, 255));
        }
    }
}

}  // namespace kalvo
