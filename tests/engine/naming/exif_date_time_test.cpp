#include "engine/naming/exif_date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/naming/jst_time.h"

namespace kalvo {
namespace {

using test::Jst;

class ParseExifDateTimeTest : public test::JstTest {};

TEST_F(ParseExifDateTimeTest, ReadsFixedPlacesAndClampsEachField) {
    const struct {
        const char* text;
        int64_t expected;
    } cases[] = {
        {"2005:02:14 12:34:59", Jst(2005, 2, 14, 12, 34, 59)},
        {"2005-02-14T12:34:59", Jst(2005, 2, 14, 12, 34, 59)},   // separators are not examined
        {"0000:00:00 00:00:00", Jst(1971, 1, 1, 0, 0, 0)},       // a camera clock never set
        {"1960:13:32 25:60:61", Jst(1971, 12, 31, 24, 59, 59)},  // every field clamped high
        {"2005:04:31 10:00:00", Jst(2005, 5, 1, 10, 0, 0)},      // 31 April carries into May
        {"2005:12:31 24:00:00", Jst(2006, 1, 1, 0, 0, 0)},       // hour 24 is the next day
        {"2005:02:29 00:00:00", Jst(2005, 3, 1, 0, 0, 0)},
        {"2005: 2: 3  4: 5: 6", Jst(2005, 2, 3, 4, 5, 6)},  // leading white space, as cameras pad
        {"2005:-2:+3 -4:+5:-6", Jst(2005, 1, 3, 0, 5, 0)},  // signs are read, then clamped
        {"2005:ab:cd ef:gh:ij", Jst(2005, 1, 1, 0, 0, 0)},  // no digits read as 0
        {"20x5:1x:2x 1x:2x:3x", Jst(1971, 1, 2, 1, 2, 3)},  // digits up to the first non-digit
        {"    :  :     :  :  ", Jst(1971, 1, 1, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseExifDateTime(c.text), c.expected);
    }
}

TEST_F(ParseExifDateTimeTest, TextsOfAnyOtherLengthGiveMinusOne) {
    for (const char* text :
         {"", "2005:02:14 12:34:5", "2005:02:14 12:34:590", "2005:02:14", "2005:02:14 12:34"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseExifDateTime(text), -1);
    }
}

TEST(ParseExifDateTimeZoneTest, UsesTheLocalZoneWithItsDaylightSaving) {
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    // 12:00 in July is summer time (UTC+2), 12:00 in January is not (UTC+1).
    EXPECT_EQ(ParseExifDateTime("2005:07:01 12:00:00"), Jst(2005, 7, 1, 12, 0, 0) + 7 * 3600);
    EXPECT_EQ(ParseExifDateTime("2005:01:01 12:00:00"), Jst(2005, 1, 1, 12, 0, 0) + 8 * 3600);
}

}  // namespace
}  // namespace kalvo
