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

DirectoryEntry::Type TypeOf(const struct stat& own, bool statusOfTarget, const struct stat& target) {
    if (S_ISREG(own.st_mode)) return DirectoryEntry::Type::File;
    if (S_ISDIR(own.st_mode)) return DirectoryEntry::Type::Folder;
    // A link counts as a file when it leads to one; a link to a folder is not walked.
    if (S_ISLNK(own.st_mode) && statusOfTarget && S_ISREG(target.st_mode)) return DirectoryEntry::Type::File;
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
    if (m_dir == nullptr && error != nullptr) *error = FileErrorText("while opening the folder", folder);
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
    struct stat target = own;
    bool statusOfTarget = true;
    if (S_ISLNK(own.st_mode)) statusOfTarget = fstatat(folderFd, record->d_name, &target, 0) == 0;
    entry.type = TypeOf(own, statusOfTarget, target);
    if (entry.type == DirectoryEntry::Type::Other) return true;
    entry.size = static_cast<uint64_t>(target.st_size);
    entry.writeTime = static_cast<int64_t>(target.st_mtim.tv_sec);
    return true;
}

}  // namespace kalvo
