#pragma once

#include <string>
#include <vector>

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

// The movie folders (kAvchdStreamFolder, kClipFolder) a card without DCIM is looked at for as a video
// camera's card: the AVCHD streams when `extensions` (the m_extensions setting) names MTS or M2TS, the
// clips when it names MP4. The default list names none of them, so that a card without DCIM is then no
// card; a user who wants a video camera's movies says so by putting them on the list.
std::vector<std::string> MovieFoldersFor(const StringList& extensions);

}  // namespace kalvo
