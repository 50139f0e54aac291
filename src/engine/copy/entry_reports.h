#pragma once

#include <string>

#include "engine/model/file_outcome.h"
#include "engine/model/import_stats.h"
#include "engine/model/run_event.h"
#include "engine/model/run_listener.h"
#include "engine/model/run_texts.h"
#include "engine/pictures/preview_maker.h"
#include "platform/image.h"

namespace kalvo {

// The events by which the copy phase tells its listener what happens to each file as it happens: the
// status texts, the strip entries and scene pictures, the drive's activity. It says what happened;
// the counts are the copier's.
class EntryReports {
public:
    EntryReports(RunListener& events, const TextSource& texts) : m_events(events), m_texts(texts) {}

    void Started(size_t index, size_t count);
    void Finished(const FileOutcome& outcome, const RunProgress& progress);
    void Activity(int drive, double activity);
    void Copying(const FileOutcome& outcome, const ImportStats& stats, int64_t elapsed);
    void Skipped(const FileOutcome& outcome);
    void Movie(const std::string& dest);
    // The copied picture in the strip (and the scene), from the previews its picture work made; a
    // listener that shows no pictures gets its entry without one.
    void Picture(const std::string& dest, PicturePreview& previews, bool previewsMade, int64_t shootingTime);

private:
    void Entry(StripEntryKind kind, const std::string& dest, Image preview = Image(), PixelSize picture = {});

    RunListener& m_events;
    RunTexts m_texts;
};

}  // namespace kalvo
