#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace date {
class time_zone;
}

namespace kalvo {

// One zone of the system's time zone database (tzdata), by its IANA name ("Europe/Berlin").
// Wall-clock readings are given as seconds since 1970-01-01 00:00 as if the reading were UTC, so
// that they can be added to and compared like any calendar time. A zone is a handle into the
// database, which lives as long as the process; copies are cheap and may be used from any thread.
class TimeZoneRules {
public:
    // Nothing when the database holds no zone of that name (or there is no database).
    static std::optional<TimeZoneRules> Named(const std::string& name);

    const std::string& Name() const;

    // The wall clock of the calendar time `instant` in this zone.
    int64_t WallClockOf(int64_t instant) const;
    // The offset from UTC in seconds that this zone has at `instant`.
    int32_t OffsetAt(int64_t instant) const;

    // The calendar time of a wall-clock reading in this zone. In the hour that repeats when daylight
    // saving ends the earlier of the two is taken: a camera clock that is not changed by hand keeps
    // counting summer time through that hour, so the first pass is the likelier one, and it keeps a
    // burst shot across the change in order. In the hour skipped when daylight saving begins, the
    // reading is taken with the offset in force before the gap, as a clock that was not yet moved
    // forward reads it: 02:30 becomes the moment called 03:30 after the change.
    int64_t InstantOf(int64_t wallClock) const;

private:
    explicit TimeZoneRules(const date::time_zone* zone) : m_zone(zone) {}
    const date::time_zone* m_zone;
};

}  // namespace kalvo
