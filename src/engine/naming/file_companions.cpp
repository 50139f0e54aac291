/*
 * Ties companion files to their shots and lets them follow the shots through naming and copying.
 * AttachCompanions stores the shot's source path in companionOf, and the later steps find the shot
 * through that exact text. NameCompanions copies the shot's finished name and folder, so the shots
 * must be named before it runs. It may also point a companion at another member of a pair, so
 * PlaceCompanionsAfterShots has to come after it to group by the final shot.
 */
#include "engine/naming/file_companions.h"

#include <algorithm>
#include <map>

#include "engine/model/companion_names.h"
#include "engine/model/extension_list.h"
#include "engine/naming/name_pattern.h"
#include "platform/system_info.h"
#include "platform/text_case.h"

namespace kalvo {

namespace {

std::string Upper(const std::string& text) { return WithLetterCase(text, LetterCase::Upper); }

std::string StemOf(const std::string& name) { return name.substr(0, ExtensionAt(name)); }

// The key a companion looks its shot up by, and that of a shot: folder and name (editor's sidecar)
// or folder and stem, upper-cased.
std::string ShotKeyOf(const FileEntry& companion) {
    const std::string& name = companion.sourceName;
    // The prefixes N and S keep full names and stems apart in one map. IMG_1.CR2.xmp looks for the
    // name IMG_1.CR2, not for the stem IMG_1.
    if (IsEditorSidecar(name)) return "N" + Upper(companion.sourceFolder + StemOf(name));
    return "S" + Upper(companion.sourceFolder + ShotStemOf(companion.sourceFolder, name));
}

bool IsCompanion(const FileEntry& entry) { return !entry.companionOf.empty(); }

}  // namespace

void AttachCompanions(std::vector<FileEntry>& entries, const StringList& extensions) {
    std::vector<bool> candidate(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        candidate[i] = IsCompanionName(entries[i].sourceFolder, entries[i].sourceName);
    std::map<std::string, size_t> shots;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (candidate[i] || ExtensionOf(entries[i].sourceName).empty()) continue;
        const FileEntry& shot = entries[i];
        // emplace keeps the first entry for a key, so of IMG_1.CR2 and IMG_1.JPG the one listed
        // first owns the stem.
        shots.emplace("N" + Upper(shot.SourcePath()), i);
        shots.emplace("S" + Upper(shot.sourceFolder + MatchingStem(StemOf(shot.sourceName))), i);
    }
    std::vector<FileEntry> kept;
    kept.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        // A copy, not a move: a companion further down may still need the source path of this
        // entry.
        FileEntry entry = entries[i];
        if (candidate[i]) {
            const auto shot = shots.find(ShotKeyOf(entry));
            if (shot != shots.end()) {
                entry.companionOf = entries[shot->second].SourcePath();
            } else if (!MatchesExtensionList(entry.sourceName, extensions)) {
                continue;
            }
        }
        kept.push_back(std::move(entry));
    }
    entries = std::move(kept);
}

void NameCompanions(std::vector<FileEntry>& entries, ExtensionCase caseMode) {
    std::map<std::string, size_t> shots;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!IsCompanion(entries[i])) shots.emplace(entries[i].SourcePath(), i);
    }
    for (FileEntry& companion : entries) {
        if (!IsCompanion(companion)) continue;
        auto found = shots.find(companion.companionOf);
        // A companion whose shot is not among the entries keeps its fields as they are.
        if (found == shots.end()) continue;
        // Of a pair, the lead is the shot: which member was listed first must not decide.
        const std::string& lead = entries[found->second].pairKey;
        // The lead is taken only if it is listed itself; otherwise the companion stays with the
        // member it was attached to.
        if (!IsEditorSidecar(companion.sourceName) && !lead.empty() && shots.contains(lead)) {
            companion.companionOf = lead;
            found = shots.find(lead);
        }
        FileEntry& shot = entries[found->second];
        // The key is written to the shot before it is copied, so that a shot without partners and
        // its companions end up with the same one.
        if (shot.pairKey.empty()) shot.pairKey = shot.SourcePath();
        companion.pairKey = shot.pairKey;
        companion.shootingTime = shot.shootingTime;
        companion.maker = shot.maker;
        companion.model = shot.model;
        companion.destFolder = shot.destFolder;
        companion.thumbFolder.clear();
        companion.thumbFileName.clear();
        const std::string ending = ApplyExtensionCase(ExtensionOf(companion.sourceName), caseMode);
        companion.newFileName =
            (IsEditorSidecar(companion.sourceName) ? shot.newFileName : StemOf(shot.newFileName)) + "." + ending;
    }
}

void PlaceCompanionsAfterShots(FileList& list) {
    // Equal keys keep their insertion order in a multimap, so several companions of one shot stay
    // in the order of the list.
    std::multimap<std::string, FileEntry> companions;
    for (const FileEntry& entry : list.Entries()) {
        if (IsCompanion(entry)) companions.emplace(entry.companionOf, entry);
    }
    if (companions.empty()) return;
    std::vector<FileEntry> ordered;
    for (const FileEntry& entry : list.Entries()) {
        if (IsCompanion(entry)) continue;
        ordered.push_back(entry);
        const auto [first, last] = companions.equal_range(entry.SourcePath());
        for (auto it = first; it != last; ++it) ordered.push_back(it->second);
    }
    // The list can be cleared here because `ordered` holds copies of the entries.
    list.Clear();
    for (const FileEntry& entry : ordered) list.Append(entry);
}

std::string CompanionPath(const std::string& companionName, const std::string& shotName, const std::string& shotPath) {
    if (shotPath.empty()) return {};
    const std::string shotStem = StemOf(shotName);
    // For IMG_1.CR2.xmp beside the shot IMG_1.CR2 the ending is ".CR2.xmp", so a shot that took
    // IMG_1_2.CR2 gives IMG_1_2.CR2.xmp. A name that does not start with the shot's stem adds only
    // its extension.
    const std::string ending = companionName.starts_with(shotStem) ? companionName.substr(shotStem.size())
                                                                   : companionName.substr(ExtensionAt(companionName));
    return shotPath.substr(0, ExtensionAt(shotPath)) + ending;
}

}  // namespace kalvo
