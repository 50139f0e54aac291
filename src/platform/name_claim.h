#pragma once

// Giving a finished file the name that it is to keep, without ever replacing what exists under it.

#include <string>

namespace kalvo {

// What a claim of a name did.
enum class ClaimResult {
    Claimed,    // the file is under its final name
    NameTaken,  // something exists under the name: nothing changed
    Failed,     // the system refused (errno or the error text says why); nothing changed
};

// Gives the file or folder `from` the name `to` on the same file system, only while nothing exists
// under `to`, in one step as every other process sees it. The no-replace rename does it where the file
// system has one, else a hard link does; where a file system has neither, as FUSE drives (exFAT
// cards) and network shares, the name is taken by creating it exclusively (O_CREAT|O_EXCL, a new
// folder for a folder) and `from` is renamed over that placeholder, which is ours. Failed leaves
// errno at the system's reason and no placeholder behind.
//
// A process killed between the placeholder and the rename would leave an empty file under a final
// name. While a placeholder stands, a temporary file beside it notes its name, locked by its writer
// as every temporary file is, and RemoveStaleTemporaryFiles hands every temporary file of a process
// that is gone to RemoveStalePlaceholder before it removes it.
ClaimResult RenameWithoutReplacing(const std::string& from, const std::string& to);

// When the temporary file at `path`, left by a process that is gone, is the note of a placeholder:
// removes that placeholder if it is still an empty file or an empty folder. A placeholder that had
// its file renamed over it already is that file and stays, unless the file was empty (a copy of an
// empty file, whose run ended before it could delete the source).
void RemoveStalePlaceholder(const std::string& path);

}  // namespace kalvo
