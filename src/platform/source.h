#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "platform/directory_listing.h"
#include "platform/files.h"

namespace kalvo {

// One file of a source, open for reading.
class SourceFile {
public:
    virtual ~SourceFile() = default;

    // Reads up to `size` bytes into `buffer`, continuing after what was read before; returns the
    // number read, which is less than `size` only at the end of the file or on a read error.
    virtual size_t Read(uint8_t* buffer, size_t size) = 0;

    // Reads up to `size` bytes at `offset` without moving the position Read continues from; returns the
    // number read, which is less than `size` only at the end of the file or on a read error.
    virtual size_t ReadAt(uint64_t offset, uint8_t* buffer, size_t size) = 0;

    // The file's size in bytes; 0 when it cannot be had.
    virtual uint64_t Size() const = 0;

    // One read of at most `size` bytes for a copy: the count, 0 at the end, or -1 with errno set when
    // the read failed, so that the copy can say why.
    virtual ptrdiff_t ReadBlock(uint8_t* buffer, size_t size) = 0;

    // The system's descriptor of the file, through which the kernel can copy it without passing its
    // bytes through this process; -1 when its bytes come only through the reads above.
    virtual int Descriptor() const { return -1; }

    // Whether the file comes best by writing itself whole into its copy (a camera sends a file to a
    // descriptor), through WriteWholeTo instead of the reads above.
    virtual bool WritesItself() const { return false; }
    // Writes the whole file to `fd` from its current offset; false, with errno set, when it did not
    // come whole. Only for a file that WritesItself and was not read yet.
    virtual bool WriteWholeTo(int) {
        errno = ENOTSUP;
        return false;
    }
};

// What a copy takes over from its source besides the bytes.
struct SourceStamp {
    uint32_t permissions = 0644;  // the permission bits (0777)
    timespec accessTime{};
    timespec writeTime{};
};

// Where a file lies for the import ledger, which knows it again by it: the card and the path on it.
struct CardPlace {
    std::string card;
    std::string path;
};

// One folder's entries, one after the other.
class SourceListing {
public:
    virtual ~SourceListing() = default;
    // The next entry in `entry`; false when there is none (or the listing failed).
    virtual bool Next(DirectoryEntry& entry) = 0;
};

// Where a run's files come from: a card's folder, a dropped file or folder. Files are named by their
// full path, folders end in the separator, as FileEntry keeps them, so that what the user reads of a
// file is the same whatever it comes from. Every operation may be called from the run's threads at
// once (the copy stream reads while the worker names or deletes).
class Source {
public:
    virtual ~Source() = default;

    // The folder or file the source starts at, as the user gave or the card service found it.
    virtual const std::string& Root() const = 0;

    // The entries of `folder`, in the order the source lists them; null when it cannot be listed,
    // with the reason in `error` when given.
    virtual std::unique_ptr<SourceListing> List(const std::string& folder, std::string* error) = 0;

    // What stands under `path`: type, size, last-write time and read-only state; false when nothing.
    virtual bool Status(const std::string& path, FileStatus& status) = 0;

    // `path` open for reading its metadata; null when it cannot be opened. A folder may open but
    // reads no bytes.
    virtual std::unique_ptr<SourceFile> Open(const std::string& path) = 0;

    // `path` open for its copy, with what the copy takes over in `stamp`; null, with the reason in
    // `error`, when it cannot be opened, is no regular file, or is a link put there since it was listed.
    virtual std::unique_ptr<SourceFile> OpenToCopy(const std::string& path, SourceStamp& stamp,
                                                   std::string& error) = 0;

    // Deletes the file `path`; false, with the reason in `error` when given, when it stays.
    virtual bool Delete(const std::string& path, std::string* error) = 0;

    // The drive letter (A..Z) under which the run shows the activity of `path`, or 0 for none.
    virtual char DriveLetterOf(const std::string& path) const = 0;

    // The card `path` lies on and its path there, for a source that is its own card (a camera);
    // nullopt where the file system holding the path tells it.
    virtual std::optional<CardPlace> CardPlaceOf(const std::string&) { return std::nullopt; }
};

using SourceRef = std::shared_ptr<Source>;

}  // namespace kalvo
