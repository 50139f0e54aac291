#pragma once

#include <string>

#include "engine/copy/file_in_flight.h"
#include "engine/model/import_settings.h"
#include "engine/pictures/preview_maker.h"

namespace kalvo {

// The work done on a picture's pending copy before it takes its name: the turn, the check that a
// turned picture still decodes, its thumbnail, made in memory, and the previews the strip and the
// scene show. It touches only its own file, so the pictures of a run can be worked on side by side;
// counting and reporting are left to the worker.
class PictureWork {
public:
    // `previews` makes the pictures the run's listener shows (none when it shows none).
    PictureWork(const ImportSettings& settings, std::string turnCommand, PreviewMaker previews);

    // True when a started file has work to be done (a copied picture to turn, to thumbnail or to show).
    bool Wanted(const FileInFlight& file) const;
    void Run(FileInFlight& file) const;
    // Whether the listener shows pictures at all; when not, files get no previews.
    bool MakesPreviews() const { return m_previews.MakesAny(); }

private:
    void Turn(FileInFlight& file) const;
    void MakeThumbnail(FileInFlight& file) const;
    void MakePreviews(FileInFlight& file) const;

    const ImportSettings& m_settings;
    std::string m_turn_command;
    const PreviewMaker m_previews;
};

}  // namespace kalvo
