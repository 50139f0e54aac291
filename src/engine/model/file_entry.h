#pragma once

#include <cstdint>
#include <string>

#include "engine/model/file_kind.h"
#include "platform/folder_source.h"

namespace kalvo {

// One collected file of a run. Folders are full paths ending in the path separator.
struct FileEntry {
    std::string sourceFolder;   // folder holding the source
    std::string sourceName;     // source file name with its extension
    std::string newFileName;    // destination file name, with extension (naming pass)
    std::string thumbFileName;  // thumbnail file name, extension JPG in the configured case
    std::string destFolder;     // expanded `outdir` pattern
    std::string thumbFolder;    // expanded `thumbdir` pattern
    std::string backupFolder;   // expanded `m_backup_dir` pattern; empty without a backup
    std::string maker;          // cleaned EXIF maker, or "_Maker"
    std::string model;          // cleaned EXIF model, or "_Model"
    int64_t shootingTime = -1;  // EXIF shooting time, or the file time when there is none
    int64_t fileTime = -1;      // source's last-write time, whole seconds
    int32_t orientation = 0;    // EXIF orientation 1..8; 0 when unknown
    double size = 0;            // source size in bytes
    bool copied = false;        // copied successfully in the current run
    // The source path of the picture whose name this file shares, on every file of such a pair (the
    // picture's own too); empty for a file without partners.
    std::string pairKey;
    // The source path of the shot this file is a companion of (file_companions.h); empty for a shot.
    std::string companionOf;
    FileKind kind = FileKind::Other;
    // Where the file is read and deleted; null for the file system itself (an entry made by hand).
    SourceRef source;

    Source& Origin() const { return source ? *source : *FolderSource::Plain(); }

    std::string SourcePath() const { return sourceFolder + sourceName; }
    // Empty when the entry has no folder to go to: a bare name would be a file in the current folder,
    // and a copy to the empty path fails.
    std::string DestPath() const { return destFolder.empty() ? std::string() : destFolder + newFileName; }
    std::string ThumbPath() const {
        return thumbFolder.empty() ? std::string() : thumbFolder + thumbFileName;
    }
};

}  // namespace kalvo
