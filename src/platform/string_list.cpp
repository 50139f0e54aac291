/*
 * Splits, joins and trims texts for settings that hold several items. Splitting moves from one
 * separator to the next with the character-wise search and appends each piece to a list that it
 * has cleared first.
 */
#include "platform/string_list.h"

#include "platform/system_info.h"

namespace kalvo {

namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

size_t FindSeparator(const std::string& text, const std::string& separator, size_t from) {
    for (size_t i = from; i < text.size(); ++i) {
        if (text.compare(i, separator.size(), separator) == 0) return i;
        // Together with the loop's own step this passes both bytes of a double-byte character; a
        // lead byte at the very end has no partner to skip.
        if (IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ++i;
    }
    return std::string::npos;
}

const std::string& StringList::At(size_t index) const {
    // Static, so that the returned reference stays valid after the call.
    static const std::string kNone;
    return index < m_items.size() ? m_items[index] : kNone;
}

void SplitList(const std::string& text, const std::string& separator, StringList& list) {
    list.Clear();
    if (text.empty()) return;
    size_t position = 0;
    // An empty separator would match at every position, so the whole text becomes one item
    // instead.
    if (!separator.empty()) {
        for (size_t found; (found = FindSeparator(text, separator, position)) != std::string::npos;) {
            list.Append(text.substr(position, found - position));
            position = found + 1;
        }
    }
    // The rest is an item even when empty: "a," leaves position at the text's length, where substr
    // still answers an empty text.
    list.Append(text.substr(position));
}

std::string JoinList(const StringList& list, const std::string& separator) {
    std::string text;
    for (size_t i = 0; i < list.Count(); ++i) {
        if (i != 0) text += separator;
        text += list.At(i);
    }
    return text;
}

StringList FolderListOf(const std::string& setting) {
    StringList folders;
    SplitList(TrimWhiteSpace(setting), ",", folders);
    return folders;
}

std::string TrimWhiteSpace(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsWhiteSpace(text[first])) ++first;
    while (last > first && IsWhiteSpace(text[last - 1])) --last;
    return text.substr(first, last - first);
}

}  // namespace kalvo
