#include "app/info_request.h"

namespace kalvo {

InfoRequest InfoRequestIn(const std::vector<std::string>& words) {
    return InfoRequestWordsIn(words).asked;
}

InfoRequestWords InfoRequestWordsIn(const std::vector<std::string>& words) {
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--help" || word == "-h") return {InfoRequest::Help, {}};
        if (word == "--version") return {InfoRequest::Version, {}};
        if (word == "--imported") return {InfoRequest::Imported, {}};
        if (word == "--forget-imported")
            return {InfoRequest::ForgetImported, i + 1 < words.size() ? words[i + 1] : std::string()};
    }
    return {};
}

}  // namespace kalvo
