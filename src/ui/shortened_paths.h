#pragma once

#include <string>
#include <vector>

namespace kalvo {

class StaticControl;

// A text that shows whole in a static control, however long the paths it holds: when its lines need
// more room than the control has, its paths are shortened in the middle ("…"), all to the same
// length, as little as lets every line show. A path keeps its start (the card or the home folder)
// and its end (the file's name).
class ShortenedPaths {
public:
    // `text` with the first occurrence of each of `paths`, in their order, shortened as above; `text`
    // itself when it fits as it is.
    static std::string Fit(const StaticControl& control, const std::string& text,
                           const std::vector<std::string>& paths);
};

}  // namespace kalvo
