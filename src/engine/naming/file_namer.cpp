#include "engine/naming/file_namer.h"

#include "engine/naming/name_pattern.h"
#include "platform/system_info.h"

namespace kalvo {

namespace {

std::string BaseNameOf(const std::string& name) {
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// A folder pattern whose codes printed nothing (an empty pattern, "%ao", a weekday of a time without
// parts) leaves the empty text or the bare separator the pattern ends in: the current folder or the
// root, where nobody meant a picture to go. Such an entry keeps no folder, so it has no path.
std::string FolderOrNothing(std::string folder) {
    if (folder.find_first_not_of(kPathSeparator) == std::string::npos) return {};
    return folder;
}

}  // namespace

void NameCollectedFile(FileEntry& entry, int64_t importTime, const NamePatterns& patterns,
                       ExtensionCase caseMode, int32_t counter) {
    const std::string base = BaseNameOf(entry.sourceName);
    const std::string ext = ApplyExtensionCase(ExtensionOf(entry.sourceName), caseMode);
    const std::string thumbExt = ApplyExtensionCase("JPG", caseMode);
    const int64_t time = entry.shootingTime;

    entry.newFileName = ExpandNamePattern(patterns.naming, time, importTime, base, entry.maker, entry.model,
                                          ext, counter, ext);
    entry.thumbFileName = ExpandNamePattern(patterns.thumbnaming, time, importTime, base, entry.maker,
                                            entry.model, thumbExt, counter, thumbExt);
    const auto folderOf = [&](const std::string& pattern) {
        return FolderOrNothing(ExpandNamePattern(pattern, time, importTime, entry.sourceFolder, entry.maker,
                                                 entry.model, ext, counter, std::string()));
    };
    entry.destFolder = folderOf(patterns.outdir);
    entry.thumbFolder = folderOf(patterns.thumbdir);
    entry.backupFolder = folderOf(patterns.backupdir);
}

}  // namespace kalvo
