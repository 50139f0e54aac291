#pragma once

#include <memory>
#include <string>

#include "platform/content_hasher.h"
#include "platform/files.h"
#include "platform/reason_words.h"
#include "platform/source.h"
#include "platform/temporary_file.h"

namespace kalvo {

// Which permissions a pending copy gets.
enum class CopyPermissions {
    AsSource,  // a new file's, never wider than the source's: a read-only source gives a read-only copy
    Writable,  // the same, but writable by its owner, since it is worked on (turned) before it is named
};

// A copy of a file that has not taken its final name yet: the bytes sit in a temporary file in the
// destination folder, where they can be checked and worked on (a picture turned upright) before the
// copy is claimed under its name. An unclaimed copy is removed when it goes out of scope.
class PendingCopy {
public:
    PendingCopy();
    ~PendingCopy();
    PendingCopy(const PendingCopy&) = delete;
    PendingCopy& operator=(const PendingCopy&) = delete;

    // Copies the file `from` into a temporary file beside `to`, with the permissions `permissions`
    // says (a private source gives a private copy either way) and the source's last-write time,
    // flushed to the disk with FlushMode::Sync. Permissions the file system cannot hold are left out.
    // False, with Error(), when `from` is a symbolic link or no regular file or cannot be read, or
    // the copy cannot be written.
    bool Make(const std::string& from, const std::string& to, FlushMode flush, CopyPermissions permissions);
    // The same with the file `from` of `source`, whose bytes it reads. With `hasher`, every byte
    // copied passes through it (and so through this process, not the kernel's copy), so that the
    // source is read once for both its copy and its hash.
    bool Make(Source& source, const std::string& from, const std::string& to, FlushMode flush,
              CopyPermissions permissions, ContentHasher* hasher = nullptr);

    // Flushes the copy to the disk (if Make did not) and reads it back into `hash`, its cached pages
    // dropped first so that the bytes come from the disk. `fromDisk` is false where the file system
    // keeps the pages anyway (FUSE drives, network shares) or would not drop them: the bytes then came
    // from memory. False, with Error(), when the copy cannot be flushed or read.
    bool ReadBack(ContentHash& hash, bool& fromDisk);

    // The temporary file's path while the copy is pending.
    const std::string& Path() const;

    // Takes hold of the copy again after another writer replaced it under Path() (see
    // TemporaryFile::Hold); false, with Error(), when it is gone.
    bool Hold();

    // Gives the copy the name `to` as `mode` says (see TemporaryFile::Claim). A read-only file or a
    // folder under `to` is never replaced: Failed.
    ClaimResult Claim(const std::string& to, ClaimMode mode, FlushMode flush);

    const std::string& Error() const { return m_error; }

private:
    bool Fail(ReasonWord action, const std::string& path);

    std::unique_ptr<TemporaryFile> m_file;
    std::string m_dest;  // the name the copy is for, by which the fault hook knows it
    std::string m_error;
};

// Copies the file `from` to `to`, replacing a file at `to`, through a PendingCopy: a failed copy
// (unreadable source, full disk, failed write-back) leaves no partial file under `to`, and a file that
// was at `to` stays as it was. Fails without touching anything when `to` is a read-only file or a
// folder, or when `from` and `to` name the same file. `error`, when given, receives a text naming the
// failed action and the file.
bool CopyFile(const std::string& from, const std::string& to, FlushMode flush, std::string* error = nullptr);

}  // namespace kalvo
