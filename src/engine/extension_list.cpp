/*
 * Turns an extension setting into a canonical upper-case list and tests file names against such a
 * list. The test upper-cases only the name and compares whole items exactly, so it relies on a
 * list that was normalised first.
 */
#include "engine/extension_list.h"

#include "engine/string_list.h"
#include "engine/text_case.h"

namespace kalvo {

std::string NormalizeExtensionList(const std::string& extensions) {
    std::string compact;
    for (char c : extensions) {
        if (c != ' ') compact += c;
    }
    if (compact.empty()) return "JPG";
    StringList items;
    SplitList(compact, ",", items);
    std::string built;
    for (const std::string& item : items) {
        if (item.empty() || item.find_first_of("?*") != std::string::npos) continue;
        built += TrimWhiteSpace(item) + ",";
    }
    if (built.empty()) return "JPG";
    // Every kept item added its own comma, so one is left over at the end: "JPG,MOV," becomes
    // "JPG,MOV".
    built.pop_back();
    return WithLetterCase(built, LetterCase::Upper);
}

bool MatchesExtensionList(const std::string& name, const std::string& extensions) {
    if (name.empty() || extensions.empty()) return false;
    std::string upper = WithLetterCase(name, LetterCase::Upper);
    size_t dot = upper.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = upper.substr(dot + 1);
    StringList items;
    SplitList(extensions, ",", items);
    for (const std::string& item : items) {
        if (item == extension) return true;
    }
    return false;
}

}  // namespace kalvo
