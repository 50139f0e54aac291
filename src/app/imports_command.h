#pragma once

#include <string>

#include "app/info_request.h"
#include "app/string_table.h"

namespace kalvo {

// What --imported or --forget-imported answers: the lines for standard output, the error message
// for standard error (empty when none), and the exit status.
struct ImportsReply {
    std::string out;
    std::string error;
    int status = 0;
};

// The records of the ledger at `ledgerPath`, by card, then by run date (local time), then the files:
// the path on the card, the library path and the backup path. A missing ledger is not made.
ImportsReply ListImports(const StringTable& texts, const std::string& ledgerPath);

// Forgets the records of card `card` as --imported shows it, or of every card for "all". A card
// without records fails, as a card named wrongly most often does; "all" of an empty ledger does not.
ImportsReply ForgetImports(const StringTable& texts, const std::string& ledgerPath, const std::string& card);

// Answers --imported or --forget-imported on standard output and error, for either program: the
// exit status, 2 when --forget-imported has no card.
int AnswerImportsRequest(const StringTable& texts, const InfoRequestWords& asked);

}  // namespace kalvo
