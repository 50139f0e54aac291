#pragma once

#include <string>

#include "engine/file_in_flight.h"
#include "engine/import_settings.h"

namespace kalvo {

// The work done on a picture's pending copy before it takes its name: the turn, the check that a
// turned picture still decodes, and its thumbnail, made in memory. It touches only its own file, so
// the pictures of a run can be worked on side by side; counting and reporting are left to the worker.
class PictureWork {
public:
    PictureWork(const ImportSettings& settings, std::string turnCommand);

    // True when a started file has work to be done (a copied picture to turn or to thumbnail).
    bool Wanted(const FileInFlight& file) const;
    void Run(FileInFlight& file) const;

private:
    void Turn(FileInFlight& file) const;
    void MakeThumbnail(FileInFlight& file) const;

    const ImportSettings& m_settings;
    std::string m_turn_command;
};

}  // namespace kalvo
