/*
 * Holds the texts in a map seeded with the built-in ones, so a text set later replaces its
 * default.
 */
#include "app/string_table.h"

#include "app/text_format.h"

namespace kalvo {

StringTable::StringTable() {
    for (int id : Ids()) SetText(id, BuiltInText(id));
}

std::vector<int> StringTable::Ids() {
    std::vector<int> ids;
    for (int id = kFirstTextId; id <= kHighestTextId; ++id)
        if (IsTextId(id)) ids.push_back(id);
    return ids;
}

const std::string& StringTable::Text(int id) const {
    // Static, so the reference returned for an unknown id stays valid after the call.
    static const std::string kEmpty;
    const auto found = m_texts.find(id);
    return found != m_texts.end() ? found->second : kEmpty;
}

void StringTable::SetText(int id, std::string text) {
    // An id outside the table is dropped silently.
    if (IsTextId(id)) m_texts[id] = std::move(text);
}

std::string StringTable::Format(int id, const std::vector<TextArg>& args) const {
    return FormatText(Text(id), args);
}

}  // namespace kalvo
