/*
 * Moves movies whose header gives UTC onto the wall clock of the place they were shot. For each
 * such entry NeighbourOffset scans the whole list for the nearest picture with a known offset,
 * then the entry's time is settled anew and its name rebuilt. `entries`, `shots` and `sources` are
 * parallel and must be equally long. `shots` is only read, so one movie's new time does not affect
 * the next.
 */
#include "engine/naming/camera_zone.h"

#include <optional>

namespace kalvo {

namespace {

// The offset of the picture of `source` shot nearest to `moment`.
std::optional<int32_t> NeighbourOffset(const std::vector<FileEntry>& entries, const std::vector<ShotTime>& shots,
                                       const std::vector<TimeSource>& sources, const ClockRules& clock,
                                       const Source* source, int64_t moment) {
    std::optional<int32_t> offset;
    int64_t nearest = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const ShotTime& shot = shots[i];
        if (sources[i] != TimeSource::OwnMetadata || shot.utcTime || !shot.utcOffset) continue;
        if (&entries[i].Origin() != source) continue;
        // Both sides are compared as moments, each corrected by its own camera's clock shift.
        const std::optional<int64_t> shotAt =
            ClockRules::Moment(shot, clock.ShiftFor(entries[i].maker, entries[i].model));
        if (!shotAt) continue;
        const int64_t distance = *shotAt > moment ? *shotAt - moment : moment - *shotAt;
        // On a tie the earlier entry stays: pictures 60 seconds before and after the movie yield
        // the offset of whichever is listed first.
        if (offset && distance >= nearest) continue;
        offset = shot.utcOffset;
        nearest = distance;
    }
    return offset;
}

}  // namespace

void PutMoviesInCameraZone(std::vector<FileEntry>& entries, const std::vector<ShotTime>& shots,
                           const std::vector<TimeSource>& sources, const ClockRules& clock,
                           const NamePatterns& patterns, ExtensionCase caseMode, int32_t counter,
                           int64_t importTime) {
    for (size_t i = 0; i < entries.size(); ++i) {
        if (sources[i] != TimeSource::OwnMetadata || !shots[i].utcTime) continue;
        FileEntry& entry = entries[i];
        const int64_t shift = clock.ShiftFor(entry.maker, entry.model);
        const std::optional<int64_t> moment = ClockRules::Moment(shots[i], shift);
        if (!moment) continue;
        const std::optional<int32_t> offset =
            NeighbourOffset(entries, shots, sources, clock, &entry.Origin(), *moment);
        if (!offset) continue;
        entry.shootingTime = clock.Settle(shots[i], shift, offset);
        // The name was built from the old time, so it has to follow the new one.
        NameCollectedFile(entry, importTime, patterns, caseMode, counter);
    }
}

}  // namespace kalvo
