#include "app/new_card_watch.h"

#include <algorithm>
#include <utility>

#include "platform/text_case.h"

namespace kalvo {

bool NewCardWatch::HasNewCard(const StringList& cards) {
    const std::string text = WithLetterCase(JoinList(cards, ","), LetterCase::Upper);
    if (text == m_lastText) return false;
    m_lastText = text;
    // The letters are taken now: a card that has gone since has no drive to ask about later.
    std::vector<char> letters;
    for (const std::string& folder : cards) {
        if (!folder.empty()) letters.push_back(WithLetterCase(std::string(1, m_letterOf(folder)), LetterCase::Upper)[0]);
    }
    const std::vector<char> previous = std::exchange(m_lastLetters, letters);
    return std::any_of(letters.begin(), letters.end(), [&](char letter) {
        return std::find(previous.begin(), previous.end(), letter) == previous.end();
    });
}

}  // namespace kalvo
