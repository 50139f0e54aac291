#pragma once

#include <string>
#include <vector>

#include "platform/string_list.h"

namespace kalvo {

// Tells which cards of a poll were not there at the poll before, so that a watch imports a card once
// when it comes: a card that stays in is not imported again at every poll, and a card taken out and
// put back is new again. The first poll finds every card new.
class ArrivedCards {
public:
    // The items of `cards` that the previous call's list did not hold, in their order; remembers
    // `cards`.
    StringList Arrived(const StringList& cards);

private:
    std::vector<std::string> m_previous;
};

}  // namespace kalvo
