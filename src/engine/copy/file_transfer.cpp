#include "engine/copy/file_transfer.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/reason_words.h"

namespace kalvo {

namespace {

FlushMode FlushOf(bool sync) { return sync ? FlushMode::Sync : FlushMode::None; }

}  // namespace

bool FileTransfer::MakePendingCopy(const std::string& source, const std::string& dest, std::string& reason) {
    m_verified = false;
    m_from_disk = false;
    m_hash.clear();
    m_claimed.clear();
    // Two spellings of one file (another case, "..", a link) must never be copied onto each other:
    // the copy would replace the only picture there is.
    if (source == dest || SameFile(source, dest)) {
        reason = ReasonText(ReasonWord::SameFile);
        return false;
    }
    // Writable from the start, since a picture protected in the camera is turned before its copy
    // takes its name and is made writable there. A checked copy is flushed by its read-back.
    ContentHasher hasher;
    if (!m_copy.Make(*m_source, source, dest, FlushMode::None, CopyPermissions::Writable,
                     m_checked ? &hasher : nullptr)) {
        reason = m_copy.Error();
        return false;
    }
    if (m_checked) {
        const ContentHash hash = hasher.Digest();
        m_hash.assign(hash.begin(), hash.end());
    }
    return true;
}

bool FileTransfer::Verify(const std::string& source, std::string& reason) {
    if (!m_checked) return true;
    ContentHash readBack;
    if (!m_copy.ReadBack(readBack, m_from_disk)) {
        reason = m_copy.Error();
        return false;
    }
    m_verified = std::equal(readBack.begin(), readBack.end(), m_hash.begin(), m_hash.end());
    if (!m_verified) reason = ReasonText(ReasonWord::CopyNotEqual, source);
    return m_verified;
}

bool FileTransfer::HoldPendingCopy(std::string& reason) {
    if (m_copy.Hold()) return true;
    reason = m_copy.Error();
    return false;
}

ClaimResult FileTransfer::Claim(const std::string& dest, ClaimMode mode, std::string& reason) {
    const ClaimResult result = m_copy.Claim(dest, mode, FlushOf(m_mode == SourceMode::Delete));
    if (result == ClaimResult::Failed) reason = m_copy.Error();
    if (result == ClaimResult::Claimed) m_claimed = dest;
    return result;
}

bool FileTransfer::MakeWritable(const std::string& dest, std::string& reason) const {
    return kalvo::MakeWritable(dest, reason, m_sleep);
}

DeleteOutcome FileTransfer::DeleteSource(const std::string& source, std::string& reason) const {
    if (m_mode != SourceMode::Delete || !m_verified) return DeleteOutcome::Kept;
    FileStatus status;
    if (m_source->Status(source, status) && status.readOnly) return DeleteOutcome::Protected;
    // A copy that took its source's own name, in another spelling, would go with it.
    if (SameFile(source, m_claimed)) {
        reason = ReasonText(ReasonWord::SourceUnderAnotherSpelling, m_claimed);
        return DeleteOutcome::Failed;
    }
    return m_source->Delete(source, &reason) ? DeleteOutcome::Deleted : DeleteOutcome::Failed;
}

}  // namespace kalvo
