#include "cli/terminal_text.h"

#include <cstdio>
#include <cwchar>

#include "app/message_line.h"

namespace kalvo {

namespace {

constexpr unsigned char kDelete = 0x7F;
// U+0080 to U+009F in UTF-8: the lead byte 0xC2 and a second byte from 0x80 to 0x9F. Terminals take
// them as controls too (U+009B starts a command sequence, as ESC [ does).
constexpr unsigned char kC1Lead = 0xC2;
constexpr unsigned char kC1Last = 0x9F;

bool IsControl(unsigned char c) {
    return c < 0x20 || c == kDelete;
}

bool IsC1Control(const std::string& text, size_t at) {
    return static_cast<unsigned char>(text[at]) == kC1Lead && at + 1 < text.size() &&
           static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
           static_cast<unsigned char>(text[at + 1]) <= kC1Last;
}

std::string EscapeOf(unsigned char c) {
    switch (c) {
        case '\n':
            return "\\n";
        case '\t':
            return "\\t";
        case '\r':
            return "\\r";
        default: {
            char text[8];
            std::snprintf(text, sizeof text, "\\x%02x", c);
            return text;
        }
    }
}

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

std::string EscapeForTerminal(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c == '\\') {
            shown += "\\\\";
        } else if (IsControl(c)) {
            shown += EscapeOf(c);
        } else if (IsC1Control(text, at)) {
            shown += EscapeOf(c) + EscapeOf(static_cast<unsigned char>(text[++at]));
        } else {
            shown += text[at];
        }
    }
    return shown;
}

std::string MessageBoxBody(const std::string& text) {
    if (text.empty() || text.back() != '\n') return text;
    return text.substr(0, text.size() - 1);
}

std::string MessageForTerminal(const TextSource& texts, MessageIcon icon, const std::string& text) {
    return MessageLine(texts, icon, MessageBoxBody(text));
}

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
