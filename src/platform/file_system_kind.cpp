/*
 * Asks statfs for the type of the file system under a path and looks it up in the list that
 * belongs to the question. A path that statfs cannot read matches no list, so MayFoldCase and
 * MayKeepCachedPages then answer false.
 */
#include "platform/file_system_kind.h"

#include <sys/vfs.h>

#include <cerrno>
#include <initializer_list>

namespace kalvo {

namespace {

// Values of statfs's f_type.
constexpr unsigned long kFat = 0x4d44;  // msdos and vfat
constexpr unsigned long kExfat = 0x2011bab0;
constexpr unsigned long kNtfs = 0x5346544e;
constexpr unsigned long kFuse = 0x65735546;
constexpr unsigned long kCifs = 0xff534d42;
constexpr unsigned long kSmb2 = 0xfe534d42;
constexpr unsigned long kSmb = 0x517b;
constexpr unsigned long kNfs = 0x6969;
constexpr unsigned long kV9fs = 0x01021997;

bool IsOfType(const std::string& path, std::initializer_list<unsigned long> types) {
    struct statfs info {};
    if (statfs(path.c_str(), &info) != 0) return false;
    // The cast makes 0xff534d42, whose top bit is set, compare equal also where f_type is a signed
    // 32-bit number.
    for (const unsigned long type : types)
        if (static_cast<unsigned long>(info.f_type) == type) return true;
    return false;
}

}  // namespace

bool MayFoldCase(const std::string& folder) {
    return IsOfType(folder, {kFat, kExfat, kNtfs, kFuse, kCifs, kSmb2, kSmb});
}

bool MayKeepCachedPages(const std::string& path) {
    return IsOfType(path, {kFuse, kCifs, kSmb2, kSmb, kNfs, kV9fs});
}

bool PermissionsNotHeld(int error, const std::string& path) {
    if (error == ENOSYS || error == EOPNOTSUPP) return true;
    if (error != EPERM) return false;
    // statfs may overwrite errno, so the type is asked first and errno is put back afterwards.
    const bool fat = IsOfType(path, {kFat});
    // A refusal stays the caller's reason.
    errno = error;
    return fat;
}

}  // namespace kalvo
