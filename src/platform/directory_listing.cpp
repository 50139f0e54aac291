#include "platform/directory_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/file_fault_point.h"

namespace kalvo {

namespace {

DIR* Handle(void* dir) {
    return static_cast<DIR*>(dir);
}

// A link is neither: a link to a folder would let a walk loop, and a link to a file names a file
// that is not in the folder (a picture on a card could lead to any file of the user's).
DirectoryEntry::Type TypeOf(const struct stat& own) {
    if (S_ISREG(own.st_mode)) return DirectoryEntry::Type::File;
    if (S_ISDIR(own.st_mode)) return DirectoryEntry::Type::Folder;
    return DirectoryEntry::Type::Other;
}

}  // namespace

DirectoryListing::~DirectoryListing() {
    if (m_dir != nullptr) closedir(Handle(m_dir));
}

bool DirectoryListing::Open(const std::string& folder, std::string* error) {
    if (m_dir != nullptr) closedir(Handle(m_dir));
    errno = ENOENT;
    m_dir = folder.empty() ? nullptr : opendir(folder.c_str());
    if (m_dir == nullptr && error != nullptr) *error = FileErrorText(ReasonWord::OpeningFolder, folder);
    return m_dir != nullptr;
}

bool DirectoryListing::Next(DirectoryEntry& entry) {
    if (m_dir == nullptr) return false;
    struct dirent* record = readdir(Handle(m_dir));
    if (record == nullptr) return false;
    entry = DirectoryEntry{};
    entry.name = record->d_name;
    int folderFd = dirfd(Handle(m_dir));
    struct stat own {};
    if (fstatat(folderFd, record->d_name, &own, AT_SYMLINK_NOFOLLOW) != 0) return true;  // vanished: Other
    entry.type = TypeOf(own);
    if (entry.type == DirectoryEntry::Type::Other) return true;
    entry.size = static_cast<uint64_t>(own.st_size);
    entry.writeTime = static_cast<int64_t>(own.st_mtim.tv_sec);
    return true;
}

}  // namespace kalvo
