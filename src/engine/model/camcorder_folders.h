#pragma once

#include <string>

#include "platform/card_folder.h"
#include "platform/string_list.h"

namespace kalvo {

// Video cameras keep their movies outside DCIM: AVCHD streams in PRIVATE/AVCHD/BDMV/STREAM/, the MP4
// clips of the XAVC family in PRIVATE/M4ROOT/CLIP/. These are the only folders of such a card whose
// files are shots; the clip-info, play-list and index files around them are the card's own
// bookkeeping.
enum class CamcorderFolder {
    None,
    AvchdStream,  // …/PRIVATE/AVCHD/BDMV/STREAM/
    ClipFolder,   // …/PRIVATE/M4ROOT/CLIP/
};

// Which of them `folder` (ending in the separator) is, by its last names, without regard to case.
CamcorderFolder CamcorderFolderOf(const std::string& folder);

// The extensions a walk collects in `folder`: `extensions`, and in a camcorder's movie folder its
// movies (MTS and M2TS, or MP4) too, whatever the list says: they are what the card is for.
StringList ExtensionsIn(const std::string& folder, const StringList& extensions);

}  // namespace kalvo
