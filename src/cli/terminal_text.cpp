#include "cli/terminal_text.h"

#include <cstdio>

namespace kalvo {

std::string EscapeForTerminal(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\\': shown += "\\\\"; continue;
            case '\n': shown += "\\n"; continue;
            case '\r': shown += "\\r"; continue;
            case '\t': shown += "\\t"; continue;
            default: break;
        }
        if (byte >= 0x20 && byte != 0x7F) {
            shown += c;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
        shown += escaped;
    }
    return shown;
}

}  // namespace kalvo
