/*
 * Fills in the two file names and two folders of a collected entry by expanding four patterns with
 * the same times, maker, model and counter. File names take the source's base name where folders
 * take its source folder.
 */
#include "engine/file_namer.h"

#include "engine/name_pattern.h"

namespace kalvo {

namespace {

// Cuts at the last dot only, so "a.b.jpg" gives "a.b"; a name without a dot comes back whole.
std::string BaseNameOf(const std::string& name) {
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

void NameCollectedFile(FileEntry& entry, int64_t importTime, const NamePatterns& patterns, int32_t caseMode,
                       int32_t counter) {
    const std::string base = BaseNameOf(entry.sourceName);
    const std::string ext = ApplyExtensionCase(ExtensionOf(entry.sourceName), caseMode);
    const std::string thumbExt = ApplyExtensionCase("JPG", caseMode);
    const int64_t time = entry.shootingTime;

    entry.newFileName = ExpandNamePattern(patterns.naming, time, importTime, base, entry.maker, entry.model,
                                          ext, counter, ext);
    entry.thumbFileName = ExpandNamePattern(patterns.thumbnaming, time, importTime, base, entry.maker,
                                            entry.model, thumbExt, counter, thumbExt);
    entry.destFolder = ExpandNamePattern(patterns.outdir, time, importTime, entry.sourceFolder, entry.maker,
                                         entry.model, ext, counter, std::string());
    // The thumbnail folder is expanded with the source's extension, unlike the thumbnail's file
    // name, which gets JPG.
    entry.thumbFolder = ExpandNamePattern(patterns.thumbdir, time, importTime, entry.sourceFolder,
                                          entry.maker, entry.model, ext, counter, std::string());
}

}  // namespace kalvo
