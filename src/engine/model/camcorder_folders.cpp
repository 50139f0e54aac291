/*
 * Recognises a camcorder's movie folders by the end of their path, and picks which of them to look
 * for from the extension list. Both directions use the same two folder constants, so a folder that
 * MovieFoldersFor returns is one that CamcorderFolderOf recognises.
 */
#include "engine/model/camcorder_folders.h"

#include <algorithm>

#include "engine/model/extension_list.h"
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

// Both sides are folded first, so letter case and a '/' in either one make no difference.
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

std::vector<std::string> MovieFoldersFor(const StringList& extensions) {
    // The lookup below compares exactly, so the list must be in normalized form first.
    const StringList listed = NormalizeExtensionList(extensions);
    const auto names = [&listed](const char* extension) {
        return std::ranges::count(listed, extension) != 0;
    };
    std::vector<std::string> folders;
    // Either extension adds the stream folder, and both together add it just once. MTS with MP4
    // gives two folders, streams first; JPG alone gives none.
    if (names("MTS") || names("M2TS")) folders.emplace_back(kAvchdStreamFolder);
    if (names("MP4")) folders.emplace_back(kClipFolder);
    return folders;
}

}  // namespace kalvo
