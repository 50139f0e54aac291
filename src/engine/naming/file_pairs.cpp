/*
 * Groups entries by folder and lower-cased stem, ranks each group's members to choose a lead, and
 * rewrites the others after it. The entries must already carry a time and a new name, since both
 * are borrowed from the lead. Groups hold indexes, so `entries` and `sources` must run in step.
 */
#include "engine/naming/file_pairs.h"

#include <map>
#include <string>

#include "engine/naming/media_format.h"
#include "engine/naming/name_pattern.h"
#include "platform/text_case.h"

namespace kalvo {

namespace {

// Lower ranks lead; kNoLead never does.
constexpr int kNoLead = 100;

// An own time outranks a file time whatever the kind: IMG_1.JPG with a file time ranks 3,
// IMG_1.MOV with its own time 2, so the movie leads and the JPEG takes its time.
int LeadRank(const FileEntry& entry, TimeSource source) {
    const bool jpeg = entry.kind == FileKind::Jpeg;
    const MediaFormat format = MediaFormatOf(entry.sourceName);
    const bool own = source == TimeSource::OwnMetadata;
    if (jpeg) return own ? 0 : 3;
    if (IsPictureFormat(format)) return own ? 1 : 4;
    if (own) return 2;
    return kNoLead;
}

bool IsPicture(const FileEntry& entry) {
    return entry.kind == FileKind::Jpeg || IsPictureFormat(MediaFormatOf(entry.sourceName));
}

// The folder (ending in its separator) and the stem folded to lower case; empty for a name without
// an extension.
std::string GroupKey(const FileEntry& entry) {
    const size_t dot = entry.sourceName.rfind('.');
    // A leading dot leaves no stem (".JPG"), a trailing one no extension ("IMG.").
    if (dot == std::string::npos || dot == 0 || dot + 1 == entry.sourceName.size()) return {};
    return entry.sourceFolder + WithLetterCase(entry.sourceName.substr(0, dot), LetterCase::Lower);
}

// The extension NameCollectedFile appends to a file's name, with its dot; empty when there is none.
std::string AppendedExtension(const FileEntry& entry, ExtensionCase caseMode) {
    const std::string extension = ApplyExtensionCase(ExtensionOf(entry.sourceName), caseMode);
    return extension.empty() ? extension : "." + extension;
}

void FollowLead(FileEntry& entry, const FileEntry& lead, const NamePatterns& patterns,
                ExtensionCase caseMode, int32_t counter, int64_t importTime) {
    // Set before the early return, so that the lead carries the key too.
    entry.pairKey = lead.SourcePath();
    if (&entry == &lead) return;
    entry.shootingTime = lead.shootingTime;
    entry.maker = lead.maker;
    entry.model = lead.model;
    // Expands the folders again with the values just copied; the file name it gives is replaced
    // below.
    NameCollectedFile(entry, importTime, patterns, caseMode, counter);
    const std::string leadExtension = AppendedExtension(lead, caseMode);
    // Needs a lead already named with the same `caseMode`: "0007.JPG" less the 4 characters of
    // ".JPG" leaves "0007".
    const std::string leadStem = lead.newFileName.substr(0, lead.newFileName.size() - leadExtension.size());
    entry.newFileName = leadStem + AppendedExtension(entry, caseMode);
}

}  // namespace

void GivePairsOneName(std::vector<FileEntry>& entries, const std::vector<TimeSource>& sources,
                      const NamePatterns& patterns, ExtensionCase caseMode, int32_t counter,
                      int64_t importTime) {
    std::map<std::string, std::vector<size_t>> groups;
    for (size_t i = 0; i < entries.size(); ++i) {
        // A companion is named after its shot, not paired with it.
        if (!entries[i].companionOf.empty()) continue;
        std::string key = GroupKey(entries[i]);
        if (!key.empty()) groups[key].push_back(i);
    }
    for (const auto& [key, members] : groups) {
        if (members.size() < 2) continue;
        size_t lead = members.front();
        int best = kNoLead;
        bool picture = false;
        for (size_t i : members) {
            picture = picture || IsPicture(entries[i]);
            const int rank = LeadRank(entries[i], sources[i]);
            // Strictly lower, so among equals the first in list order keeps the lead.
            if (rank < best) {
                best = rank;
                lead = i;
            }
        }
        // Movies that share a stem with no picture among them keep their own names.
        if (!picture || best == kNoLead) continue;
        for (size_t i : members) FollowLead(entries[i], entries[lead], patterns, caseMode, counter, importTime);
    }
}

}  // namespace kalvo
