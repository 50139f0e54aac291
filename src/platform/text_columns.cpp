#include "platform/text_columns.h"

#include <cwchar>

namespace kalvo {

namespace {

// One character of `text` from `at`: its length in bytes (at least one) and its columns.
struct Character {
    size_t bytes = 1;
    int columns = 1;
};

Character CharacterAt(const std::string& text, size_t at) {
    std::mbstate_t state{};
    wchar_t wide = 0;
    const size_t length = std::mbrtowc(&wide, text.data() + at, text.size() - at, &state);
    // A stray byte or a character cut short by the end of the text: one byte a column.
    if (length == static_cast<size_t>(-1) || length == static_cast<size_t>(-2)) return {};
    if (length == 0) return {1, 0};  // the NUL character
    const int columns = wcwidth(wide);
    return {length, columns < 0 ? 1 : columns};
}

}  // namespace

int DisplayColumns(const std::string& text) {
    int columns = 0;
    for (size_t at = 0; at < text.size();) {
        const Character c = CharacterAt(text, at);
        columns += c.columns;
        at += c.bytes;
    }
    return columns;
}

std::string CutToColumns(const std::string& text, int columns) {
    int used = 0;
    size_t at = 0;
    while (at < text.size()) {
        const Character c = CharacterAt(text, at);
        if (used + c.columns > columns) break;
        used += c.columns;
        at += c.bytes;
    }
    return text.substr(0, at);
}

std::string PadToColumns(const std::string& text, int columns) {
    const int shown = DisplayColumns(text);
    return shown >= columns ? text : text + std::string(static_cast<size_t>(columns - shown), ' ');
}

}  // namespace kalvo
