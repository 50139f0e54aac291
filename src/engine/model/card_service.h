#pragma once

#include <memory>
#include <string>

#include "platform/card_folder.h"
#include "platform/folder_source.h"
#include "platform/string_list.h"

namespace kalvo {

// What the worker needs of memory card management at the end of a run. The front end wires it to
// the card detection and eject of its platform (with the eject-failure message shown in its own
// way), so that the engine stays below the card layer.
//
// Shared by the front end's thread and the worker: polls and ejects may come from either, and the
// service lets one at a time at the volumes; DriveLetterOf answers from what the last poll saw and
// never waits for a poll or an eject.
class CardService {
public:
    virtual ~CardService() = default;

    // Takes the cards that hold `folders` offline. Returns -1 when the list holds no removable
    // drive, 0 when every card went offline, else the number of failed drives; each failure has
    // already been reported to the user when this returns.
    virtual int EjectCards(const StringList& folders) = 0;

    // The current card list: the import folder of each detected card, in letter order; empty
    // without a card. A video camera's card is looked for only for the movies `extensions` (the
    // m_extensions setting) names: MovieFoldersFor.
    virtual StringList PollCards(CardFolder folder, const StringList& extensions) = 0;

    // The drive letter (A..Z) of the volume that holds `path` as the last poll saw the volumes, or 0
    // when it lies on none; the progress scene shows the activity of a source's card under that letter.
    virtual char DriveLetterOf(const std::string& path) const = 0;

    // The source of a run's files below `folder` (a card's import folder, a dropped file or folder),
    // whose drive is the one DriveLetterOf answers. The service must outlive the run's copy phase.
    virtual SourceRef SourceFor(const std::string& folder) {
        return std::make_shared<FolderSource>(
            folder, [this](const std::string& path) { return DriveLetterOf(path); });
    }
};

}  // namespace kalvo
