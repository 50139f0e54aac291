#include "engine/model/jpeg_quality.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace kalvo {
namespace {

// The encoder gets the stored number's low byte, within 1..100; the number itself stays as stored.
TEST(JpegQualityTest, EncoderGetsTheLowByteWithinItsRange) {
    const struct {
        int32_t stored;
        int encoder;
    } cases[] = {
        {90, 90}, {1, 1}, {100, 100}, {0, 1}, {101, 100}, {255, 100},
        {-1, 100},       // low byte 0xFF
        {256, 1},        // low byte 0
        {300, 44},       // low byte 0x2C
        {0x12345664, 100},  // low byte 0x64
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored));
        const JpegQuality quality(c.stored);
        EXPECT_EQ(quality.ForEncoder(), c.encoder);
        EXPECT_EQ(quality.Stored(), c.stored);
    }
    EXPECT_EQ(JpegQuality().ForEncoder(), 90);
}

}  // namespace
}  // namespace kalvo
