#pragma once

// Used inside src/platform only: what the file system under a path can hold, told by its type.

#include <string>

namespace kalvo {

// True when the file system of the folder `folder` may look a name up without regard to case: FAT,
// exFAT and NTFS drives, network shares, and FUSE drives, which include most exFAT and FAT drives of
// card readers.
bool MayFoldCase(const std::string& folder);

// True when the file system of `path` may serve a file's bytes from pages it keeps whatever this
// process asks (FUSE drives, network shares), so that reading a copy back need not reach the disk.
bool MayKeepCachedPages(const std::string& path);

// True when `error`, from a failed chmod or fchmod of the file at `path`, says that its file system
// cannot hold the permissions asked for: it keeps none (ENOSYS or EOPNOTSUPP, as FUSE drives without
// them), or it is FAT, which answers EPERM to the modes it cannot store; elsewhere EPERM is a refusal.
// errno is left as it was.
bool PermissionsNotHeld(int error, const std::string& path);

}  // namespace kalvo
