/*
 * Remembers written files by device and inode, and compares paths of the same folded name when
 * that identity is not found.
 */
#include "engine/copy/written_files.h"

#include "platform/temporary_file.h"
#include "platform/text_case.h"

namespace kalvo {

namespace {

// The folder is left out, so a.jpg and A.JPG from two folders of one device share a key and
// SameFile decides.
std::pair<uint64_t, std::string> NameKey(const FileId& id, const std::string& path) {
    return {id.device, WithLetterCase(NameOfPath(path), LetterCase::Upper)};
}

}  // namespace

void WrittenFiles::Add(const std::string& path) {
    FileId id;
    if (!GetFileId(path, id)) return;
    m_ids.insert({id.device, id.inode});
    m_paths.emplace(NameKey(id, path), path);
}

bool WrittenFiles::Holds(const std::string& path) const {
    FileId id;
    if (!GetFileId(path, id)) return false;
    if (m_ids.count({id.device, id.inode}) != 0) return true;
    const auto [first, last] = m_paths.equal_range(NameKey(id, path));
    for (auto written = first; written != last; ++written)
        if (SameFile(path, written->second)) return true;
    return false;
}

}  // namespace kalvo
