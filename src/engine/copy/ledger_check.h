#pragma once

#include <optional>
#include <string>

#include "engine/copy/file_in_flight.h"
#include "engine/ledger/import_record.h"
#include "engine/ledger/run_ledger.h"
#include "engine/ledger/source_origins.h"

namespace kalvo {

// Whether a file of a run was imported before, by the ledger: first where it lies on its card
// (nothing is read), then by its content. And, once a file is copied, verified and named, its record.
class LedgerCheck {
public:
    LedgerCheck(RunLedger& ledger, SourceOrigins origins = {}) : m_ledger(ledger), m_origins(std::move(origins)) {}

    // Before the file is copied. A file found at the same place with the same size and time is taken
    // as imported unread; one whose size some record has is read and hashed here and decided by its
    // content. The read leaves its pages in the system's cache, so a new file's copy, which follows
    // within the copy window, mostly reads them from memory rather than from the card again.
    std::optional<ImportRecord> BeforeCopy(const FileEntry& entry);
    // Once the library's copy is verified: the content may have been recorded since the file started,
    // by an earlier file of this run (the same picture on both cards of a camera) or by another run.
    std::optional<ImportRecord> AfterCopy(const FileInFlight& file);
    // A file whose library copy took its name after it was verified.
    void Record(const FileInFlight& file);

private:
    RunLedger& m_ledger;
    SourceOrigins m_origins;
};

}  // namespace kalvo
