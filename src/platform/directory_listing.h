#pragma once

#include <cstdint>
#include <string>

namespace kalvo {

// One entry of a folder listing.
struct DirectoryEntry {
    enum class Type {
        File,    // a regular file; a symbolic link is never one, whatever it leads to
        Folder,  // a real folder; a symbolic link to a folder is never one, so walks cannot loop
        Other,   // a symbolic link, a device, pipe or socket, or an entry that vanished while it
                 // was listed
    };
    std::string name;  // as the file system reports it; "." and ".." are listed too
    Type type = Type::Other;
    uint64_t size = 0;       // bytes, for File
    int64_t writeTime = -1;  // last-write time, whole seconds since 1970 UTC, for File and Folder
};

// Lists one folder, entry by entry in the order of the file system. Name, type, size and time come
// from the listing itself; no listed file is opened.
class DirectoryListing {
public:
    DirectoryListing() = default;
    ~DirectoryListing();
    DirectoryListing(const DirectoryListing&) = delete;
    DirectoryListing& operator=(const DirectoryListing&) = delete;

    // Opens `folder` (with or without a final separator); false when it cannot be opened, with the
    // reason in `error` when given. The empty text is no folder, not the current one.
    bool Open(const std::string& folder, std::string* error = nullptr);

    // The next entry in `entry`; false when there is none (or the listing failed).
    bool Next(DirectoryEntry& entry);

private:
    void* m_dir = nullptr;  // the system's listing handle, kept out of this header
};

}  // namespace kalvo
