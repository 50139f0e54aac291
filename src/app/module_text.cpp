/*
 * Converts texts and numbers between their form in a module line and in memory, and cuts a line
 * into fields. Since an escaped text holds no raw tab or line break, a line can be split at its
 * tabs first and its fields unescaped afterwards.
 */
#include "app/module_text.h"

namespace kalvo {

bool UnescapeModuleText(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Steps onto the character after the backslash; the loop's own increment then passes it.
        if (++i >= text.size()) return false;
        switch (text[i]) {
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                return false;
        }
    }
    return true;
}

std::string EscapeModuleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
        }
    }
    return out;
}

bool ParseModuleNumber(std::string_view digits, int& number) {
    // The lower bound of 1 also turns away what the shared parser would accept with a minus sign.
    return ParseModuleInteger(digits, 1, 65535, number);
}

bool ParseModuleInteger(std::string_view text, int low, int high, int& number) {
    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    // At most six digits, 999999, keep the sum within an int; "0000001" is refused for its length,
    // a lone "-" for having no digits.
    if (text.empty() || text.size() > 6) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (value < low || value > high) return false;
    // Written only on success, so a failed call leaves the caller's number alone.
    number = value;
    return true;
}

std::vector<std::string_view> SplitModuleFields(std::string_view line, size_t maxFields) {
    std::vector<std::string_view> fields;
    // Keeps one place free for the rest: with maxFields 3, "a", "b", "c", "d" split into "a", "b"
    // and "c", tab, "d".
    while (fields.size() + 1 < maxFields) {
        size_t tab = line.find('\t');
        if (tab == std::string_view::npos) break;
        fields.push_back(line.substr(0, tab));
        line.remove_prefix(tab + 1);
    }
    fields.push_back(line);
    return fields;
}

}  // namespace kalvo
