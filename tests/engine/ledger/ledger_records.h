#pragma once

#include <ostream>
#include <string>

#include "engine/ledger/import_record.h"
#include "engine/ledger/ledger_result.h"

namespace kalvo {

// Failures name the status rather than its bytes.
inline void PrintTo(LedgerStatus status, std::ostream* out) {
    const char* names[] = {"Ok", "Recovered", "Failed", "Unusable"};
    *out << names[static_cast<int>(status)];
}

}  // namespace kalvo

namespace kalvo::test {

// Record number `n` of `card`: every field is made from the pair, so that a record read back can be
// told whole (IsWholeRecord) or torn.
inline ImportRecord NumberedRecord(const std::string& card, int n) {
    ImportRecord record;
    const std::string name = "DCIM/100CANON/IMG_" + std::to_string(n) + ".JPG";
    // A zero byte in the hash, as a raw digest may have one.
    record.hash = std::string("h\0", 2) + card + "/" + std::to_string(n);
    record.source = {card, name, 1000 + static_cast<uint64_t>(n), 1700000000 + n};
    record.libraryPath = "/library/" + card + "/" + name;
    record.backupPath = n % 2 == 0 ? std::string() : "/backup/" + card + "/" + name;
    record.runTime = 1800000000 + n;
    return record;
}

inline bool IsWholeRecord(const ImportRecord& record) {
    const std::string& path = record.source.path;
    const size_t number = path.rfind('_');
    if (number == std::string::npos) return false;
    return record == NumberedRecord(record.source.card, std::stoi(path.substr(number + 1)));
}

}  // namespace kalvo::test
