/*
 * Checks how CountProgramStart updates the run counters for pairs of previous and current start
 * times. The fixture sets the process time zone before a test and puts the old one back
 * afterwards.
 */
#include "app/program_start_counter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace kalvo {
namespace {

// Day boundaries are local ones; a fixed zone with no daylight saving keeps the cases exact.
class ProgramStartCounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        // Copied because setenv may invalidate the pointer from getenv. An empty optional means TZ
        // was not set, so TearDown removes it again.
        m_savedZone = zone ? std::optional<std::string>(zone) : std::nullopt;
        // POSIX zones count westward, so -9 means nine hours ahead of UTC.
        setenv("TZ", "JST-9", 1);
        tzset();
    }
    void TearDown() override {
        if (m_savedZone)
            setenv("TZ", m_savedZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_savedZone;
};

// 2009-01-18 00:00:00 in UTC+9.
constexpr int64_t kMidnight = 1232204400;

TEST_F(ProgramStartCounterTest, DayRuleAndCounts) {
    struct Case {
        const char* name;
        int64_t previous;
        int64_t now;
        int32_t expectedByDay;
    } cases[] = {
        {"first start ever", 0, kMidnight + 3600, 1},
        {"same local day", kMidnight + 60, kMidnight + 86399, 5},
        {"next local day", kMidnight - 1, kMidnight, 1},
        // Same UTC date (2009-01-17) but different local dates: the local day decides.
        {"local midnight inside one UTC day", kMidnight - 3600, kMidnight + 3600, 1},
        {"same day and month a year later", kMidnight, kMidnight + 365 * 86400, 1},
        {"same day of another month", kMidnight, kMidnight + 31 * 86400, 1},
        {"clock turned back within the day", kMidnight + 7200, kMidnight + 3600, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The day counter starts at 5: it stays 5 on the same local day and becomes 1 on another.
        RunCounters counters{5, 40, 9, c.previous};
        CountProgramStart(counters, c.now);
        EXPECT_EQ(counters.m_counter_byday, c.expectedByDay);
        EXPECT_EQ(counters.m_counter_exec, 10);
        EXPECT_EQ(counters.m_counter_odd, 40);
        // The new time is stored even when the clock went backwards.
        EXPECT_EQ(counters.m_last_exec, c.now);
    }
}

}  // namespace
}  // namespace kalvo
