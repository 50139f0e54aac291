#pragma once

#include <string>

namespace kalvo {

// The file operations through which a test can make the file services fail.
enum class FileOperation {
    Read,                // a block read from the source of CopyFile
    Write,               // a block written to the temporary copy (CopyFile)
    Sync,                // the flush of a copy to the disk (CopyFile with FlushMode::Sync)
    Rename,              // RenameFile, and every claim of a final name (TemporaryFile::Claim, CopyFile)
    RenameNoReplace,     // the no-replace rename of a claim without replacing (EINVAL: none there)
    Link,                // the hard link such a claim falls back to (EPERM: none there)
    ReplacePlaceholder,  // the rename over the placeholder by which such a claim took the name
    Delete,              // DeleteFile
    CreateFolder,        // CreateFolder
    StatusWrite,         // ClearReadOnly, SetReadOnly, SetLastWriteTime
    DropCache,           // the drop of a flushed copy's cached pages before it is read back
    ReadBack,            // a block of a copy read back from the disk: any answer but 0 flips its first
                         // byte, as a disk that lies would read, instead of failing the read
};

// Lets tests produce the failures that the system cannot be made to produce on demand (a full disk, a
// failed write-back, a file status that will not change). Installed process-wide with
// SetFileFaultHook; production code never installs one.
class FileFaultHook {
public:
    virtual ~FileFaultHook() = default;

    // Asked before `operation` is carried out on `path` (for CopyFile's writes and sync and a pending
    // copy's read-back, the final destination path). Returning an errno value (ENOSPC, EIO, EACCES, ...) makes the operation fail
    // as if the system had returned it; returning 0 lets it run.
    virtual int FaultFor(FileOperation operation, const std::string& path) = 0;
};

// Installs `hook` for every later file operation of the process, or removes it with nullptr. The
// caller keeps the hook alive until it is removed. Meant for tests only.
void SetFileFaultHook(FileFaultHook* hook);

}  // namespace kalvo
