/*
 * Checks how slider positions and stored settings convert into each other, and how digit text
 * becomes a number. Each slider's two conversions are paired in one rule, so the same loops serve
 * all the sliders: a table leads from setting to position and back, a sweep from position to
 * setting and back. Together they pin down that a setting may lose part of a step while a position
 * loses nothing.
 */
#include "ui/options_mapping.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace kalvo {
namespace {

struct SliderRule {
    const char* name;
    int (*position)(int32_t);
    int32_t (*setting)(int);
};

const SliderRule kDetect{"detect", &OptionsMapping::DetectPosition, &OptionsMapping::DetectTime};
const SliderRule kPeriod{"period", &OptionsMapping::PeriodPosition, &OptionsMapping::Period};
const SliderRule kQuality{"quality", &OptionsMapping::QualityPosition, &OptionsMapping::Quality};

TEST(OptionsMappingTest, SlidersTurnSettingsIntoPositionsAndBack) {
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    // Subtracting detect's lower end of 1000 from this value does not fit in 32 bits, so its row
    // catches arithmetic done before clamping.
    constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();
    struct Case {
        const SliderRule& rule;
        int32_t setting;
        int position;
        // Differs from the setting when that lies between steps or beyond an end: detect moves 40
        // per position from 1000, so position 12 gives 1000 + 12 * 40 = 1480, not 1500.
        int32_t takenBack;
    };
    const Case cases[] = {
        // The defaults fall one step: 12.5, 14.5 and 15.5 are cut to whole positions.
        {kDetect, 1500, 12, 1480},
        {kPeriod, 45, 14, 44},
        {kPeriod, 47, 15, 46},
        // The ends of each range.
        {kDetect, 1000, 0, 1000},
        {kDetect, 5000, 100, 5000},
        {kPeriod, 16, 0, 16},
        {kPeriod, 216, 100, 216},
        {kQuality, 0, 0, 0},
        {kQuality, 100, 100, 100},
        // A setting on a step stays on it, where a floating-point 0.29 * 100 would drop to 28.
        {kDetect, 2160, 29, 2160},
        {kPeriod, 74, 29, 74},
        {kQuality, 90, 90, 90},
        // Settings from a hand-edited file beyond the ends show at the nearer end.
        {kDetect, 999, 0, 1000},
        {kDetect, 0, 0, 1000},
        {kDetect, 5040, 100, 5000},
        {kDetect, kMost, 100, 5000},
        {kDetect, kLeast, 0, 1000},
        {kPeriod, 15, 0, 16},
        {kPeriod, 218, 100, 216},
        {kPeriod, kMost, 100, 216},
        {kQuality, -1, 0, 0},
        {kQuality, 101, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rule.name) + " " + std::to_string(c.setting));
        const int position = c.rule.position(c.setting);
        EXPECT_EQ(position, c.position);
        EXPECT_EQ(c.rule.setting(position), c.takenBack);
    }
}

TEST(OptionsMappingTest, EveryPositionComesBackToItself) {
    for (const SliderRule* rule : {&kDetect, &kPeriod, &kQuality}) {
        for (int position = OptionsMapping::kTrackMinimum; position <= OptionsMapping::kTrackMaximum;
             ++position) {
            SCOPED_TRACE(std::string(rule->name) + " " + std::to_string(position));
            // Were a position to come back one lower, a slider would creep down each time its
            // value was stored and loaded.
            EXPECT_EQ(rule->position(rule->setting(position)), position);
        }
    }
}

TEST(OptionsMappingTest, DigitTextIsClampedToOneToSix) {
    struct Case {
        const char* text;
        int32_t digits;
    };
    // A leading number counts and the rest is dropped, so "4x" gives 4; text without one ends at
    // the lower limit, 1.
    const Case cases[] = {
        {"0", 1}, {"9", 6}, {"abc", 1}, {"", 1},   {" 3 ", 3}, {"-4", 1},
        {"1", 1}, {"6", 6}, {"7", 6},   {"12", 6}, {"4x", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(OptionsMapping::SerialDigits(c.text), c.digits);
    }
}

}  // namespace
}  // namespace kalvo
