/*
 * Keeps, under the source path of each shot that a companion names, where its copies ended up and
 * whether its source was deleted. The notes have to come before the questions, since a shot not
 * noted yet answers like one without a copy.
 */
#include "engine/copy/shot_fates.h"

#include "engine/naming/file_companions.h"

namespace kalvo {

ShotFates::ShotFates(const FileList& files) {
    for (const FileEntry& entry : files.Entries()) {
        if (!entry.companionOf.empty()) m_shots.emplace(entry.companionOf, Fate{});
    }
    // A second pass, because a shot may stand before its companions in the list and is recognised
    // only once all their keys are in.
    for (const FileEntry& entry : files.Entries()) {
        const auto shot = m_shots.find(entry.SourcePath());
        if (shot != m_shots.end() && entry.companionOf.empty()) shot->second.plannedName = entry.newFileName;
    }
}

void ShotFates::NoteCopied(const std::string& shot, const std::string& folder, const std::string& path) {
    const auto fate = m_shots.find(shot);
    if (fate != m_shots.end()) fate->second.copies[folder] = path;
}

void ShotFates::NoteSourceDeleted(const std::string& shot) {
    const auto fate = m_shots.find(shot);
    if (fate != m_shots.end()) fate->second.sourceDeleted = true;
}

std::optional<std::string> ShotFates::PathOf(const FileEntry& companion, const std::string& folder) const {
    const auto fate = m_shots.find(companion.companionOf);
    if (fate == m_shots.end()) return std::nullopt;
    const auto copy = fate->second.copies.find(folder);
    if (copy == fate->second.copies.end()) return std::nullopt;
    // The planned name goes along because the companion's name was planned after it, while the
    // copy may have taken another.
    return CompanionPath(companion.newFileName, fate->second.plannedName, copy->second);
}

bool ShotFates::ShotSourceDeleted(const FileEntry& companion) const {
    const auto fate = m_shots.find(companion.companionOf);
    return fate != m_shots.end() && fate->second.sourceDeleted;
}

}  // namespace kalvo
