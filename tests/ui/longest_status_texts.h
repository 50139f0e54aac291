#pragma once

#include <string>
#include <vector>

namespace kalvo {

class TextSource;

namespace test {

// The longest texts the status control 1006 gets, in the language of `texts`: each status of a run
// with the longest paths a card gives (an 11-letter volume label, a 12-letter user name, the
// camera's 8.3 names), five-digit counts, a hundred gigabytes and a day's time; the closing messages
// that blink there; the naming previews with a long output folder; and the fixed texts. What a user can type is unbounded, so the folder
// stands for a long one rather than the longest.
struct StatusText {
    std::string what;
    std::string text;
    // Each of the text's own lines must fit the width unbroken: a fixed text whose lines break
    // leaves a word or a syllable alone on a line.
    bool linesUnbroken = false;
};
std::vector<StatusText> LongestStatusTexts(const TextSource& texts);

}  // namespace test
}  // namespace kalvo
