/*
 * Gives files that share a pair key one common serial number. The constructor groups the file list
 * by key; the first Resolve for a group searches for a number that suits every member and stores
 * it, and later members reuse it. Files can appear on disk between those calls, so Resolve tests
 * its own path again before using the number. Files without a group, and rules other than
 * AddSerial, go straight to ResolveCollision.
 */
#include "engine/copy/pair_serials.h"

#include <map>

#include "engine/naming/file_companions.h"
#include "platform/files.h"

namespace kalvo {

std::string PathWithSerial(const std::string& planned, int number, const ImportSettings& settings) {
    if (number == 0) return planned;
    return NumberedPath(planned, settings.m_serialChar, settings.m_serialColumn, number);
}

// An editor's sidecar NAME.EXT.xmp numbers as NAME_01.EXT.xmp, not as NAME.EXT_01.xmp.
std::string PairSerials::Member::PathAt(int number, const ImportSettings& settings) const {
    const std::string path = PathWithSerial(dest, number, settings);
    return companionName.empty() ? path : CompanionPath(companionName, shotName, path);
}

PairSerials::PairSerials(const FileList& files) {
    // Shots are indexed in a pass of their own, so a companion finds its shot even when it comes
    // earlier in the list.
    std::map<std::string, const FileEntry*> shots;
    for (const FileEntry& entry : files.Entries()) {
        if (!entry.pairKey.empty() && entry.companionOf.empty()) shots.emplace(entry.SourcePath(), &entry);
    }
    for (const FileEntry& entry : files.Entries()) {
        if (entry.pairKey.empty()) continue;
        const auto shot = shots.find(entry.companionOf);
        if (shot == shots.end()) {
            // A shot lands here, and so does a companion whose shot is not in the index; both are
            // numbered from their own planned path.
            m_members[entry.pairKey].push_back({entry.source, entry.SourcePath(), entry.DestPath(), {}, {}});
            continue;
        }
        // Without a folder, its shot has no name to share.
        if (entry.destFolder.empty()) continue;
        m_members[entry.pairKey].push_back(
            {entry.source, entry.SourcePath(), shot->second->DestPath(), entry.newFileName, shot->second->newFileName});
    }
}

// Only the unnumbered name is compared with a file's content, as the rule does for a file alone.
bool PairSerials::FitsEveryMember(const std::vector<Member>& members, int number, const ImportSettings& settings,
                                  DecisionBasis& basis) const {
    for (const Member& member : members) {
        const std::string path = member.PathAt(number, settings);
        if (path.empty()) return false;
        if (!NameTaken(path)) continue;
        basis.Note(path);
        // With number 0, a JPEG already in the library with equal content and a raw file whose
        // name is free still fit: the first is later skipped and the second copied.
        if (number == 0 && settings.m_SMARTREPLACE && SameContent(member.Origin(), member.source, path)) continue;
        return false;
    }
    return true;
}

PairSerials::Serial PairSerials::ChooseSerial(const std::vector<Member>& members, const ImportSettings& settings,
                                              DecisionBasis& basis) const {
    const int largest = LargestSerial(settings.m_serialColumn);
    // If one member's plain name is taken by other content, 0 fails for the whole group, and 1 is
    // returned once every member's name is free under it.
    for (int number = settings.m_ALWAYSSN ? 1 : 0; number <= largest; ++number) {
        if (FitsEveryMember(members, number, settings, basis)) return number;
    }
    return std::nullopt;
}

CollisionOutcome PairSerials::Resolve(const FileEntry& entry, const std::string& source, std::string& dest,
                                      std::string& thumb, const ImportSettings& settings, ImportStats& stats,
                                      DecisionBasis& basis) {
    const auto members = m_members.find(entry.pairKey);
    if (members == m_members.end() || settings.collision_rule != CollisionRule::AddSerial)
        return ResolveCollision(entry.Origin(), source, dest, thumb, entry.kind, settings, stats, &basis);
    auto serial = m_serials.find(entry.pairKey);
    if (serial == m_serials.end())
        serial = m_serials.emplace(entry.pairKey, ChooseSerial(members->second, settings, basis)).first;
    if (!serial->second) return CollisionOutcome::Skip;
    const int number = *serial->second;
    const std::string path = PathWithSerial(dest, number, settings);
    if (!NameTaken(path)) {
        dest = path;
        // Counted per file: a pair that takes number 1 adds two.
        if (number != 0) ++stats.serialCount;
        if (settings.b_thumb && entry.kind == FileKind::Jpeg) ResolveThumbnailCollision(thumb, settings, stats);
        return CollisionOutcome::Copy;
    }
    basis.Note(path);
    // Unlike the group's search, this compares content under any number; dest is set even for a
    // skip, so it names the file found there.
    if (settings.m_SMARTREPLACE && SameContent(entry.Origin(), source, path)) {
        dest = path;
        return CollisionOutcome::Skip;
    }
    // dest still holds the planned path here, and the group's stored number stays as it is for the
    // members that follow.
    return ResolveCollision(entry.Origin(), source, dest, thumb, entry.kind, settings, stats, &basis);
}

}  // namespace kalvo
