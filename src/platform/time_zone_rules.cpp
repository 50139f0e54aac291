#include "platform/time_zone_rules.h"

#include <date/tz.h>

#include <chrono>

namespace kalvo {

namespace {

using Seconds = std::chrono::seconds;

date::sys_seconds SysOf(int64_t instant) { return date::sys_seconds{Seconds{instant}}; }

}  // namespace

std::optional<TimeZoneRules> TimeZoneRules::Named(const std::string& name) {
    if (name.empty()) return std::nullopt;
    try {
        return TimeZoneRules(date::locate_zone(name));
    } catch (const std::exception&) {
        // The library reports an unknown name, and a missing database, by throwing.
        return std::nullopt;
    }
}

const std::string& TimeZoneRules::Name() const { return m_zone->name(); }

int64_t TimeZoneRules::WallClockOf(int64_t instant) const {
    return m_zone->to_local(SysOf(instant)).time_since_epoch().count();
}

int32_t TimeZoneRules::OffsetAt(int64_t instant) const {
    return static_cast<int32_t>(m_zone->get_info(SysOf(instant)).offset.count());
}

int64_t TimeZoneRules::InstantOf(int64_t wallClock) const {
    const date::local_seconds local{Seconds{wallClock}};
    const date::local_info info = m_zone->get_info(local);
    // For a unique or a repeated reading `first` is the earlier meaning; for a skipped one it is the
    // period before the gap.
    return (local - info.first.offset).time_since_epoch().count();
}

}  // namespace kalvo
