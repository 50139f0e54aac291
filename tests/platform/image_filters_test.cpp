/*
 * Checks resampling, quarter turns and sharpening on tiny hand-made pixel buffers whose results
 * can be worked out on paper. Buffers hold rows from top to bottom with channels interleaved, and
 * the expected bytes are exact except at the sharpened edge, where just the direction of change is
 * fixed.
 */
#include "platform/image_filters.h"

#include <gtest/gtest.h>

namespace kalvo {
namespace {

PixelBuffer Row(std::vector<uint8_t> values) {
    return {static_cast<int>(values.size()), 1, 1, std::move(values)};
}

// Samples are taken at pixel centres: output x reads source position (x + 0.5) * sourceWidth /
// width - 0.5. Going from 2 to 4 pixels gives -0.25, 0.25, 0.75 and 1.25; the outer two clamp to
// the end pixels and the inner two give 63.75 and 191.25, hence 64 and 191.
TEST(ResampleBilinearTest, InterpolatesBetweenPixelCentres) {
    struct Case {
        std::vector<uint8_t> source;
        int width;
        std::vector<uint8_t> expected;
    } cases[] = {
        {{0, 255}, 4, {0, 64, 191, 255}},
        {{0, 100, 200, 255}, 2, {50, 228}},
        {{7, 9, 11}, 3, {7, 9, 11}},
        {{0, 60, 120, 180, 240}, 1, {120}},
    };
    for (const Case& c : cases) {
        PixelBuffer out = ResampleBilinear(Row(c.source), c.width, 1);
        EXPECT_EQ(out.width, c.width);
        EXPECT_EQ(out.bytes, c.expected);
    }
}

TEST(ResampleBilinearTest, BlendsBothAxesAndAllChannels) {
    // 2 x 2 RGB: only the red channel of the top-right pixel is lit.
    PixelBuffer source{2, 2, 3, {0, 0, 0, 200, 0, 0, 0, 0, 0, 0, 0, 0}};
    PixelBuffer out = ResampleBilinear(source, 4, 4);
    ASSERT_EQ(out.bytes.size(), 48u);
    auto red = [&](int x, int y) { return out.bytes[(y * 4 + x) * 3]; };
    EXPECT_EQ(red(3, 0), 200);
    EXPECT_EQ(red(2, 1), 113);  // 0.75 x 0.75 of 200, rounded
    EXPECT_EQ(red(0, 3), 0);
    EXPECT_EQ(out.bytes[(0 * 4 + 3) * 3 + 1], 0);
}

TEST(RotateQuarterTest, TurnsBothWays) {
    // 3 x 2:  a b c
    //         d e f
    PixelBuffer source{3, 2, 1, {'a', 'b', 'c', 'd', 'e', 'f'}};
    PixelBuffer right = RotateQuarter(source, true);
    EXPECT_EQ(right.width, 2);
    EXPECT_EQ(right.height, 3);
    // A clockwise turn reads the left column upwards to form the first row, so d comes before a.
    EXPECT_EQ(right.bytes, (std::vector<uint8_t>{'d', 'a', 'e', 'b', 'f', 'c'}));
    PixelBuffer left = RotateQuarter(source, false);
    EXPECT_EQ(left.bytes, (std::vector<uint8_t>{'c', 'f', 'b', 'e', 'a', 'd'}));
}

PixelBuffer Step(int width) {
    PixelBuffer buffer{width, 3, 1, {}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < width; ++x) buffer.bytes.push_back(x < width / 2 ? 60 : 180);
    return buffer;
}

TEST(UnsharpMaskTest, SteepensAnEdgeAndLeavesFlatAreas) {
    PixelBuffer edge = Step(40);
    SharpenUnsharpMask(edge, 5.0, 0.5, 0);
    EXPECT_LT(edge.bytes[19], 60);   // dark side just before the edge gets darker
    EXPECT_GT(edge.bytes[20], 180);  // bright side just after it gets brighter
    EXPECT_EQ(edge.bytes[0], 60);    // far from the edge nothing changes
    EXPECT_EQ(edge.bytes[39], 180);

    PixelBuffer flat{8, 8, 3, std::vector<uint8_t>(8 * 8 * 3, 77)};
    SharpenUnsharpMask(flat, 5.0, 0.5, 0);
    EXPECT_EQ(flat.bytes, std::vector<uint8_t>(8 * 8 * 3, 77));
}

TEST(UnsharpMaskTest, ThresholdAndAmountLimitTheChange) {
    PixelBuffer original = Step(40);
    // Amount 0 adds nothing, and the step of 120 between 60 and 180 stays under the threshold of
    // 200, so both cases must return the input bytes.
    for (auto [amount, threshold] : {std::pair{0.0, 0}, {0.5, 200}}) {
        PixelBuffer copy = original;
        SharpenUnsharpMask(copy, 5.0, amount, threshold);
        EXPECT_EQ(copy.bytes, original.bytes) << amount << " " << threshold;
    }
}

}  // namespace
}  // namespace kalvo
