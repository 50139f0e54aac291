#include "engine/model/camcorder_folders.h"

#include "platform/system_info.h"
#include "platform/text_case.h"

namespace kalvo {

namespace {

// `path` with the platform's separator, upper-cased for comparing.
std::string Folded(std::string path) {
    for (char& c : path) {
        if (c == '/') c = kPathSeparator;
    }
    return WithLetterCase(std::move(path), LetterCase::Upper);
}

bool EndsIn(const std::string& folder, const char* relative) {
    const std::string tail = Folded(relative);
    const std::string upper = Folded(folder);
    if (upper.size() < tail.size() || !upper.ends_with(tail)) return false;
    // "XPRIVATE/…" is no camcorder folder: the tail must start a name.
    return upper.size() == tail.size() || upper[upper.size() - tail.size() - 1] == kPathSeparator;
}

}  // namespace

CamcorderFolder CamcorderFolderOf(const std::string& folder) {
    if (EndsIn(folder, kAvchdStreamFolder)) return CamcorderFolder::AvchdStream;
    if (EndsIn(folder, kClipFolder)) return CamcorderFolder::ClipFolder;
    return CamcorderFolder::None;
}

StringList ExtensionsIn(const std::string& folder, const StringList& extensions) {
    StringList wanted = extensions;
    // A movie already on the list is matched by it; naming it twice would change nothing.
    const auto add = [&wanted](const char* extension) { wanted.Append(extension); };
    switch (CamcorderFolderOf(folder)) {
        case CamcorderFolder::AvchdStream:
            add("MTS");
            add("M2TS");
            break;
        case CamcorderFolder::ClipFolder: add("MP4"); break;
        case CamcorderFolder::None: break;
    }
    return wanted;
}

}  // namespace kalvo
