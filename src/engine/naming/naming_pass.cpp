/*
 * Gives the files of a list their times, cameras and names, then orders the list. Companions are
 * attached first; then a loop reads, settles and names the entries one by one and writes each
 * back. The steps that need several entries at once work afterwards on a copy, matched by index
 * with `shots` and `sources`, so the entries must keep their positions until that copy is written
 * back and the list is ordered.
 */
#include "engine/naming/naming_pass.h"

#include <cstdio>
#include <vector>

#include "engine/naming/camera_name.h"
#include "engine/naming/camera_zone.h"
#include "engine/naming/file_order.h"
#include "engine/naming/file_companions.h"
#include "engine/naming/file_pairs.h"
#include "engine/naming/media_format.h"
#include "engine/naming/media_info_reader.h"
#include "engine/naming/shooting_info.h"

namespace kalvo {

namespace {

// `count` must not be 0, which holds as the call sits inside the loop over the files. Index 1 of 4
// gives "1/4 (25%) "; the path is joined outside the buffer, so a long one is not cut.
std::string ProgressText(size_t index, size_t count, const std::string& path) {
    const double percent = static_cast<double>(index) * 100.0 / static_cast<double>(count);
    char head[64];
    std::snprintf(head, sizeof head, "%zu/%zu (%1.0lf%%) ", index, count, percent);
    return head + path;
}

}  // namespace

bool ReadEntryShootingInfo(FileEntry& entry, MediaInfo mediaInfo) {
    ShotTime shot;
    return ReadEntryShootingInfo(entry, mediaInfo, shot);
}

bool ReadEntryShootingInfo(FileEntry& entry, MediaInfo mediaInfo, ShotTime& shot) {
    ShootingInfo info;
    // With media info off nothing is read for a file that is not a JPEG, and the untouched `info`
    // supplies its default orientation below.
    bool read = false;
    if (entry.kind == FileKind::Jpeg) {
        read = ReadShootingInfo(info, entry.Origin(), entry.SourcePath());
    } else if (mediaInfo == MediaInfo::On) {
        read = ReadMediaInfo(info, entry.Origin(), entry.SourcePath(), MediaFormatOf(entry.sourceName));
    }
    if (read) {
        entry.shootingTime = info.shootingTime;
        entry.orientation = info.orientation;
        entry.maker = CleanCameraName(info.maker, kMakerPlaceholder);
        entry.model = CleanCameraName(info.model, kModelPlaceholder);
        shot = {info.shootingTime, info.utcTime, info.utcOffset};
        return true;
    }
    // Named as a file without metadata, yet turned as its EXIF asks.
    entry.shootingTime = entry.fileTime;
    entry.orientation = info.orientation;
    entry.maker = kMakerPlaceholder;
    entry.model = kModelPlaceholder;
    shot = {entry.fileTime, true, std::nullopt};
    return false;
}

bool RunNamingPass(FileList& list, const NamePatterns& patterns, const NamingProgress& progress,
                   ExtensionCase caseMode, int32_t counter, int64_t importTime,
                   const std::atomic<bool>& cancel, MediaInfo mediaInfo, const ClockRules& clock) {
    if (list.CollectsCompanions()) {
        std::vector<FileEntry> entries = list.Entries();
        // This can drop entries, so the list is refilled whole and `count` is taken only
        // afterwards.
        AttachCompanions(entries, list.ExtensionList());
        list.Clear();
        for (const FileEntry& entry : entries) list.Append(entry);
    }
    const size_t count = list.Count();
    // Only a successful read changes this to OwnMetadata, so companions and files without readable
    // metadata stay at FileTime.
    std::vector<TimeSource> sources(count, TimeSource::FileTime);
    std::vector<ShotTime> shots(count);
    for (size_t i = 0; i < count; ++i) {
        FileEntry entry = list.Entry(i);
        if (progress)
            progress(ProgressText(i, count, entry.SourcePath()), static_cast<int>(i),
                     static_cast<int>(count));
        // Tested after the progress call, so a cancel set from inside that call stops the pass
        // before this file is read. Entries already handled keep their names in the list.
        if (cancel.load(std::memory_order_relaxed)) return false;
        // A companion takes its shot's time; its own bytes are not read.
        if (entry.companionOf.empty() && ReadEntryShootingInfo(entry, mediaInfo, shots[i]))
            sources[i] = TimeSource::OwnMetadata;
        // The shift is looked up by maker and model, so this has to follow the read that fills
        // them and come before the names are made from the settled time.
        entry.shootingTime = clock.Settle(shots[i], clock.ShiftFor(entry.maker, entry.model));
        NameCollectedFile(entry, importTime, patterns, caseMode, counter);
        list.SetEntry(i, entry);
    }
    std::vector<FileEntry> entries = list.Entries();
    if (clock.Mode() == ZoneMode::Camera)
        PutMoviesInCameraZone(entries, shots, sources, clock, patterns, caseMode, counter, importTime);
    if (mediaInfo == MediaInfo::On) GivePairsOneName(entries, sources, patterns, caseMode, counter, importTime);
    // Companions are named after their shots, so this comes after the steps that can still change
    // a shot's name.
    NameCompanions(entries, caseMode);
    // The ordering below works on the list, not on the copy, so the final names and times must be
    // back in it first.
    for (size_t i = 0; i < count; ++i) list.SetEntry(i, entries[i]);
    OrderFileList(list);
    // Done last, as a later sort could part the companions from their shots again.
    PlaceCompanionsAfterShots(list);
    return true;
}

}  // namespace kalvo
