#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "engine/copy/copy_plan.h"
#include "engine/copy/decision_basis.h"
#include "engine/copy/file_transfer.h"
#include "engine/model/file_entry.h"
#include "engine/model/file_outcome.h"
#include "engine/model/import_stats.h"
#include "engine/pictures/preview_maker.h"
#include "engine/pictures/thumbnail_writer.h"
#include "platform/image.h"

namespace kalvo {

// One file between its copy and its report: what the worker decided for it in file order, the copy
// the copy stream made of it, and what the picture work made of it on whichever thread ran it.
// Nothing in it reaches the run's counts or file reports until the worker finishes the file, in file
// order.
struct FileInFlight {
    FileEntry entry;
    FileOutcome outcome;
    CollisionOutcome decision = CollisionOutcome::Copy;
    DecisionBasis basis;  // the files a Replace or a Skip rests on, checked again when it acts
    std::string thumb;    // the thumbnail's path as the collision rule left it
    int drive = -1;       // the drive index of the source (-1: none)
    std::string destFolderProblem;   // why the destination folder could not be made; empty when it is there
    std::string thumbFolderProblem;  // the same for the thumbnail folder, when thumbnails are made
    ImportStats serials;  // serialCount and thumbSerialCount of this file's collision rule
    std::unique_ptr<FileTransfer> transfer;  // the pending copy; null when nothing is to be copied
    bool copyFailed = false;  // no pending copy is left to name (its problems say why)
    bool rotated = false;     // the picture was turned and still decodes
    Image preview;            // the copy decoded at one eighth by its turn check or its thumbnail, else invalid
    PreparedThumbnail thumbnail;
    PicturePreview previews;     // what the strip and the scene show of the copy, when they show pictures
    std::optional<size_t> copy;  // the copy stream's ticket while the copy is queued or being made
    std::optional<size_t> job;   // the picture work's ticket while it is queued or running
};

}  // namespace kalvo
