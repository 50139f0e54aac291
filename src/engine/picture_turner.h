#pragma once

#include <string>

#include "engine/file_entry.h"
#include "engine/import_settings.h"
#include "engine/import_stats.h"
#include "platform/process.h"

namespace kalvo {

// What happened to one copied picture.
enum class TurnOutcome {
    NotNeeded,        // orientation neither 6 nor 8: left as it is
    Unreadable,       // not a readable JPEG: nothing turned, nothing counted
    TurnedByCommand,  // jpgrotw turned it without loss; counted
    TurnedByKit,      // decoded, turned and re-encoded with m_jpeg_q; counted
    CommandMissing,   // jpgrotw could not be started: the picture stays as copied, not counted
    SaveFailed,       // the re-encoded picture could not be written: not counted
};

// Turns a copied JPEG upright by its EXIF orientation: without loss through the jpgrotw command
// when both sides are multiples of 8, otherwise by re-encoding it. Counts every picture it leaves
// upright in `rotatedCount`, and only those.
class PictureTurner {
public:
    // `commandPath` is the jpgrotw executable; the program uses the one in its own folder.
    explicit PictureTurner(std::string commandPath);

    TurnOutcome Turn(int orientation, const std::string& path, const ImportSettings& settings,
                     ImportStats& stats) const;

    // Runs jpgrotw with the angle 90 (clockwise) or 270 on `path` and waits until it has ended.
    ProcessResult RotateWithCommand(bool clockwise, const std::string& path) const;

private:
    TurnOutcome TurnWithKit(bool clockwise, const std::string& path, const ImportSettings& settings,
                            ImportStats& stats) const;

    std::string m_commandPath;
};

// The copy worker's step: turns the copy at `dest` by the entry's orientation with the jpgrotw in the
// program's folder.
TurnOutcome TurnCopiedPicture(const FileEntry& entry, const std::string& dest, const ImportSettings& settings,
                              ImportStats& stats);

}  // namespace kalvo
