#include "engine/file_transfer.h"

#include "engine/copy_plan.h"
#include "engine/destination_files.h"
#include "platform/files.h"

namespace kalvo {

bool FileTransfer::Copy(const std::string& source, const std::string& dest) const {
    // Two spellings of one file (another case, "..", a link) must never be copied onto each other:
    // the copy would replace the only picture there is.
    if (source == dest || SameFile(source, dest)) return false;
    const FlushMode flush = m_mode == SourceMode::Delete ? FlushMode::Sync : FlushMode::None;
    if (!CopyFile(source, dest, flush)) return false;
    return MakeWritable(dest, m_sleep);
}

bool FileTransfer::DeleteSource(const std::string& source, const std::string& dest) const {
    if (m_mode != SourceMode::Delete) return false;
    // A copy that reads back differently (a failing card reader, a bad disk) must not cost the source.
    if (!SameContent(source, dest)) return false;
    return DeleteFile(source);
}

}  // namespace kalvo
