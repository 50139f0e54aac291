#pragma once

#include <string>
#include <vector>

namespace kalvo {

// What a command line asks for in place of a run.
enum class InfoRequest {
    None,
    Help,     // "--help" or its twin "-h": the usage
    Version,  // "--version": the program's name and version
    Imported,        // "--imported": what the import ledger holds
    ForgetImported,  // "--forget-imported CARD|all": forget a card's records, or all
};

// The request with the word that follows it (a card for ForgetImported; empty when none follows).
struct InfoRequestWords {
    InfoRequest asked = InfoRequest::None;
    std::string value;
};

// The first of "--help" (or "-h"), "--version", "--imported" and "--forget-imported" among `words`
// (the arguments after the program's name), wherever it stands: as with other Linux commands, any one
// answers the whole command line, whatever else it holds, and the program does nothing else.
InfoRequest InfoRequestIn(const std::vector<std::string>& words);
// The same with the value of "--forget-imported", which is never taken for a request itself.
InfoRequestWords InfoRequestWordsIn(const std::vector<std::string>& words);

}  // namespace kalvo
