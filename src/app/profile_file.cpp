/*
 * Holds an initialisation file as a list of lines and answers each lookup by scanning them again,
 * so no index has to be kept in step with edits. A lookup first finds the section's range of
 * lines, then the key's line within it, and only then cuts out the value. Writing takes the same
 * path and changes, inserts or appends whole lines. Line numbers and views taken from the list
 * hold only until it is next changed.
 */
#include "app/profile_file.h"

#include "app/decimal_number.h"

namespace kalvo {

namespace {

// What an editor saving UTF-8 may put before the first line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The carriage return counts as a blank, so the one kept at the end of a CR LF line never reaches
// a name or a value. The result is a view into `text`.
std::string_view TrimBlanks(std::string_view text) {
    const char* blanks = " \t\r";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Folds only A to Z; the bytes of other UTF-8 characters must match exactly.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The name of a section header line, or nothing when the line is no header.
std::optional<std::string_view> SectionName(std::string_view line) {
    std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
    // The last bracket closes the name: "[a]b] x" gives "a]b", and what follows it is ignored.
    size_t close = trimmed.rfind(']');
    if (close == std::string_view::npos) return std::nullopt;
    return TrimBlanks(trimmed.substr(1, close - 1));
}

// Both are views into the line that was split, so they must not outlive it or a change to it.
struct KeyValue {
    std::string_view key;
    std::string_view value;
};

// The key and value of a "key=value" line; nothing for comments and lines without "=".
std::optional<KeyValue> SplitKeyLine(std::string_view line) {
    std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
    // The first "=" divides the line, so "a=b=c" has the key "a" and the value "b=c".
    size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    std::string_view key = TrimBlanks(trimmed.substr(0, equals));
    if (key.empty()) return std::nullopt;
    return KeyValue{key, TrimBlanks(trimmed.substr(equals + 1))};
}

// The length test keeps a lone quote from serving as both ends. Values arrive already trimmed, so
// blanks inside the quotes survive.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

ProfileFile::ProfileFile(std::string_view text) {
    // The mark is no part of the first line: left there, it would hide the first section's header.
    if (text.starts_with(kByteOrderMark)) {
        m_bom = kByteOrderMark;
        text.remove_prefix(kByteOrderMark.size());
    }
    size_t start = 0;
    // A final line break starts no further line: "a\nb" and "a\nb\n" both give two lines.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        m_lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    // The first line alone decides the line end for lines written later; an empty file gets plain
    // LF.
    m_crlf = !m_lines.empty() && !m_lines.front().empty() && m_lines.front().back() == '\r';
}

// Stored lines still hold their CR, so adding LF restores either kind of line end. A last line
// that had no line end gains one.
std::string ProfileFile::Text() const {
    std::string text = m_bom;
    for (const std::string& line : m_lines) {
        text += line;
        text += '\n';
    }
    return text;
}

std::optional<ProfileFile::SectionRange> ProfileFile::FindSection(std::string_view section) const {
    for (size_t i = 0; i < m_lines.size(); ++i) {
        std::optional<std::string_view> name = SectionName(m_lines[i]);
        if (!name || !EqualNoCase(*name, section)) continue;
        // The last section runs to the end of the file. A later section of the same name is not
        // merged in.
        size_t end = i + 1;
        while (end < m_lines.size() && !SectionName(m_lines[end])) ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

// The result is an index into m_lines, not an offset within the range.
std::optional<size_t> ProfileFile::FindKeyLine(const SectionRange& range, std::string_view key) const {
    for (size_t i = range.header + 1; i < range.end; ++i) {
        std::optional<KeyValue> entry = SplitKeyLine(m_lines[i]);
        if (entry && EqualNoCase(entry->key, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> ProfileFile::Find(std::string_view section, std::string_view key) const {
    std::optional<SectionRange> range = FindSection(section);
    if (!range) return std::nullopt;
    std::optional<size_t> line = FindKeyLine(*range, key);
    if (!line) return std::nullopt;
    // FindKeyLine returns only lines that SplitKeyLine accepts, so the split here has a value.
    return std::string(Unquote(SplitKeyLine(m_lines[*line])->value));
}

std::map<std::string, std::string> ProfileFile::Entries(std::string_view section) const {
    std::map<std::string, std::string> entries;
    std::optional<SectionRange> range = FindSection(section);
    if (!range) return entries;
    for (size_t i = range->header + 1; i < range->end; ++i)
        if (std::optional<KeyValue> entry = SplitKeyLine(m_lines[i]))
            entries.emplace(std::string(entry->key), std::string(Unquote(entry->value)));
    return entries;
}

std::string ProfileFile::GetString(std::string_view section, std::string_view key,
                                   std::string_view fallback) const {
    std::optional<std::string> value = Find(section, key);
    // A key that is present with an empty value gives the empty text, not the fallback.
    return value ? *value : std::string(fallback);
}

int32_t ProfileFile::GetInt(std::string_view section, std::string_view key, int32_t fallback) const {
    std::optional<std::string> value = Find(section, key);
    // Find has removed the quotes by now, so a value of two quotes alone counts as empty too.
    if (!value || value->empty()) return fallback;
    return ReadDecimalInt(*value);
}

// Adds only the CR, because Text puts the LF after each line.
std::string ProfileFile::Line(std::string_view text) const {
    std::string line(text);
    if (m_crlf) line += '\r';
    return line;
}

// The value is written as given, without quotes added. To keep blanks at its ends, a caller has to
// pass it in quotes, which Find takes off again.
void ProfileFile::SetString(std::string_view section, std::string_view key, std::string_view value) {
    std::optional<SectionRange> range = FindSection(section);
    if (!range) {
        m_lines.push_back(Line("[" + std::string(section) + "]"));
        m_lines.push_back(Line(std::string(key) + "=" + std::string(value)));
        return;
    }
    if (std::optional<size_t> line = FindKeyLine(*range, key)) {
        // The key keeps the spelling the file gave it.
        std::string stored(SplitKeyLine(m_lines[*line])->key);
        // The whole line is rebuilt, so " Key = 1" set to 5 becomes "Key=5".
        m_lines[*line] = Line(stored + "=" + std::string(value));
        return;
    }
    size_t insertAt = range->end;
    while (insertAt > range->header + 1 && TrimBlanks(m_lines[insertAt - 1]).empty()) --insertAt;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                   Line(std::string(key) + "=" + std::string(value)));
}

void ProfileFile::SetInt(std::string_view section, std::string_view key, int32_t value) {
    SetString(section, key, std::to_string(value));
}

}  // namespace kalvo
