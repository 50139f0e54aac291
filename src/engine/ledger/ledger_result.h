#pragma once

#include <string>

namespace kalvo {

// What a call of the import ledger did. A ledger that fails once stays unusable for the rest of its
// life: the run then imports without skipping anything (duplicates, never losses), and the failure
// is reported once, where it happened.
enum class LedgerStatus {
    Ok,
    Recovered,  // Open: the ledger file was damaged; it was set aside (reason says where) and a new one made
    Failed,     // this call failed for `reason`; the ledger is unusable from now on: report it
    Unusable,   // nothing was done: the ledger failed before (`reason` is that failure's), or was never opened
};

struct LedgerResult {
    LedgerStatus status = LedgerStatus::Ok;
    std::string reason;

    // True when the call did its work (Ok or Recovered).
    bool Done() const { return status == LedgerStatus::Ok || status == LedgerStatus::Recovered; }
};

// A look-up's answer; `value` is the empty or false value unless the result is Done.
template <typename T>
struct LedgerAnswer {
    LedgerResult result;
    T value{};
};

}  // namespace kalvo
