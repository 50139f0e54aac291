#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/string_list.h"

namespace kalvo {

// Tells whether a card appeared in a drive that the previous card list did not hold, so that an
// automatic start happens once per inserted card: a card that stays in starts nothing, a card taken
// out starts nothing, and the first look after start-up finds every inserted card new.
class NewCardWatch {
public:
    // `letterOf` answers the drive letter of a folder (0 when it lies on no drive).
    using LetterOf = std::function<char(const std::string& folder)>;
    explicit NewCardWatch(LetterOf letterOf) : m_letterOf(std::move(letterOf)) {}

    // True when `cards` holds a folder on a drive letter that the list seen at the previous call did
    // not hold; remembers `cards` when it differs from that list.
    bool HasNewCard(const StringList& cards);

private:
    LetterOf m_letterOf;
    std::string m_lastText;      // the previous list, upper-cased and joined
    std::vector<char> m_lastLetters;
};

}  // namespace kalvo
