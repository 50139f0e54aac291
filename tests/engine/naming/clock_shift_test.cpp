/*
 * Checks that the text form of a clock shift, an optional sign and days before hours, minutes and
 * seconds, is read strictly and printed so that it reads back the same.
 */
#include "engine/naming/clock_shift.h"

#include <gtest/gtest.h>

namespace kalvo {
namespace {

TEST(ClockShiftTest, ReadsTheSettingsForm) {
    const struct {
        const char* text;
        int64_t seconds;
    } cases[] = {
        {"", 0},
        {"00:00:00", 0},
        {"+01:30:00", 5400},
        {"-00:00:45", -45},
        {"23:59:59", 86399},
        {"1:00:00:00", 86400},
        {"-2:03:04:05", -(2 * 86400 + 3 * 3600 + 4 * 60 + 5)},
        {"+365:00:00:01", 365 * 86400 + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Stops here if the text is refused, since the next line reads the optional's value.
        ASSERT_TRUE(ParseClockShift(c.text));
        EXPECT_EQ(*ParseClockShift(c.text), c.seconds);
        // What --clock-offset prints reads back as the same shift.
        EXPECT_EQ(ParseClockShift(ClockShiftText(c.seconds)), c.seconds);
    }
}

// Hours, minutes and seconds need two digits each and must stay within 23:59:59; longer shifts
// need the days field, which has a limit of its own.
TEST(ClockShiftTest, RefusesEverythingElse) {
    for (const char* text : {"1:00", "01:00", "24:00:00", "00:60:00", "00:00:60", "1:2:3", "+-01:00:00",
                             "--01:00:00", "01:00:00 ", " 01:00:00", "a:00:00:00", "1:1:00:00:00", "01h00m00s",
                             "+", "-", "1::00:00", "99999:00:00:00"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseClockShift(text));
    }
}

TEST(ClockShiftTest, PrintsSignAndDaysOnlyWhenThereAreAny) {
    EXPECT_EQ(ClockShiftText(0), "+00:00:00");
    EXPECT_EQ(ClockShiftText(3723), "+01:02:03");
    // 90061 seconds are 1 day, 1 hour, 1 minute and 1 second; the sign stands once, for the whole
    // shift.
    EXPECT_EQ(ClockShiftText(-90061), "-1:01:01:01");
}

}  // namespace
}  // namespace kalvo
