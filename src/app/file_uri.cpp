/*
 * Turns a file URI into a local path in three steps: the scheme is matched in either letter case,
 * the host before the next slash must be empty or exactly "localhost", and the rest is
 * percent-decoded with its leading slash kept. A step that fails gives nullopt, never a partial
 * path.
 */
#include "app/file_uri.h"

#include <string_view>

namespace kalvo {

namespace {

constexpr std::string_view kScheme = "file://";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> PercentDecoded(std::string_view text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // Both digits must lie inside the text: "%41" gives 4 * 16 + 1 = 65, "A", while "%4" at
        // the end gives -1 and is refused.
        const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
        decoded += static_cast<char>(high * 16 + low);
        // Skips the two digits, so a decoded byte is not decoded again: "%2541" becomes "%41".
        i += 2;
    }
    return decoded;
}

bool StartsWithScheme(std::string_view word) {
    if (word.size() < kScheme.size()) return false;
    for (size_t i = 0; i < kScheme.size(); ++i) {
        const char c = word[i] >= 'A' && word[i] <= 'Z' ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
        if (c != kScheme[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> LocalPathOfFileUri(const std::string& word) {
    if (!StartsWithScheme(word)) return std::nullopt;
    const std::string_view rest = std::string_view(word).substr(kScheme.size());
    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost") return std::nullopt;
    return PercentDecoded(rest.substr(slash));
}

}  // namespace kalvo
