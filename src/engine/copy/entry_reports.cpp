/*
 * Turns each step of a file's copying into an event value and passes it to the listener within the
 * same call, so events arrive in the order the methods are called. Skips, movies and pictures all
 * go through Entry for their place in the strip.
 */
#include "engine/copy/entry_reports.h"

#include <utility>

namespace kalvo {

void EntryReports::Started(size_t index, size_t count) {
    m_events.Receive(FileStarted{static_cast<int>(index), static_cast<int>(count)});
}

void EntryReports::Finished(const FileOutcome& outcome, const RunProgress& progress) {
    m_events.Receive(FileFinished{outcome, progress});
}

void EntryReports::Activity(int drive, double activity) { m_events.Receive(DriveActivity{drive, activity}); }

void EntryReports::Copying(const FileOutcome& outcome, const ImportStats& stats, int64_t elapsed) {
    m_events.Receive(StatusText{m_texts.Copying(outcome.source, outcome.dest, stats, elapsed),
                                {outcome.source, outcome.dest}});
}

void EntryReports::Skipped(const FileOutcome& outcome) {
    Entry(StripEntryKind::Skip, outcome.dest);
    m_events.Receive(StatusText{m_texts.Skipped(outcome.source, outcome.dest), {outcome.source, outcome.dest}});
}

void EntryReports::Movie(const std::string& dest) { Entry(StripEntryKind::Movie, dest); }

void EntryReports::Picture(const std::string& dest, PicturePreview& previews, bool previewsMade,
                           int64_t shootingTime) {
    // Tested before previews.made: previews that were not asked for still give a plain Picture
    // entry, while previews that were tried and failed give LoadError.
    if (!previewsMade) {
        Entry(StripEntryKind::Picture, dest);
        return;
    }
    if (!previews.made) {
        Entry(StripEntryKind::LoadError, dest);
        return;
    }
    // The strip image, and below it the scene image, are moved out of the caller's previews, so
    // one set of previews can be reported only once.
    Entry(StripEntryKind::Picture, dest, std::move(previews.strip), previews.picture);
    if (previews.scene.IsValid())
        m_events.Receive(ScenePicture{std::move(previews.scene), previews.aspect, shootingTime});
}

void EntryReports::Entry(StripEntryKind kind, const std::string& dest, Image preview, PixelSize picture) {
    m_events.Receive(StripEntry{kind, dest, std::move(preview), picture});
}

}  // namespace kalvo
