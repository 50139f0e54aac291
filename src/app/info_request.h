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
    ClockOffset,     // "--clock-offset FILE [TIME]": the clock shift that puts FILE's shooting time right
    TimeShiftFor,    // "-timeshift-for CAMERA SHIFT": store a camera's own clock shift
};

// The request with the word that follows it (a card for ForgetImported, the file for ClockOffset,
// the camera for TimeShiftFor; empty when none follows) and the one after that (ClockOffset's time,
// when the word is no option; TimeShiftFor's shift).
struct InfoRequestWords {
    InfoRequest asked = InfoRequest::None;
    std::string value;
    std::string second;
};

// The first of "--help" (or "-h"), "--version", "--imported", "--forget-imported", "--clock-offset"
// and "-timeshift-for" among `words` (the arguments after the program's name), wherever it stands: as
// with other Linux commands, any one answers the whole command line, whatever else it holds, and the
// program does nothing else.
InfoRequest InfoRequestIn(const std::vector<std::string>& words);
// The same with the value of "--forget-imported", which is never taken for a request itself.
InfoRequestWords InfoRequestWordsIn(const std::vector<std::string>& words);

}  // namespace kalvo
