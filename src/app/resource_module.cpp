#include "app/resource_module.h"

namespace kalvo {

namespace {

constexpr std::string_view kMagic = "KALVO-RESOURCES 1";
constexpr std::string_view kStringsSection = "strings";
constexpr int kMaxNumber = 65535;

// Undoes the escapes of a text; false on an unknown escape or a backslash at the end.
bool Unescape(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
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

bool ParseNumber(std::string_view digits, int& number) {
    if (digits.empty() || digits.size() > 5) return false;
    number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    return number >= 1 && number <= kMaxNumber;
}

// The lines of `text` without their LF or CR LF ends.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace

bool ResourceModule::ParseStringLine(std::string_view line, std::string& fault) {
    size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
        fault = "a string needs a number, a tab and its text";
        return false;
    }
    int number = 0;
    if (!ParseNumber(line.substr(0, tab), number)) {
        fault = "the string number is not a number in 1..65535";
        return false;
    }
    std::string text;
    if (!Unescape(line.substr(tab + 1), text)) {
        fault = "the text holds an unknown escape (only \\n, \\r, \\t and \\\\ are known)";
        return false;
    }
    if (!m_strings.emplace(number, std::move(text)).second) {
        fault = "string " + std::to_string(number) + " appears twice";
        return false;
    }
    return true;
}

bool ResourceModule::ParseLine(std::string_view line, std::string& section, std::string& fault) {
    if (line.empty() || line.front() == '#') return true;
    if (line.front() == '[' && line.back() == ']') {
        section.assign(line.substr(1, line.size() - 2));
        if (section != kStringsSection) m_sections[section];
        return true;
    }
    if (section.empty()) {
        fault = "a line outside any section";
        return false;
    }
    if (section != kStringsSection) {
        m_sections[section].emplace_back(line);
        return true;
    }
    return ParseStringLine(line, fault);
}

bool ResourceModule::Parse(std::string_view text, std::string& error) {
    m_strings.clear();
    m_sections.clear();
    std::vector<std::string_view> lines = SplitLines(text);
    if (lines.empty() || lines.front() != kMagic) {
        error = "line 1: the first line is not \"" + std::string(kMagic) + "\"";
        return false;
    }
    std::string section;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string fault;
        if (ParseLine(lines[i], section, fault)) continue;
        error = "line " + std::to_string(i + 1) + ": " + fault;
        m_strings.clear();
        m_sections.clear();
        return false;
    }
    return true;
}

const std::string* ResourceModule::FindString(int id) const {
    auto it = m_strings.find(id);
    return it == m_strings.end() ? nullptr : &it->second;
}

const std::vector<std::string>* ResourceModule::SectionLines(std::string_view name) const {
    auto it = m_sections.find(name);
    return it == m_sections.end() ? nullptr : &it->second;
}

}  // namespace kalvo
