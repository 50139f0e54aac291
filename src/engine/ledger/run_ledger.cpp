#include "engine/ledger/run_ledger.h"

#include <utility>

namespace kalvo {

RunLedger::RunLedger(std::string path, std::chrono::milliseconds busyTimeout, int64_t runTime, FaultReport report)
    : m_ledger(std::move(path), busyTimeout), m_runTime(runTime), m_report(std::move(report)) {}

// Failed comes once, from the call that failed; the ledger answers Unusable, unreported, after it. A
// damaged file set aside is said too: the user is to know that the old records are no longer used.
void RunLedger::Note(const LedgerResult& result) {
    if (result.status == LedgerStatus::Failed || result.status == LedgerStatus::Recovered) m_report(result);
}

template <typename T>
T RunLedger::Value(LedgerAnswer<T> answer) {
    Note(answer.result);
    return answer.result.Done() ? std::move(answer.value) : T{};
}

void RunLedger::Open() { Note(m_ledger.Open(m_runTime)); }

std::optional<ImportRecord> RunLedger::FindBySource(const SourceIdentity& source) {
    return Value(m_ledger.FindBySourceIdentity(source));
}

bool RunLedger::HasSize(uint64_t size) { return Value(m_ledger.HasSize(size)); }

std::optional<ImportRecord> RunLedger::FindByContent(uint64_t size, const std::string& hash) {
    return Value(m_ledger.FindByFingerprint(size, hash));
}

void RunLedger::Record(ImportRecord record) {
    record.runTime = m_runTime;
    Note(m_ledger.Record(record));
}

}  // namespace kalvo
