#include "engine/extension_list.h"

#include "engine/string_list.h"
#include "platform/system_info.h"

namespace kalvo {

namespace {

// Upper-cases the single-byte letters; double-byte characters keep both their bytes.
std::string UpperCased(std::string text) {
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (IsLeadByte(c) && i + 1 < text.size()) {
            ++i;
            continue;
        }
        if (c >= 'a' && c <= 'z') text[i] = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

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
    built.pop_back();
    return UpperCased(built);
}

bool MatchesExtensionList(const std::string& name, const std::string& extensions) {
    if (name.empty() || extensions.empty()) return false;
    std::string upper = UpperCased(name);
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
