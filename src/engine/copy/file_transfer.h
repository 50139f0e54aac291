#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/destination_files.h"
#include "platform/folder_source.h"
#include "platform/pending_copy.h"

namespace kalvo {

// What becomes of a source once it has been copied.
enum class SourceMode {
    Keep,    // the source stays; the copy need not reach the disk before the run goes on
    Delete,  // the source is deleted, so the copy must be on the disk and equal to it first
};

// When a copy is read back from its disk and compared with its source.
enum class CopyCheck {
    WhenDeleting,  // only when the source is to be deleted
    Always,        // for every copy, flushed to the disk first
};

// What DeleteSource did.
enum class DeleteOutcome {
    Kept,       // the mode keeps sources, or the copy was not verified
    Deleted,
    Protected,  // the source is read-only (protected in the camera) and stays, as intended
    Failed,     // the system refused; the reason says why
};

// Moves one file of a run from its source to its destination without ever losing a picture: the copy
// is made beside its destination and checked (and may be worked on) before it takes its name, the
// name is claimed without replacing anything the collision rule did not choose to replace, and a
// source is deleted only when its copy was flushed and read back equal to it. The source is read once:
// its bytes are hashed as they are copied, and the copy, its cached pages dropped, is read back from
// the disk against that hash. The copy is flushed as it is checked, so that a run can check one copy
// while it makes the next. One per file.
class FileTransfer {
public:
    // `sleep` spends the waits between attempts to make a copy writable; the sources are files of
    // `source` (null: of the file system), which reads and deletes them.
    FileTransfer(SourceMode mode, Sleeper sleep, SourceRef source = nullptr, CopyCheck check = CopyCheck::WhenDeleting)
        : m_mode(mode),
          m_checked(mode == SourceMode::Delete || check == CopyCheck::Always),
          m_sleep(std::move(sleep)),
          m_source(source ? std::move(source) : FolderSource::Plain()) {}

    // Copies `source` into a pending copy beside `dest`. False, with the reason, when both name the
    // same file (nothing is attempted then, whatever the spelling) or the copy cannot be made.
    bool MakePendingCopy(const std::string& source, const std::string& dest, std::string& reason);

    // With SourceMode::Delete or CopyCheck::Always, flushes the pending copy and reads it back from
    // its disk against the hash of the source taken as it was copied; a copy that reads back
    // differently (a failing card reader, a bad disk) must not cost the source. False, with the
    // reason, on a difference or a failed flush; true without reading when copies are not checked.
    bool Verify(const std::string& source, std::string& reason);

    // True once Verify found the copy equal to its source (only when copies are checked).
    bool Verified() const { return m_verified; }
    // True when Verify read the copy from memory, its file system keeping the pages whatever it asked.
    bool VerifiedFromMemory() const { return m_verified && !m_from_disk; }
    // The source's content hash, taken as it was copied; empty when copies are not checked.
    const std::vector<uint8_t>& Hash() const { return m_hash; }

    // The pending copy, for the work done on it before it takes its name.
    const std::string& PendingPath() const { return m_copy.Path(); }

    // Takes hold of the pending copy again once a turn replaced it, so that other runs see that it
    // is alive; false, with the reason, when it is gone.
    bool HoldPendingCopy(std::string& reason);

    // Gives the pending copy the name `dest` (see PendingCopy::Claim), flushed with SourceMode::Delete.
    ClaimResult Claim(const std::string& dest, ClaimMode mode, std::string& reason);

    // Clears the read-only attribute of the claimed copy (a protected source gives a protected copy).
    bool MakeWritable(const std::string& dest, std::string& reason) const;

    // Deletes `source` when the mode says so and Verify found the copy equal, unless the claimed copy
    // is the source itself under another spelling.
    DeleteOutcome DeleteSource(const std::string& source, std::string& reason) const;

private:
    SourceMode m_mode;
    bool m_checked;  // the copy is hashed, flushed and read back
    Sleeper m_sleep;
    SourceRef m_source;
    PendingCopy m_copy;
    bool m_verified = false;
    bool m_from_disk = false;
    std::vector<uint8_t> m_hash;
    std::string m_claimed;  // the name the copy took, once it took one
};

}  // namespace kalvo
