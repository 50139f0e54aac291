#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/time_zone_rules.h"

namespace kalvo {

// Which zone the names show times in.
enum class ZoneMode {
    AsWritten,  // a camera's clock reading as it reads, a moment in UTC in the machine's zone
    Named,      // every time in one zone of the time zone database
    Camera,     // a movie's UTC moment in the zone of the pictures shot around it on the same card
};

// Why the settings' clock rules were refused.
enum class ClockRulesError { None, BadShift, BadCameraShift, UnknownZone };

// One shooting time as a reader or the file system gave it (see ShootingInfo).
struct ShotTime {
    int64_t time = -1;
    bool utcTime = false;              // a moment, not a clock reading
    std::optional<int32_t> utcOffset;  // of a clock reading, when the file names it
};

// The corrections a run makes to shooting times before names are made: the camera clocks' shifts
// (one for all cameras, one per camera that wins over it) and the zone names show. Empty rules leave
// every time as it is.
class ClockRules {
public:
    ClockRules() = default;

    // The rules of the settings `m_time_shift`, `m_time_zone` and the section [TimeShift] (camera
    // "MAKER MODEL" to shift). On failure `error` says which setting, and `what` its text.
    static std::optional<ClockRules> From(const std::string& timeShift, const std::string& timeZone,
                                          const std::map<std::string, std::string>& cameraShifts,
                                          ClockRulesError& error, std::string& what);

    ZoneMode Mode() const { return m_mode; }

    // The shift of the camera named `maker` and `model` (cleaned, as the names show them).
    int64_t ShiftFor(const std::string& maker, const std::string& model) const;

    // The shooting time the names show for `shot` shifted by `shift` (a calendar time whose local
    // parts are the time to show). `neighbourOffset` is, with ZoneMode::Camera, the offset of the
    // pictures around a UTC moment. With no shift and ZoneMode::AsWritten `shot.time` is kept as it is.
    int64_t Settle(const ShotTime& shot, int64_t shift, std::optional<int32_t> neighbourOffset = std::nullopt) const;

    // The shift that Settle, without a zone, needs to turn `shot` into `target` (a calendar time, as
    // the names show it): what --clock-offset prints. A clock reading moves by its wall clock, so a
    // daylight-saving change of the machine's zone between the two does not count.
    static int64_t ShiftBetween(const ShotTime& shot, int64_t target);

    // The moment of `shot` shifted by `shift`: a UTC time, or a reading whose offset is known.
    static std::optional<int64_t> Moment(const ShotTime& shot, int64_t shift);

private:
    int64_t m_shift = 0;
    std::map<std::string, int64_t> m_cameraShifts;
    ZoneMode m_mode = ZoneMode::AsWritten;
    std::optional<TimeZoneRules> m_zone;  // with ZoneMode::Named
};

}  // namespace kalvo
