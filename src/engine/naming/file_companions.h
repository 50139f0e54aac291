#pragma once

#include <string>
#include <vector>

#include "engine/model/file_entry.h"
#include "engine/model/file_list.h"
#include "engine/model/import_settings.h"
#include "platform/string_list.h"

namespace kalvo {

// A companion (companion_names.h) goes where its shot goes, under its shot's name, or nowhere.

// Marks every companion among `entries` with its shot (FileEntry::companionOf): the file of the same
// folder named NAME.EXT for NAME.EXT.xmp, else the first file of the same folder and stem that is no
// companion itself (the stem of a clip's XML is the clip's, without its "M01"). Names compare without
// regard to case. A companion without a shot is removed, unless its extension is on `extensions`:
// then it is a file of its own, as it would be without companions.
void AttachCompanions(std::vector<FileEntry>& entries, const StringList& extensions);

// Makes the lead of a pair (FileEntry::pairKey) the shot of the companions that follow one of its
// members, but for an editor's sidecar, which names its file. Then gives every companion its shot's
// time, maker, model, folders and pair key (its shot's own source path when the shot has no
// partners, which makes them a group whose serial number they share), and its shot's name with its
// own ending in the case `caseMode` asks for: NEWNAME.XMP, or NEWNAME.NEWEXT.xmp for an editor's
// sidecar.
void NameCompanions(std::vector<FileEntry>& entries, ExtensionCase caseMode);

// Moves every companion right behind its shot, keeping the order of the others, so that the copy
// finds its shot's fate decided when the companion's turn comes.
void PlaceCompanionsAfterShots(FileList& list);

// The path a companion planned as `companionName` takes once its shot, planned as `shotName`, took
// `shotPath`: the shot's final name without its extension, followed by what the companion's name
// adds to the shot's stem. Empty when `shotPath` is.
std::string CompanionPath(const std::string& companionName, const std::string& shotName, const std::string& shotPath);

}  // namespace kalvo
