#pragma once

#include <string>

namespace kalvo {

// Holds the claims of names in one folder back from those of every other process that locks it too
// (another import into the same library, by this user or another), from construction to
// destruction: a name is checked and claimed in one step as those processes see it. The lock is the
// system's lock on the folder itself, so it needs no file of its own and dies with its process.
// Where a file system keeps no such locks (some network shares) it is not held and claims go on as
// before, each still atomic by itself.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

}  // namespace kalvo
