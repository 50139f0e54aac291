/*
 * Prepares texts for printing on a terminal. EscapeForTerminal walks the bytes once and replaces
 * those a terminal would act on. The message functions only drop a closing line end and pass the
 * rest to MessageLine; they escape nothing themselves, so a caller escapes outside words before
 * putting them into a message.
 */
#include "app/terminal_text.h"

#include <cstdio>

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
            // Advancing `at` here consumes the second byte, so the loop does not handle it again.
            shown += EscapeOf(c) + EscapeOf(static_cast<unsigned char>(text[++at]));
        } else {
            shown += text[at];
        }
    }
    return shown;
}

std::string MessageBoxBody(const std::string& text) {
    // At most one line end goes: "a\n\n" gives "a\n".
    if (text.empty() || text.back() != '\n') return text;
    return text.substr(0, text.size() - 1);
}

std::string MessageForTerminal(const TextSource& texts, MessageIcon icon, const std::string& text) {
    return MessageLine(texts, icon, MessageBoxBody(text));
}

}  // namespace kalvo
