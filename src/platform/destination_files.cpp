#include "platform/destination_files.h"

#include <chrono>

#include "platform/files.h"
#include "platform/system_info.h"
#include "platform/reason_words.h"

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

bool CreateFolderPath(const std::string& folder, std::string& reason) {
    if (IsFolder(folder)) return true;
    reason.clear();
    // Existing levels simply fail to be created again. The levels below a refused one fail only
    // because it is missing, so the first refusal is the reason.
    const auto createLevel = [&](const std::string& level) {
        std::string refusal;
        if (!CreateFolder(level, &refusal) && reason.empty() && !IsFolder(level)) reason = refusal;
    };
    for (size_t i = 0; i < folder.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(folder[i]);
        if (IsLeadByte(c) && i + 1 < folder.size() &&
            IsTrailByte(static_cast<unsigned char>(folder[i + 1]))) {
            ++i;
            continue;
        }
        if (c == kPathSeparator && i > 0) createLevel(folder.substr(0, i));
    }
    if (!folder.empty() && folder.back() != kPathSeparator) createLevel(folder);
    if (IsFolder(folder)) return true;
    if (reason.empty()) reason = ReasonText(ReasonWord::FolderGone, folder);
    return false;
}

bool MakeWritable(const std::string& path, std::string& reason, const Sleeper& sleep) {
    // Waiting cannot bring back a file that is gone: one attempt says why.
    if (!PathExists(path)) return ClearReadOnly(path, &reason);
    return WriteStatus([&] { return ClearReadOnly(path, &reason); }, sleep);
}

bool SetFileTimes(const std::string& path, int64_t time, std::string& reason, const Sleeper& sleep) {
    if (!PathExists(path)) return SetLastWriteTime(path, time, &reason);
    return WriteStatus([&] { return SetLastWriteTime(path, time, &reason); }, sleep);
}

}  // namespace kalvo
