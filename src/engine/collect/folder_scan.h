#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "engine/model/file_list.h"
#include "platform/source.h"

namespace kalvo {

// Receives the search text of each folder ("<folder>*.*") just before the folder is opened.
using CollectProgress = std::function<void(const std::string& searchText)>;

// The entry of the file `file` listed in `folder` of `source`.
FileEntry EntryFor(const SourceRef& source, const std::string& folder, const DirectoryEntry& file);

// Appends to `list` every regular file below `folder` whose name matches `extensions` (in a video
// camera's movie folders as in any other), and when the list collects companions every file that may
// be one (IsCompanionName), depth first:
// the entries of a folder in the order the file system lists them, each subfolder's files where the
// subfolder was met. Folders named exactly "PREVIEW" are not entered; links (to folders or files),
// pipes and devices are no pictures of the card and are passed over. The progress hook gets
// "<folder>*.*" before each folder is opened. `cancel` is read before every entry. True when the
// folder was walked to its end; false when it cannot be opened (`error`, when given, then says why; a
// subfolder that cannot be opened is passed over) or the walk was cancelled (the files found so far
// stay in the list). The empty text names no folder: nothing is opened or reported for it.
bool ScanFolder(const std::string& folder, FileList& list, const CollectProgress& progress,
                const StringList& extensions, const std::atomic<bool>& cancel, std::string* error = nullptr);

// The same below `folder` of `source`, which the entries keep.
bool ScanFolder(const SourceRef& source, const std::string& folder, FileList& list,
                const CollectProgress& progress, const StringList& extensions,
                const std::atomic<bool>& cancel, std::string* error = nullptr);

}  // namespace kalvo
