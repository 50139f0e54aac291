#include "app/browse_start_folder.h"

#include "platform/files.h"
#include "platform/system_info.h"

namespace kalvo {

std::string BrowseStartFolder(const std::string& value, const std::string& home) {
    std::string folder = value.substr(0, value.find('%'));
    if (folder.empty() || folder.front() != kPathSeparator) return home;
    folder = WithoutTrailingSeparators(folder);
    if (folder.size() == 1) return folder;
    // A last level that is no folder is a name being typed, a pattern's start or a card taken out.
    while (!folder.empty() && !IsFolder(folder)) folder.erase(folder.rfind(kPathSeparator));
    return folder.empty() ? home : folder;
}

}  // namespace kalvo
