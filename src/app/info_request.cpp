#include "app/info_request.h"

namespace kalvo {

InfoRequest InfoRequestIn(const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        if (word == "--help" || word == "-h") return InfoRequest::Help;
        if (word == "--version") return InfoRequest::Version;
    }
    return InfoRequest::None;
}

}  // namespace kalvo
