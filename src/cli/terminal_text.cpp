#include "cli/terminal_text.h"

#include <cstdio>

namespace kalvo {

namespace {

constexpr unsigned char kDelete = 0x7F;

bool IsControl(unsigned char c) {
    return c < 0x20 || c == kDelete;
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
    for (char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (c == '\\') {
            shown += "\\\\";
        } else if (IsControl(c)) {
            shown += EscapeOf(c);
        } else {
            shown += byte;
        }
    }
    return shown;
}

std::string MessageBoxBody(const std::string& text) {
    if (text.empty() || text.back() != '\n') return text;
    return text.substr(0, text.size() - 1);
}

}  // namespace kalvo
