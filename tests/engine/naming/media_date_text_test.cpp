/*
 * Checks the parsers of ISO date text, AVI clock text and movie header seconds, which give seconds
 * since 1970, or -1 for input they refuse. Most tests walk a table of texts and expected results,
 * with SCOPED_TRACE naming the text that failed. The fixture sets Japan's zone first, because a
 * text without a zone is read as local time.
 */
#include "engine/naming/media_date_text.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/naming/jst_time.h"

namespace kalvo {
namespace {

using test::Jst;

class MediaDateTextTest : public test::JstTest {};

// A numeric zone does not move the time: 12:34:56+0200 stays 12:34:56 on the local clock. Z does:
// 03:34:56Z becomes 12:34:56 in Japan. Local 1969-12-31 23:59:59 would be -32401, so the -1
// expected for it is a refusal.
TEST_F(MediaDateTextTest, IsoTexts) {
    const struct {
        const char* text;
        int64_t time;
    } cases[] = {
        {"2023-06-10T12:34:56+0200", Jst(2023, 6, 10, 12, 34, 56)},
        {"2023-06-10T12:34:56+02:00", Jst(2023, 6, 10, 12, 34, 56)},
        {"2023-06-10T12:34:56-05", Jst(2023, 6, 10, 12, 34, 56)},
        {"2023-06-10T12:34:56.123+0900", Jst(2023, 6, 10, 12, 34, 56)},
        {"2023-06-10T12:34:56", Jst(2023, 6, 10, 12, 34, 56)},
        {"2023-06-10 12:34:56", Jst(2023, 6, 10, 12, 34, 56)},
        {"2023-06-10T03:34:56Z", Jst(2023, 6, 10, 12, 34, 56)},
        {"1970-01-01T00:00:00Z", 0},
        {"1969-12-31T23:59:59Z", -1},
        {"1969-12-31T23:59:59+0900", -1},
        {"2023-06-10", -1},
        {"2023-13-10T12:34:56Z", -1},
        {"2023-06-10T12:34:56+2", -1},
        {"2023-06-10T12:34:56 junk", -1},
        {"2023:06:10 12:34:56", -1},
        {"", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseIsoDateText(c.text), c.time);
    }
}

// Both layouts may end in one newline, but other trailing text is refused. A one-digit day may be
// padded with a space.
TEST_F(MediaDateTextTest, AviClockTexts) {
    const struct {
        const char* text;
        int64_t time;
    } cases[] = {
        {"THU OCT 11 10:30:05 2007\n", Jst(2007, 10, 11, 10, 30, 5)},
        {"Thu Oct 11 10:30:05 2007", Jst(2007, 10, 11, 10, 30, 5)},
        {"Thu Oct  4 10:30:05 2007", Jst(2007, 10, 4, 10, 30, 5)},
        {"2007:10:11 10:30:05", Jst(2007, 10, 11, 10, 30, 5)},
        {"2007/10/11 10:30:05\n", Jst(2007, 10, 11, 10, 30, 5)},
        {"Thu Foo 11 10:30:05 2007", -1},
        {"Thu Oct 11 10:30:05 1969", -1},
        {"2007:10:11 10:30", -1},
        {"2007:10:11 10:30:05 PM", -1},
        {"20071011 10:30:05xx", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseAviDateText(c.text), c.time);
    }
}

TEST_F(MediaDateTextTest, MovieHeaderTimes) {
    // The header value that stands for 1970 gives 0; smaller ones, zero included, give -1 and no
    // negative time.
    constexpr uint64_t k1970 = 2082844800;
    EXPECT_EQ(MovieHeaderTime(0), -1);
    EXPECT_EQ(MovieHeaderTime(k1970 - 1), -1);
    EXPECT_EQ(MovieHeaderTime(k1970), 0);
    EXPECT_EQ(MovieHeaderTime(k1970 + 1686355200), 1686355200);
    EXPECT_EQ(MovieHeaderTime(~uint64_t{0}), -1);
    EXPECT_EQ(UtcTimeOf(2000, 2, 29, 12, 0, 0), 951825600);
}

// The offset is in seconds and its sign covers the minutes too: -03:30 is -(3 * 3600 + 30 * 60) =
// -12600. Z sets utc and leaves the offset empty.
TEST_F(MediaDateTextTest, IsoTextsTellTheirZone) {
    const struct {
        const char* text;
        bool utc;
        std::optional<int32_t> offset;
    } cases[] = {
        {"2023-06-10T12:34:56Z", true, std::nullopt},
        {"2023-06-10T12:34:56+02:00", false, 7200},
        {"2023-06-10T12:34:56+0530", false, 19800},
        {"2023-06-10T12:34:56-05", false, -18000},
        {"2023-06-10T12:34:56.5-03:30", false, -12600},
        {"2023-06-10T12:34:56", false, std::nullopt},
        {"2023-06-10T12:34:56+2", false, std::nullopt},  // no time at all
        {"2023-06-10T12:34:56+15:00", false, std::nullopt},  // the time without its impossible zone
        {"2023-06-10T12:34:56-09:60", false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const IsoDate date = ParseIsoDate(c.text);
        EXPECT_EQ(date.time, ParseIsoDateText(c.text));
        EXPECT_EQ(date.utc, c.utc);
        EXPECT_EQ(date.offset, c.offset);
    }
}

}  // namespace
}  // namespace kalvo
