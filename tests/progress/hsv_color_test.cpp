/*
 * Compares HsvToColor with known colours at the sector borders, between them, and for hues outside
 * 0 to 360.
 */
#include "progress/hsv_color.h"

#include <gtest/gtest.h>

namespace kalvo {
namespace {

// Channels are cut, not rounded: hue 30 gives 127.5 and so 127, hue 295 gives 233.75 and so 233.
// Hues wrap both ways: -60 counts as 300 and 840 as 120.
TEST(HsvToColorTest, EverySectorAndTheWrap) {
    const struct {
        double h, s, v;
        RgbColor colour;
    } rows[] = {
        {0, 1, 1, {255, 0, 0}},     {60, 1, 1, {255, 255, 0}},  {120, 1, 1, {0, 255, 0}},
        {180, 1, 1, {0, 255, 255}}, {240, 1, 1, {0, 0, 255}},   {300, 1, 1, {255, 0, 255}},
        {30, 1, 1, {255, 127, 0}},  {295, 1, 1, {233, 0, 255}}, {360, 1, 1, {255, 0, 0}},
        {-60, 1, 1, {255, 0, 255}}, {720 + 120, 1, 1, {0, 255, 0}},
        {240, 0.5, 1, {127, 127, 255}}, {0, 0, 0.5, {127, 127, 127}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.h);
        EXPECT_EQ(HsvToColor(row.h, row.s, row.v), row.colour);
    }
}

}  // namespace
}  // namespace kalvo
