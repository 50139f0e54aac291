/*
 * Turns the shift and zone settings into rules and applies them to one shooting time at a time.
 * From reads the shifts before the zone and gives up at the first bad text, so half-built rules
 * never get out. ShiftFor picks the shift that Settle and Moment take as an argument. A UTC moment
 * is shifted as plain seconds, but a clock reading is shifted as a wall clock, so the machine's
 * daylight-saving changes do not distort it.
 */
#include "engine/naming/clock_rules.h"

#include "engine/naming/clock_shift.h"
#include "platform/system_info.h"
#include "platform/text_case.h"

namespace kalvo {

namespace {

constexpr char kCameraZone[] = "camera";

// The key of a camera in [TimeShift]: "MAKER MODEL".
std::string CameraKey(const std::string& maker, const std::string& model) { return maker + " " + model; }

}  // namespace

std::optional<ClockRules> ClockRules::From(const std::string& timeShift, const std::string& timeZone,
                                           const std::map<std::string, std::string>& cameraShifts,
                                           ClockRulesError& error, std::string& what) {
    ClockRules rules;
    error = ClockRulesError::None;
    const std::optional<int64_t> shift = ParseClockShift(timeShift);
    if (!shift) {
        error = ClockRulesError::BadShift;
        what = timeShift;
        return std::nullopt;
    }
    rules.m_shift = *shift;
    for (const auto& [camera, text] : cameraShifts) {
        const std::optional<int64_t> cameraShift = ParseClockShift(text);
        if (!cameraShift) {
            error = ClockRulesError::BadCameraShift;
            what = camera + "=" + text;
            return std::nullopt;
        }
        rules.m_cameraShifts[camera] = *cameraShift;
    }
    if (timeZone.empty()) return rules;
    if (WithLetterCase(timeZone, LetterCase::Lower) == kCameraZone) {
        rules.m_mode = ZoneMode::Camera;
        return rules;
    }
    rules.m_zone = TimeZoneRules::Named(timeZone);
    if (!rules.m_zone) {
        error = ClockRulesError::UnknownZone;
        what = timeZone;
        return std::nullopt;
    }
    // Settle dereferences m_zone in this mode without a test, so the mode is set only once the
    // zone was found.
    rules.m_mode = ZoneMode::Named;
    return rules;
}

int64_t ClockRules::ShiftFor(const std::string& maker, const std::string& model) const {
    const auto camera = m_cameraShifts.find(CameraKey(maker, model));
    // The camera's own shift replaces the general one and is not added to it, so an entry of
    // 00:00:00 exempts that camera.
    return camera != m_cameraShifts.end() ? camera->second : m_shift;
}

int64_t ClockRules::ShiftBetween(const ShotTime& shot, int64_t target) {
    if (shot.utcTime) return target - shot.time;
    return LocalWallClockOf(target) - LocalWallClockOf(shot.time);
}

std::optional<int64_t> ClockRules::Moment(const ShotTime& shot, int64_t shift) {
    if (shot.time == -1) return std::nullopt;
    if (shot.utcTime) return shot.time + shift;
    if (!shot.utcOffset) return std::nullopt;
    // A reading of 15:00 with shift -3600 and offset 7200 is put right to 14:00, which is the
    // moment 12:00 UTC.
    return LocalWallClockOf(shot.time) + shift - *shot.utcOffset;
}

int64_t ClockRules::Settle(const ShotTime& shot, int64_t shift, std::optional<int32_t> neighbourOffset) const {
    // Time -1 stands for no time; shifting it would make it pass for a real one.
    if (shot.time == -1 || (shift == 0 && m_mode == ZoneMode::AsWritten)) return shot.time;
    if (!shot.utcTime) {
        // The camera's clock was wrong by the shift: the reading is put right before any zone is
        // looked at, and the offset the camera wrote beside it still belongs to it.
        const int64_t reading = LocalWallClockOf(shot.time) + shift;
        if (m_mode != ZoneMode::Named) return LocalTimeOfWallClock(reading);
        // A reading without an offset is a time of the zone shown; only the skipped hour moves.
        const int64_t moment = shot.utcOffset ? reading - *shot.utcOffset : m_zone->InstantOf(reading);
        return LocalTimeOfWallClock(m_zone->WallClockOf(moment));
    }
    const int64_t moment = shot.time + shift;
    if (m_mode == ZoneMode::Named) return LocalTimeOfWallClock(m_zone->WallClockOf(moment));
    // Without a neighbour's offset the moment is returned as it is, just as with
    // ZoneMode::AsWritten.
    if (m_mode == ZoneMode::Camera && neighbourOffset) return LocalTimeOfWallClock(moment + *neighbourOffset);
    return moment;
}

}  // namespace kalvo
