#pragma once

// File services of the engine: status and attributes, copy, delete, rename, folders and times.
// Paths are UTF-8 byte strings; a folder path may end in the separator. Every call reports success
// as a boolean and never throws. Directory listing is in directory_listing.h, reading a file in
// file_reader.h, and failures for tests are injected through file_fault_hook.h.
//
// The read-only attribute of a file is the absence of its owner write bit. It is honoured as on
// Windows: a read-only file is neither deleted nor replaced by a copy, whoever runs the program.

#include <cstdint>
#include <string>

namespace kalvo {

enum class PathType {
    None,    // nothing there, or its status cannot be read
    File,    // a regular file (also through a symbolic link)
    Folder,  // a folder (also through a symbolic link)
    Other,   // a device, pipe or socket
};

// Which file a path names, whatever its spelling (relative, "..", links, hard links).
struct FileId {
    uint64_t device = 0;
    uint64_t inode = 0;
    friend bool operator==(const FileId&, const FileId&) = default;
};

// What the file system says about a path, following symbolic links.
struct FileStatus {
    PathType type = PathType::None;
    uint64_t size = 0;       // bytes
    int64_t writeTime = -1;  // last-write time, whole seconds since 1970 UTC
    bool readOnly = false;   // no owner write bit
    FileId id;
};

// One state of whatever stands under a name, its symbolic link itself for a link: which file it is
// and when its bytes or status last changed. A write, a change of its attributes, or another file
// renamed over the name each give another version.
struct FileVersion {
    PathType type = PathType::None;  // None: nothing stands under the name
    FileId id;
    uint64_t size = 0;
    int64_t modified = 0;  // nanoseconds since 1970 UTC
    int64_t changed = 0;   // the status change time, in nanoseconds
    friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

// Whether CopyFile flushes the copy to the disk before it takes the final name.
enum class FlushMode {
    None,  // the copy may still sit in the page cache when CopyFile returns
    Sync,  // fsync of the copy (and then of its folder), so it survives a power cut or a pulled card
};

// What RenameFile does when the new name is taken.
enum class RenameMode {
    NoReplace,  // fail and leave both files alone, as the Windows rename does
    Replace,    // replace the file at the new name in one step
};

// Reads the status of `path`; false (and `status.type` None) when it cannot be read.
bool GetFileStatus(const std::string& path, FileStatus& status);

// True when the status of `path` can be read: the "attributes can be read" test of the engine.
bool PathExists(const std::string& path);

// True when anything exists under the name `path`, a dangling symbolic link included: the test for a
// name that a new file must not take.
bool NameTaken(const std::string& path);

// The version of what stands under the name `path`, without following a symbolic link; type None
// when nothing does.
FileVersion GetFileVersion(const std::string& path);

// True when `path` names a folder (symbolic links followed).
bool IsFolder(const std::string& path);

// The size of the file at `path` in `size`; false when its status cannot be read.
bool GetFileSize(const std::string& path, uint64_t& size);

// The identity of the file at `path`; false when its status cannot be read.
bool GetFileId(const std::string& path, FileId& id);

// True when both paths can be read and name the same file: the same device and inode, or, on a file
// system that may fold case (FAT, exFAT, NTFS, network shares, FUSE drives), names equal without
// regard to case in one folder, whose own names may differ so too. Two spellings of one file, or two
// names of one hard-linked file, answer true; a missing path answers false.
bool SameFile(const std::string& a, const std::string& b);

// True when the file at `path` has the read-only attribute (no owner write bit); false also when
// its status cannot be read.
bool IsReadOnly(const std::string& path);

// Gives the file its owner write bit back; true also when it had it, and when the file system keeps
// no such bit or refuses it for a mode it cannot store (FAT). One attempt: the engine's file status
// rule (3 attempts, waits) is applied by its callers. `error`, when given, receives the reason of a
// failure.
bool ClearReadOnly(const std::string& path, std::string* error = nullptr);

// Takes every write bit from the file, as a picture protected in the camera has none.
bool SetReadOnly(const std::string& path);

// Sets the last-write time of `path` to `time` (seconds since 1970 UTC); the last-access time is
// kept. The system keeps no settable creation time, so the last-write time stands for both. One
// attempt, like ClearReadOnly; `error`, when given, receives the reason of a failure.
bool SetLastWriteTime(const std::string& path, int64_t time, std::string* error = nullptr);

// Deletes the file at `path`. A read-only file (no owner write bit) is not deleted: false, as on
// Windows, even when the process could remove it. Folders are not deleted. `error`, when given,
// receives the reason of a failure.
bool DeleteFile(const std::string& path, std::string* error = nullptr);

// Gives the file or folder `from` the name `to`, on the same file system; NoReplace is
// RenameWithoutReplacing (name_claim.h), atomic also where the file system has no no-replace rename.
bool RenameFile(const std::string& from, const std::string& to, RenameMode mode);

// Creates the one folder `path` (its parent must exist); false when it exists already or cannot be
// made. `error`, when given, receives the reason: the system's, with "Not a directory" for something
// other than a folder under the name.
bool CreateFolder(const std::string& path, std::string* error = nullptr);

}  // namespace kalvo
