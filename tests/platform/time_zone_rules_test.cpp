#include "platform/time_zone_rules.h"

#include <gtest/gtest.h>

#include <ctime>

namespace kalvo {
namespace {

// Seconds since 1970 of a reading taken as if UTC, without the functions under test.
int64_t Civil(int year, int month, int day, int hour, int minute, int second = 0) {
    struct tm tm {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return static_cast<int64_t>(timegm(&tm));
}

TEST(TimeZoneRulesTest, KnowsTheDatabasesNamesOnly) {
    EXPECT_TRUE(TimeZoneRules::Named("Europe/Berlin"));
    EXPECT_EQ(TimeZoneRules::Named("Asia/Tokyo")->Name(), "Asia/Tokyo");
    for (const char* name : {"", "Mars/Olympus", "europe/berlin", "+09:00", "camera"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(TimeZoneRules::Named(name));
    }
}

TEST(TimeZoneRulesTest, WallClockFollowsDaylightSaving) {
    const TimeZoneRules berlin = *TimeZoneRules::Named("Europe/Berlin");
    const struct {
        const char* what;
        int64_t instant;
        int64_t wall;
        int32_t offset;
    } cases[] = {
        {"winter", Civil(2024, 1, 15, 11, 0), Civil(2024, 1, 15, 12, 0), 3600},
        {"summer", Civil(2024, 7, 15, 10, 0), Civil(2024, 7, 15, 12, 0), 7200},
        {"the last moment of summer time", Civil(2024, 10, 27, 0, 59, 59), Civil(2024, 10, 27, 2, 59, 59), 7200},
        {"the first of winter time", Civil(2024, 10, 27, 1, 0), Civil(2024, 10, 27, 2, 0), 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(berlin.WallClockOf(c.instant), c.wall);
        EXPECT_EQ(berlin.OffsetAt(c.instant), c.offset);
    }
}

TEST(TimeZoneRulesTest, ReadingsAtTheDaylightSavingEdges) {
    const TimeZoneRules berlin = *TimeZoneRules::Named("Europe/Berlin");
    const struct {
        const char* what;
        int64_t wall;
        int64_t instant;
    } cases[] = {
        {"an ordinary reading", Civil(2024, 7, 15, 12, 0), Civil(2024, 7, 15, 10, 0)},
        // 02:30 on 27 October 2024 happens twice: at 00:30 UTC (summer time) and at 01:30 UTC.
        {"the repeated hour takes its first pass", Civil(2024, 10, 27, 2, 30), Civil(2024, 10, 27, 0, 30)},
        // 02:30 on 31 March 2024 never happens: the clocks go from 02:00 to 03:00 at 01:00 UTC.
        {"the skipped hour is read with winter time", Civil(2024, 3, 31, 2, 30), Civil(2024, 3, 31, 1, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(berlin.InstantOf(c.wall), c.instant);
    }
    // The skipped reading is shown as the moment it was: 03:30 summer time.
    EXPECT_EQ(berlin.WallClockOf(berlin.InstantOf(Civil(2024, 3, 31, 2, 30))), Civil(2024, 3, 31, 3, 30));
}

}  // namespace
}  // namespace kalvo
