/*
 * Reduces the configured extensions to a clean upper-case list, so that matching a name takes only
 * an exact comparison with each item.
 */
#include "engine/model/extension_list.h"

#include "platform/text_case.h"

namespace kalvo {

StringList NormalizeExtensionList(const StringList& extensions) {
    StringList normalized;
    for (const std::string& item : extensions) {
        std::string compact;
        for (char c : item) {
            if (c != ' ') compact += c;
        }
        // Matching expands no wildcards, so an item holding one is dropped whole: "JP?" does not
        // become "JP".
        if (compact.empty() || compact.find_first_of("?*") != std::string::npos) continue;
        normalized.Append(WithLetterCase(TrimWhiteSpace(compact), LetterCase::Upper));
    }
    if (normalized.Empty()) normalized.Append("JPG");
    return normalized;
}

bool MatchesExtensionList(const std::string& name, const StringList& extensions) {
    if (name.empty()) return false;
    std::string upper = WithLetterCase(name, LetterCase::Upper);
    size_t dot = upper.rfind('.');
    if (dot == std::string::npos) return false;
    // The dot is left out, so items must come without it: "a.tar.gz" gives "GZ".
    std::string extension = upper.substr(dot + 1);
    for (const std::string& item : extensions) {
        if (item == extension) return true;
    }
    return false;
}

}  // namespace kalvo
