/*
 * Scans the words from left to right and returns at the first request, so the words after it serve
 * only as its values: "--forget-imported --help" forgets a card named "--help".
 */
#include "app/info_request.h"

namespace kalvo {

InfoRequest InfoRequestIn(const std::vector<std::string>& words) {
    return InfoRequestWordsIn(words).asked;
}

InfoRequestWords InfoRequestWordsIn(const std::vector<std::string>& words) {
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--help" || word == "-h") return {InfoRequest::Help, {}, {}};
        if (word == "--version") return {InfoRequest::Version, {}, {}};
        if (word == "--imported") return {InfoRequest::Imported, {}, {}};
        const std::string next = i + 1 < words.size() ? words[i + 1] : std::string();
        const std::string after = i + 2 < words.size() ? words[i + 2] : std::string();
        if (word == "--forget-imported") return {InfoRequest::ForgetImported, next, {}};
        // An option after the file is not taken as the time. The shift of "-timeshift-for" is kept
        // even with a leading "-", which can be its sign.
        if (word == "--clock-offset")
            return {InfoRequest::ClockOffset, next, after.starts_with('-') ? std::string() : after};
        if (word == "-timeshift-for") return {InfoRequest::TimeShiftFor, next, after};
    }
    return {};
}

}  // namespace kalvo
