#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/ledger/import_ledger.h"

namespace kalvo {

// The import ledger as one run uses it to skip what was imported before. The run goes on whatever
// the ledger does: a fault is handed to `report` once (Failed, with its reason), and from then on
// every look-up finds nothing and nothing is recorded, so the rest of the run imports without
// skipping (duplicates, never losses). A damaged file set aside at Open is handed over as Recovered.
// Used on the run's worker thread only.
class RunLedger {
public:
    using FaultReport = std::function<void(const LedgerResult& fault)>;

    RunLedger(std::string path, std::chrono::milliseconds busyTimeout, int64_t runTime, FaultReport report);

    void Open();

    std::optional<ImportRecord> FindBySource(const SourceIdentity& source);
    // False when no record has this size, or the ledger cannot answer.
    bool HasSize(uint64_t size);
    std::optional<ImportRecord> FindByContent(uint64_t size, const std::string& hash);
    // Records a copied and verified file as imported by this run.
    void Record(ImportRecord record);

private:
    template <typename T>
    T Value(LedgerAnswer<T> answer);
    void Note(const LedgerResult& result);

    ImportLedger m_ledger;
    int64_t m_runTime;
    FaultReport m_report;
};

}  // namespace kalvo
