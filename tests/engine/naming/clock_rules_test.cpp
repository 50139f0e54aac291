/*
 * Checks how a shooting time is corrected by a clock shift and shown in a chosen time zone.
 * ClockRules::From reads the settings, ShiftFor picks the shift of a camera, and Settle applies
 * that shift and then the zone. A shot is either a reading of the camera's clock, with or without
 * a known UTC offset, or a moment in UTC, and the zone rules treat these differently. Settled
 * times are such that the machine's own zone shows the wanted clock time, which is why the
 * expected values are built with Jst even for Berlin.
 */
#include "engine/naming/clock_rules.h"

#include <gtest/gtest.h>

#include "engine/naming/jst_time.h"

namespace kalvo {
namespace {

using test::Jst;

constexpr int32_t kHour = 3600;

// The moment of a UTC reading.
int64_t Utc(int year, int month, int day, int hour, int minute, int second = 0) {
    // Jst takes the figures as Japan time, nine hours ahead of UTC, so its result is nine hours
    // too early for a UTC reading. 09:00 UTC is 18:00 in Japan, not 09:00.
    return Jst(year, month, day, hour, minute, second) + 9 * kHour;
}

ClockRules Rules(const std::string& shift, const std::string& zone,
                 const std::map<std::string, std::string>& cameras = {}) {
    ClockRulesError error = ClockRulesError::None;
    std::string what;
    std::optional<ClockRules> rules = ClockRules::From(shift, zone, cameras, error, what);
    EXPECT_TRUE(rules) << what;
    // If the rules are refused, the expectation above has already failed the test; empty rules let
    // it run on without reading an empty optional.
    return rules.value_or(ClockRules());
}

// A camera's clock reading in the machine's zone (Japan here), as the EXIF readers give it.
ShotTime Reading(int64_t localTime, std::optional<int32_t> offset = std::nullopt) {
    // The second field tells the two kinds apart: false for a clock reading, true for a moment in
    // UTC.
    return {localTime, false, offset};
}
ShotTime Moment(int64_t utcTime) { return {utcTime, true, std::nullopt}; }

// Readings are held as times in the machine's zone, so the values made by Jst fit them only while
// that zone is Japan.
class ClockRulesTest : public test::JstTest {};

TEST_F(ClockRulesTest, ShiftsMoveReadingsAndMomentsAlike) {
    const struct {
        const char* shift;
        int64_t from;
        int64_t to;
    } cases[] = {
        {"+01:00:00", Jst(2024, 5, 1, 10, 0, 0), Jst(2024, 5, 1, 11, 0, 0)},
        {"+00:30:00", Jst(2024, 5, 1, 23, 45, 0), Jst(2024, 5, 2, 0, 15, 0)},      // across midnight
        {"+02:00:00", Jst(2024, 4, 30, 23, 0, 0), Jst(2024, 5, 1, 1, 0, 0)},        // a month end
        {"+1:00:00:00", Jst(2024, 2, 28, 12, 0, 0), Jst(2024, 2, 29, 12, 0, 0)},    // onto a leap day
        {"+1:00:00:00", Jst(2023, 2, 28, 12, 0, 0), Jst(2023, 3, 1, 12, 0, 0)},     // no leap day
        {"-00:00:30", Jst(2024, 1, 1, 0, 0, 10), Jst(2023, 12, 31, 23, 59, 40)},    // back over a year
        {"-3:12:00:00", Jst(2024, 3, 2, 6, 0, 0), Jst(2024, 2, 27, 18, 0, 0)},      // days, back over Feb 29
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shift);
        const ClockRules rules = Rules(c.shift, "");
        const int64_t shift = rules.ShiftFor("Canon", "EOS R5");
        // Without a zone the kind of shot and its offset make no difference, and all three give
        // the same time. The last row goes back 3 days from 2 March 06:00 to 28 February 06:00, as
        // 2024 has a 29 February, and then 12 hours to the 27th at 18:00.
        EXPECT_EQ(rules.Settle(Reading(c.from), shift), c.to);
        EXPECT_EQ(rules.Settle(Reading(c.from, 9 * kHour), shift), c.to);
        EXPECT_EQ(rules.Settle(Moment(c.from), shift), c.to);
        // ShiftBetween is the way back: from the shot and its right time it finds the shift that
        // Settle would need.
        EXPECT_EQ(ClockRules::ShiftBetween(Reading(c.from), c.to), shift);
        EXPECT_EQ(ClockRules::ShiftBetween(Moment(c.from), c.to), shift);
    }
}

TEST_F(ClockRulesTest, EmptyRulesKeepEveryTime) {
    const ClockRules rules = Rules("", "");
    // The last one has the time -1, which must pass through unchanged too.
    for (const ShotTime& shot : {Reading(Jst(2024, 5, 1, 10, 0, 0)), Reading(Jst(2024, 5, 1, 10, 0, 0), -5 * kHour),
                                 Moment(Utc(2024, 5, 1, 1, 0)), Reading(-1)}) {
        EXPECT_EQ(rules.Settle(shot, 0), shot.time);
    }
}

TEST_F(ClockRulesTest, ACamerasOwnShiftWinsOverTheGeneralOne) {
    // The key is maker and model joined by a space, and its case matters. A camera's own shift
    // replaces the general one instead of adding to it, so the first row gives -600 and not 3000.
    const ClockRules rules = Rules("+01:00:00", "", {{"Canon EOS R5", "-00:10:00"}, {"_Maker _Model", "+00:00:05"}});
    const struct {
        const char* maker;
        const char* model;
        int64_t shift;
    } cases[] = {
        {"Canon", "EOS R5", -600},
        {"Canon", "EOS R6", 3600},
        {"canon", "eos r5", 3600},  // as the names show them
        {"_Maker", "_Model", 5},    // files without metadata have a camera key too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.maker) + " " + c.model);
        EXPECT_EQ(rules.ShiftFor(c.maker, c.model), c.shift);
    }
}

TEST_F(ClockRulesTest, ANamedZoneShowsEveryMomentInIt) {
    const ClockRules berlin = Rules("", "Europe/Berlin");
    const struct {
        const char* what;
        ShotTime shot;
        int64_t shift;
        int64_t shown;
    } cases[] = {
        // 18:00 in Japan is 11:00 in Berlin in summer.
        {"a reading with its offset", Reading(Jst(2024, 7, 1, 18, 0, 0), 9 * kHour), 0, Jst(2024, 7, 1, 11, 0, 0)},
        {"a reading with another offset", Reading(Jst(2024, 1, 1, 5, 0, 0), -5 * kHour), 0, Jst(2024, 1, 1, 11, 0, 0)},
        {"a reading without an offset is the zone's", Reading(Jst(2024, 7, 1, 18, 0, 0)), 0, Jst(2024, 7, 1, 18, 0, 0)},
        {"a moment in UTC", Moment(Utc(2024, 7, 1, 9, 0)), 0, Jst(2024, 7, 1, 11, 0, 0)},
        {"the shift comes first, on the camera's clock", Reading(Jst(2024, 7, 1, 23, 30, 0), 9 * kHour), 3600,
         Jst(2024, 7, 1, 17, 30, 0)},
        // The repeated 02:30: the first pass, summer time; shown as it reads either way.
        {"a reading in the repeated hour", Reading(Jst(2024, 10, 27, 2, 30, 0)), 0, Jst(2024, 10, 27, 2, 30, 0)},
        {"a UTC moment in the repeated hour's second pass", Moment(Utc(2024, 10, 27, 1, 30)), 0,
         Jst(2024, 10, 27, 2, 30, 0)},
        // 02:30 does not exist on 31 March 2024 in Berlin: read with winter time, it is 03:30 summer time.
        {"a reading in the skipped hour", Reading(Jst(2024, 3, 31, 2, 30, 0)), 0, Jst(2024, 3, 31, 3, 30, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A known offset first turns the reading into a moment: 05:00 at UTC-5 is 10:00 UTC, which
        // is 11:00 in Berlin in winter. In the shifted row, 23:30 becomes 00:30 on the camera's
        // clock, which at UTC+9 is 15:30 UTC and so 17:30 in Berlin. Adding the shift after the
        // zone could give another result near a change of summer time.
        EXPECT_EQ(berlin.Settle(c.shot, c.shift), c.shown);
    }
}

TEST_F(ClockRulesTest, CameraZoneTakesTheNeighboursOffsetForMomentsOnly) {
    const ClockRules camera = Rules("", "CAMERA");
    EXPECT_EQ(camera.Mode(), ZoneMode::Camera);
    const int64_t movie = Utc(2024, 7, 1, 22, 30);
    // The third argument is the neighbour's offset: 22:30 UTC and two hours make 00:30 on the next
    // day.
    EXPECT_EQ(camera.Settle(Moment(movie), 0, 2 * kHour), Jst(2024, 7, 2, 0, 30, 0));
    // Without a neighbour, the moment stays as the machine shows it; readings stay as they read.
    EXPECT_EQ(camera.Settle(Moment(movie), 0), movie);
    // Neither the reading's own offset nor the neighbour's moves it, as the camera's clock already
    // shows the wanted time.
    EXPECT_EQ(camera.Settle(Reading(Jst(2024, 7, 1, 10, 0, 0), 2 * kHour), 0, 5 * kHour), Jst(2024, 7, 1, 10, 0, 0));
}

// The error names the kind of setting at fault and `what` quotes its text; for a camera that is
// the key and its value joined by "=", so that the right entry can be found. "UTC+2" is refused
// like any other unknown zone name.
TEST_F(ClockRulesTest, RefusesWhatDoesNotRead) {
    const struct {
        const char* shift;
        const char* zone;
        std::map<std::string, std::string> cameras;
        ClockRulesError error;
        const char* what;
    } cases[] = {
        {"1 hour", "", {}, ClockRulesError::BadShift, "1 hour"},
        {"", "", {{"Canon EOS R5", "+1:00"}}, ClockRulesError::BadCameraShift, "Canon EOS R5=+1:00"},
        {"", "Europe/Atlantis", {}, ClockRulesError::UnknownZone, "Europe/Atlantis"},
        {"", "UTC+2", {}, ClockRulesError::UnknownZone, "UTC+2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClockRulesError error = ClockRulesError::None;
        std::string what;
        EXPECT_FALSE(ClockRules::From(c.shift, c.zone, c.cameras, error, what));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(what, c.what);
    }
}

}  // namespace
}  // namespace kalvo
