/*
 * Asks the kernel who owns a folder or holds the other end of a socket. MakePrivateFolder creates
 * the folder if needed and then judges what is really there, reporting the first check that fails.
 */
#include "platform/user_owned.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_fault_point.h"

namespace kalvo {

bool MakePrivateFolder(const std::string& folder, std::string& failure) {
    // An existing folder is no failure yet; it goes through the same checks as a new one.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        failure = FileErrorText(ReasonWord::CreatingFolder, folder);
        return false;
    }
    // lstat: a link in a shared folder may have been put there by anyone, pointing anywhere.
    struct stat status {};
    if (lstat(folder.c_str(), &status) != 0) {
        failure = FileErrorText(ReasonWord::ReadingStatus, folder);
        return false;
    }
    // The mode test refuses write permission for group or others: 0755 passes, 0775 does not.
    if (!S_ISDIR(status.st_mode)) {
        failure = folder + ": not a folder";
    } else if (status.st_uid != getuid()) {
        failure = folder + ": the folder belongs to user id " + std::to_string(status.st_uid);
    } else if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        failure = folder + ": other users may write in the folder";
    } else {
        return true;
    }
    return false;
}

bool SocketPeerUserId(intptr_t descriptor, unsigned long& user) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
    if (size != sizeof peer) return false;
    user = peer.uid;
    return true;
}

}  // namespace kalvo
