/*
 * Finds the mounted folder above a path by comparing path texts. Both lookups go through HolderOf,
 * which normalises the path once and keeps the longest folder that matches. Added folders are
 * compared as they were given, so one spelled through a link would miss the paths below it.
 */
#include "platform/drive_letter_table.h"

#include <filesystem>
#include <system_error>

namespace kalvo {

namespace fs = std::filesystem;

namespace {

std::string WithTrailingSeparator(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

// True when `path` is `folder` or lies below it (whole path components only).
bool IsWithin(const std::string& path, const std::string& folder) {
    // The separator on both sides keeps /media/card2 out of /media/card, while /media/card itself
    // still matches.
    const std::string prefix = WithTrailingSeparator(folder);
    return WithTrailingSeparator(path).compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

void DriveLetterTable::Add(std::string folder, char letter) { m_entries.push_back({std::move(folder), letter}); }

const DriveLetterTable::Entry* DriveLetterTable::HolderOf(const std::string& path) const {
    if (path.empty()) return nullptr;
    const std::string normal = NormalPath(path);
    const Entry* holder = nullptr;
    for (const Entry& entry : m_entries) {
        if (!IsWithin(normal, entry.folder)) continue;
        // The longest match is the deepest folder; of two entries with the same folder, the one
        // added later wins.
        if (holder == nullptr || entry.folder.size() >= holder->folder.size()) holder = &entry;
    }
    return holder;
}

char DriveLetterTable::LetterOf(const std::string& path) const {
    const Entry* holder = HolderOf(path);
    return holder != nullptr ? holder->letter : '\0';
}

std::string DriveLetterTable::FolderOf(const std::string& path) const {
    const Entry* holder = HolderOf(path);
    return holder != nullptr ? holder->folder : std::string();
}

std::string DriveLetterTable::NormalPath(const std::string& path) {
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(path, ec);
    // When the links cannot be resolved, the path is only tidied as text, so "a/../b" still
    // becomes "b".
    return (ec ? fs::path(path).lexically_normal() : canonical.lexically_normal()).string();
}

}  // namespace kalvo
