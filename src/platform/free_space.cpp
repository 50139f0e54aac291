/*
 * Multiplies the blocks open to unprivileged writers by f_frsize, widened first against 32-bit
 * overflow.
 */
#include "platform/free_space.h"

#include <sys/statvfs.h>

namespace kalvo {

std::optional<uint64_t> FreeBytesOf(const std::string& folder) {
    struct statvfs info {};
    if (statvfs(folder.c_str(), &info) != 0) return std::nullopt;
    return uint64_t{info.f_bavail} * info.f_frsize;
}

}  // namespace kalvo
