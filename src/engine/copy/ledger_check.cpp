#include "engine/copy/ledger_check.h"

#include <vector>

#include "platform/content_hasher.h"

namespace kalvo {

namespace {

constexpr size_t kHashBlock = size_t{1} << 20;

std::string HashText(const uint8_t* bytes, size_t size) { return std::string(bytes, bytes + size); }

// The content hash of the source, as a checked copy hashes it; empty when it cannot be read whole
// (the copy then fails with its own reason, or imports it).
std::string HashOfSource(const FileEntry& entry) {
    SourceStamp stamp;
    std::string error;
    const std::unique_ptr<SourceFile> file = entry.Origin().OpenToCopy(entry.SourcePath(), stamp, error);
    if (!file) return {};
    ContentHasher hasher;
    std::vector<uint8_t> block(kHashBlock);
    uint64_t total = 0;
    for (;;) {
        const ptrdiff_t count = file->ReadBlock(block.data(), block.size());
        if (count < 0) return {};
        if (count == 0) break;
        hasher.Add(block.data(), static_cast<size_t>(count));
        total += static_cast<uint64_t>(count);
    }
    if (total != static_cast<uint64_t>(entry.size)) return {};
    const ContentHash hash = hasher.Digest();
    return HashText(hash.data(), hash.size());
}

// The library's copy, when it was made and read back equal to its source.
const DestinationCopy* VerifiedLibraryCopy(const FileInFlight& file) {
    const DestinationCopy& library = file.Library();
    return library.Verified() ? &library : nullptr;
}

}  // namespace

std::optional<ImportRecord> LedgerCheck::BeforeCopy(const FileEntry& entry) {
    const SourceIdentity source = m_origins.Of(entry);
    if (auto found = m_ledger.FindBySource(source)) return found;
    if (!m_ledger.HasSize(source.size)) return std::nullopt;
    const std::string hash = HashOfSource(entry);
    if (hash.empty()) return std::nullopt;
    return m_ledger.FindByContent(source.size, hash);
}

std::optional<ImportRecord> LedgerCheck::AfterCopy(const FileInFlight& file) {
    const DestinationCopy* library = VerifiedLibraryCopy(file);
    if (!library) return std::nullopt;
    const std::vector<uint8_t>& hash = library->transfer->Hash();
    return m_ledger.FindByContent(static_cast<uint64_t>(file.entry.size), HashText(hash.data(), hash.size()));
}

// The first further copy is the backup; a backup that was not verified is not where the record says.
void LedgerCheck::Record(const FileInFlight& file) {
    const DestinationCopy* library = VerifiedLibraryCopy(file);
    if (!library) return;
    ImportRecord record;
    const std::vector<uint8_t>& hash = library->transfer->Hash();
    record.hash = HashText(hash.data(), hash.size());
    record.source = m_origins.Of(file.entry);
    record.libraryPath = library->path;
    if (file.copies.size() > 1 && file.copies[1].Verified()) record.backupPath = file.copies[1].path;
    m_ledger.Record(std::move(record));
}

}  // namespace kalvo
