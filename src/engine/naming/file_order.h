#pragma once

#include "engine/model/file_list.h"

namespace kalvo {

// Puts the entries in shooting order: earlier shooting time first, equal times by source name
// compared byte by byte (so "DSC_0001.JPG" before "dsc_0001.JPG"). Entries with equal time and
// name keep no defined order. The order decides which of two colliding files keeps the unnumbered
// name.
void OrderFileList(FileList& list);

}  // namespace kalvo
