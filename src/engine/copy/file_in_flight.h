#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/copy/copy_plan.h"
#include "engine/copy/destination_copy.h"
#include "engine/copy/file_transfer.h"
#include "engine/ledger/import_record.h"
#include "engine/model/file_entry.h"
#include "engine/model/file_outcome.h"
#include "engine/model/import_stats.h"
#include "engine/pictures/preview_maker.h"
#include "engine/pictures/thumbnail_writer.h"
#include "platform/image.h"

namespace kalvo {

// One file between its copy and its report: what the worker decided for it in file order, the copies
// the copy stream made of it, and what the picture work made of it on whichever thread ran it.
// Nothing in it reaches the run's counts or file reports until the worker finishes the file, in file
// order.
struct FileInFlight {
    FileEntry entry;
    FileOutcome outcome;
    // One copy for each destination, the library's first; its source is deleted only when every one
    // of them was verified.
    std::vector<DestinationCopy> copies;
    std::string thumb;  // the thumbnail's path as the collision rule left it
    int drive = -1;     // the drive index of the source (-1: none)
    std::string thumbFolderProblem;  // why the thumbnail folder could not be made, when thumbnails are made
    bool rotated = false;     // the picture was turned and still decodes
    Image preview;            // the copy decoded at one eighth by its turn check or its thumbnail, else invalid
    PreparedThumbnail thumbnail;
    PicturePreview previews;     // what the strip and the scene show of the copy, when they show pictures
    std::optional<size_t> copy;  // the copy stream's ticket while the copy is queued or being made
    std::optional<size_t> check;  // the checks' ticket while the copies are queued or being read back
    std::optional<size_t> job;   // the picture work's ticket while it is queued or running
    std::optional<ImportRecord> importedBefore;  // the ledger's record of its content: it is skipped

    // The copy in the library, which is turned, thumbnailed, shown and reported.
    DestinationCopy& Library() { return copies.front(); }
    const DestinationCopy& Library() const { return copies.front(); }
    // True when some copy's bytes are to be copied.
    bool Transfers() const {
        return std::any_of(copies.begin(), copies.end(), [](const DestinationCopy& c) { return c.transfer != nullptr; });
    }
};

}  // namespace kalvo
