#include "app/string_table.h"

#include "app/text_format.h"

namespace kalvo {

StringTable::StringTable() {
    for (int id = kFirstTextId; id <= kLastTextId; ++id) SetText(id, BuiltInText(id));
}

const std::string& StringTable::Text(int id) const {
    static const std::string kEmpty;
    if (id < kFirstTextId || id > kLastTextId) return kEmpty;
    return m_texts[static_cast<size_t>(id - kFirstTextId)];
}

void StringTable::SetText(int id, std::string text) {
    if (id < kFirstTextId || id > kLastTextId) return;
    m_texts[static_cast<size_t>(id - kFirstTextId)] = std::move(text);
}

std::string StringTable::Format(int id, const std::vector<TextArg>& args) const {
    return FormatText(Text(id), args);
}

}  // namespace kalvo
