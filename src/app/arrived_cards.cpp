/*
 * Compares each poll's card list with the one kept from the call before and hands back what was
 * added, in order.
 */
#include "app/arrived_cards.h"

#include <algorithm>

namespace kalvo {

StringList ArrivedCards::Arrived(const StringList& cards) {
    StringList arrived;
    std::vector<std::string> present;
    for (const std::string& card : cards) {
        present.push_back(card);
        if (std::find(m_previous.begin(), m_previous.end(), card) == m_previous.end()) arrived.Append(card);
    }
    m_previous = std::move(present);
    return arrived;
}

}  // namespace kalvo
