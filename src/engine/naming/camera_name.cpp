/*
 * Prepares maker and model texts for use in names. Reading the EXIF text only trims and cuts it;
 * forbidden characters are taken out separately, by one shared copy loop that keeps double-byte
 * characters intact and differs only in the test it is given.
 */
#include "engine/naming/camera_name.h"

#include <cstring>

#include "platform/system_info.h"

namespace kalvo {

namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string Trimmed(const std::string& text) {
    size_t first = 0;
    size_t end = text.size();
    while (first < end && IsWhiteSpace(text[first])) ++first;
    while (end > first && IsWhiteSpace(text[end - 1])) --end;
    return text.substr(first, end - first);
}

bool IsInvalidNameChar(unsigned char c) {
    // strchr also finds the terminating zero of its list, so without the first test a zero byte
    // would count as forbidden.
    return c != 0 && std::strchr("\\/:*?<>|\"", c) != nullptr;
}

bool IsControlChar(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// Copies `text` without the single-byte characters that `drop` selects; double-byte characters pass whole.
template <typename Predicate>
std::string Without(const std::string& text, Predicate drop) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // A lead byte that ends the text has no partner and is tested like a single-byte
        // character.
        if (IsLeadByte(c) && i + 1 < text.size()) {
            out += text[i];
            out += text[++i];
            continue;
        }
        if (!drop(c)) out += text[i];
    }
    return out;
}

}  // namespace

std::string MakerFromExifText(const std::string& text) {
    std::string maker = Trimmed(text);
    // Without a space, find returns npos and substr keeps the whole text.
    return maker.substr(0, maker.find(' '));
}

std::string ModelFromExifText(const std::string& text) {
    return Trimmed(text);
}

void RemoveInvalidNameChars(std::string& text) {
    text = Without(text, IsInvalidNameChar);
}

std::string CleanCameraName(const std::string& text, const std::string& placeholder) {
    std::string clean =
        Without(text, [](unsigned char c) { return IsInvalidNameChar(c) || IsControlChar(c); });
    // Tested after the removal, because removing can create these names: ".:." turns into "..".
    if (clean.empty() || clean == "." || clean == "..") return placeholder;
    return clean;
}

}  // namespace kalvo
