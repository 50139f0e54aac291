/*
 * Matches files by device and inode, looked up from the path at each call.
 */
#include "engine/copy/written_files.h"

namespace kalvo {

void WrittenFiles::Add(const std::string& path) {
    FileId id;
    // When the id cannot be read, nothing is recorded and the caller is not told.
    if (GetFileId(path, id)) m_ids.insert({id.device, id.inode});
}

bool WrittenFiles::Holds(const std::string& path) const {
    FileId id;
    return GetFileId(path, id) && m_ids.count({id.device, id.inode}) != 0;
}

}  // namespace kalvo
