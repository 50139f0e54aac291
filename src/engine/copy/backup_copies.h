#pragma once

#include <string>

#include "engine/copy/file_in_flight.h"
#include "engine/model/import_settings.h"
#include "engine/model/import_stats.h"
#include "engine/model/run_clock.h"
#include "engine/model/run_texts.h"

namespace kalvo {

// The second copy of every copied file, in the backup folder (`m_backup_dir`), as a destination of
// its own after the library's. It is written from the library's pending copy once that copy's own
// work is done, so that the card is read once for both and a turned picture lies in both alike; it
// takes the name the library's copy took, serial number included, and never replaces another file.
// A backup that fails costs the library's copy nothing: the file counts as failed and keeps its source.
class BackupCopies {
public:
    BackupCopies(const ImportSettings& settings, const TextSource& texts, RunClock& clock);

    // Gives a started file its backup copy, when the run has a backup folder; the library's copy is
    // already there. Nothing is looked at but the backup drive's folder.
    void Add(FileInFlight& file) const;
    // Readies the transfer of every backup copy of a file whose library copy is to be made; a backup
    // without its folder fails at once.
    void Prepare(FileInFlight& file) const;
    // Copies the library's finished pending copy beside each backup destination and checks it. It
    // touches the file alone, so that it runs on whichever thread finished the library copy's work.
    void Make(FileInFlight& file) const;
    // Gives each backup copy its name once the library's copy took its own; counts the copies backed
    // up and the files whose backup failed. True when every backup copy is in place.
    bool Place(FileInFlight& file, ImportStats& stats) const;

private:
    bool PlaceOne(FileInFlight& file, DestinationCopy& copy) const;

    const ImportSettings& m_settings;
    RunTexts m_texts;
    RunClock& m_clock;
};

// The fixed start of a backup folder pattern, up to the separator before its first %-code: the folder
// of the backup drive that must be there. The folders below it are made as they are needed, but never
// this one, or a drive that is not connected would be filled in its mount point's place.
std::string BackupDriveFolder(const std::string& pattern);

}  // namespace kalvo
