#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>

namespace kalvo::test {

// Seconds since 1970 of a wall-clock time in Japan (UTC+9, no daylight saving), computed without the
// local-time functions under test. Tests that use it run in a JstTest fixture.
inline int64_t Jst(int year, int month, int day, int hour, int minute, int second) {
    struct tm tm {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return static_cast<int64_t>(timegm(&tm)) - 9 * 3600;
}

// Local time is Japan's for the test: a fixed zone without daylight saving keeps every local-time case
// exact on any machine.
class JstTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "JST-9", 1);
        tzset();
    }
};

}  // namespace kalvo::test
