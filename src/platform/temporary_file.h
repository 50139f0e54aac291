#pragma once

// The one way the program writes a file under a name that others may read: the bytes go to a
// temporary file in the destination folder, which takes its final name in one step only when it is
// complete. Copies, turned pictures, thumbnails, the hand-off list and the settings all go this way.

#include <string>

#include "platform/files.h"
#include "platform/name_claim.h"
#include "platform/reason_words.h"

namespace kalvo {

// How a finished temporary file takes its final name.
enum class ClaimMode {
    NoReplace,  // only while nothing exists under the name; a name taken meanwhile is left alone
    Replace,    // replaces a file under the name in one step
};

// A new, exclusively created file ".kalvo-locked-<process>-<n>.tmp" in a folder, removed when it goes
// out of scope unless it was claimed. From its making until it is claimed or removed its writer holds
// a lock on it, which tells every other process that it is alive: a process number says nothing
// across PID namespaces (containers, sandboxes), a lock on the file dies with its holder wherever that
// runs. A killed process leaves the file behind unlocked; RemoveStaleTemporaryFiles clears it.
class TemporaryFile {
public:
    // A temporary file in the folder of `forPath`, the name it is meant to take, which also names it in
    // error texts unless `shownAs` gives the name the user knows it by (that of a copy still pending).
    explicit TemporaryFile(const std::string& forPath, const std::string& shownAs = {});
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // False when the file could not be created; Error() says why.
    bool Valid() const { return m_fd >= 0; }
    int Fd() const { return m_fd; }
    const std::string& Path() const { return m_path; }
    const std::string& Error() const { return m_error; }

    // Writes every byte; false (with Error()) on a failed write.
    bool Write(const void* data, size_t size);
    // Flushes the bytes to the disk when `flush` says so, then closes the file; false (with Error())
    // when either fails. The file stays, locked, until it is claimed or goes out of scope.
    bool Finish(FlushMode flush);

    // Locks the file under Path() again after another writer replaced it there (a picture turned by
    // a helper command or the imaging kit), whose lock went with that writer. False (with Error())
    // when the file is gone.
    bool Hold();

    // Gives the closed file the name `to` (in the same folder) as `mode` says; NoReplace through
    // RenameWithoutReplacing. With FlushMode::Sync the folder is flushed too, so the name survives a
    // power cut.
    ClaimResult Claim(const std::string& to, ClaimMode mode, FlushMode flush);

    // Records the system's error for `action` on `path` as Error(); false, for returning.
    bool Fail(ReasonWord action, const std::string& path);

private:
    void LetGo();

    std::string m_final;
    std::string m_shown;  // how error texts name m_final
    int m_fd = -1;
    // Holds the lock on the file from its making until it is claimed or removed, after Finish too.
    int m_hold = -1;
    std::string m_path;
    std::string m_error;
};

// Removes the temporary files of processes that no longer run (copies a killed run left behind)
// from `folder`, with the placeholders that their claims left (see RenameWithoutReplacing): a file is
// stale when nobody holds its lock. Files of earlier versions, which took no lock, are stale when a
// process their name carries has ended too. Files of running processes and every other file stay.
void RemoveStaleTemporaryFiles(const std::string& folder);

// The folder part of `path` without its last separator: "." for a bare name, "/" at the root.
std::string FolderOfPath(const std::string& path);

// The last name of `path`, after its last separator.
std::string NameOfPath(const std::string& path);

}  // namespace kalvo
