#pragma once

#include <string>

#include "engine/model/import_settings.h"
#include "platform/process.h"

namespace kalvo {

// What happened to one copied picture.
enum class TurnOutcome {
    NotNeeded,        // orientation neither 6 nor 8: left as it is
    Unreadable,       // not a readable JPEG: nothing turned
    TurnedByCommand,  // jpgrotw turned it without loss
    TurnedByKit,      // decoded, turned and re-encoded with m_jpeg_q
    CommandMissing,   // jpgrotw could not be started: the picture stays as copied
    SaveFailed,       // the re-encoded picture could not be written: the picture stays as copied
};

// True for the outcomes that leave the picture upright.
bool Turned(TurnOutcome outcome);

// Turns a copied JPEG upright by its EXIF orientation: without loss through the jpgrotw command
// when both sides are multiples of 8, otherwise by re-encoding it.
class PictureTurner {
public:
    // `commandPath` is the jpgrotw executable; the program uses the one in its own folder.
    explicit PictureTurner(std::string commandPath);

    // Turns the file at `path` in place; `reason` says why an outcome other than NotNeeded or a turn
    // came about, naming the file `shownAs` when that is given (a pending copy by its final name). The
    // turned file is flushed: with b_deleteok it becomes the only one.
    TurnOutcome Turn(int orientation, const std::string& path, const ImportSettings& settings, std::string& reason,
                     const std::string& shownAs = {}) const;

    // Runs jpgrotw with the angle 90 (clockwise) or 270 on `path` and waits until it has ended.
    ProcessResult RotateWithCommand(bool clockwise, const std::string& path) const;

private:
    TurnOutcome TurnWithKit(bool clockwise, const std::string& path, const ImportSettings& settings,
                            std::string& reason, const std::string& shownAs) const;

    std::string m_commandPath;
};

// The jpgrotw in the program's folder, which the copy worker turns pictures with.
std::string DefaultTurnCommand();

}  // namespace kalvo
