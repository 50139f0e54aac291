#pragma once

// What belongs to the user running the process, as the system tells it: a folder no other user can
// have put a name in, and the user at the other end of a local connection.

#include <cstdint>
#include <string>

namespace kalvo {

// Makes the folder `folder` (its parent must exist), readable and writable by the user alone, unless
// it exists. True when `folder` is then a folder, not a link, that belongs to the user and that no one
// else may write in: a name in it was made by the user (or by root). Else false, and `failure` says why.
bool MakePrivateFolder(const std::string& folder, std::string& failure);

// The id of the user whose process holds the other end of the connected local socket `descriptor`
// (the user it ran as when it connected or began to listen); false when the system cannot tell.
bool SocketPeerUserId(intptr_t descriptor, unsigned long& user);

}  // namespace kalvo
