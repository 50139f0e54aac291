#include "engine/destination_files.h"

#include <chrono>

#include "platform/files.h"
#include "platform/system_info.h"

namespace kalvo {

namespace {

constexpr int kStatusWriteAttempts = 3;
constexpr std::chrono::milliseconds kStatusWriteWait{500};

// Tries `write` up to kStatusWriteAttempts times, waiting after every failed attempt.
template <typename Write>
bool WriteStatus(const Write& write, const Sleeper& sleep) {
    for (int attempt = 0; attempt < kStatusWriteAttempts; ++attempt) {
        if (write()) return true;
        sleep(kStatusWriteWait);
    }
    return false;
}

// Shift-JIS trail bytes; a lead byte followed by one of them is a single character.
bool IsTrailByte(unsigned char c) {
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

}  // namespace

void CreateFolderPath(const std::string& folder) {
    if (PathExists(folder)) return;
    for (size_t i = 0; i < folder.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(folder[i]);
        if (IsLeadByte(c) && i + 1 < folder.size() &&
            IsTrailByte(static_cast<unsigned char>(folder[i + 1]))) {
            ++i;
            continue;
        }
        // Existing levels simply fail to be created again.
        if (c == kPathSeparator && i > 0) CreateFolder(folder.substr(0, i));
    }
}

bool MakeWritable(const std::string& path, const Sleeper& sleep) {
    if (!PathExists(path)) return false;
    return WriteStatus([&] { return ClearReadOnly(path); }, sleep);
}

void SetFileTimes(const std::string& path, int64_t time, const Sleeper& sleep) {
    if (!PathExists(path)) return;
    WriteStatus([&] { return SetLastWriteTime(path, time); }, sleep);
}

}  // namespace kalvo
