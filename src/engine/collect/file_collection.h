#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "engine/collect/folder_scan.h"
#include "engine/model/file_list.h"
#include "platform/source.h"
#include "platform/string_list.h"

namespace kalvo {

// Replaces the entries of `list` with the files below every folder of `folders` (each ending in the
// separator) that match the list's extension list, folder after folder, until `cancel` is set. An
// empty item selects nothing. Returns why each folder of the list that could not be opened could
// not, in list order.
std::vector<std::string> CollectFromFolderList(FileList& list, const StringList& folders, const CollectProgress& progress,
                                               const std::atomic<bool>& cancel);

// Replaces the entries of `list` with the dropped items `paths`: every matching file among them and
// every matching file below every folder among them, in the order of the paths, until `cancel` is
// set. Empty and unreadable paths are skipped silently. When the list collects companions, the
// companions beside each dropped file (not those of the folder's other files) come too.
void CollectFromPaths(FileList& list, const StringList& paths, const CollectProgress& progress,
                      const std::atomic<bool>& cancel);

// The same two over sources: the folder list's folders, the dropped items, each the root of its
// source, which its entries keep.
std::vector<std::string> CollectFromFolderList(FileList& list, const std::vector<SourceRef>& folders,
                                               const CollectProgress& progress,
                                               const std::atomic<bool>& cancel);
void CollectFromPaths(FileList& list, const std::vector<SourceRef>& paths, const CollectProgress& progress,
                      const std::atomic<bool>& cancel);

// Makes the source of a folder list's folder or a dropped item.
using SourceMaker = std::function<SourceRef(const std::string& path)>;

// The source `make` gives for each of `paths`, in their order.
std::vector<SourceRef> SourcesOf(const StringList& paths, const SourceMaker& make);

}  // namespace kalvo
