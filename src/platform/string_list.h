#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace kalvo {

// An ordered list of texts, such as the items of a comma-separated setting.
class StringList {
public:
    using const_iterator = std::vector<std::string>::const_iterator;

    StringList() = default;
    StringList(std::initializer_list<std::string> items) : m_items(items) {}

    void Append(const std::string& item) { m_items.push_back(item); }
    size_t Count() const { return m_items.size(); }
    bool Empty() const { return m_items.empty(); }
    // The item at `index`. An index at or beyond Count() is a caller's error: it answers an empty text.
    const std::string& At(size_t index) const;
    void Clear() { m_items.clear(); }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    friend bool operator==(const StringList&, const StringList&) = default;

private:
    std::vector<std::string> m_items;
};

// The items of `list` joined with `separator`, for showing or storing a list as one text.
std::string JoinList(const StringList& list, const std::string& separator);

// The folders of a plain comma-separated folder text: the text trimmed at both ends and split at every
// ","; empty items are kept (they select nothing). Settings hold their folder lists as lists; the
// text form with quoted items that Kalvo.ini and the front ends use is ParseCommaList's.
StringList FolderListOf(const std::string& setting);

// Clears `list` and fills it with the pieces of `text` between occurrences of `separator`, in order.
// Empty pieces are kept ("a,,b" gives three items, "a," two, "," two empty ones); an empty text gives
// no items. Nothing is trimmed. The search steps over double-byte characters, so a trail byte never
// counts as a separator, and it resumes one byte after where a separator started.
void SplitList(const std::string& text, const std::string& separator, StringList& list);

// The first position at or after `from` where `separator` starts on a character boundary (never on
// the second byte of a double-byte character); npos when there is none.
size_t FindSeparator(const std::string& text, const std::string& separator, size_t from);

// `text` without the white space (space, tab, line breaks, vertical tab, form feed) at both ends.
std::string TrimWhiteSpace(const std::string& text);

}  // namespace kalvo
