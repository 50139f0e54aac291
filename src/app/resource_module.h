#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kalvo {

// A language module: a UTF-8 text file next to the program that stands in for a resource library.
//
//   KALVO-RESOURCES 1          first line, exactly
//   # a comment                lines starting with "#" and blank lines are ignored everywhere
//   [strings]                  a section; its lines are NUMBER, one tab, TEXT
//   101<TAB>&About Kalvo...    TEXT runs to the end of the line; "\n" line break, "\r" carriage
//                              return, "\t" tab, "\\" backslash; no other escapes
//   [dialog 102]               any other section is kept line by line for its reader (dialog
//                              templates), unparsed
//
// Lines may end in LF or CR LF. A number appears once, in 1..65535; a text may be empty.
class ResourceModule {
public:
    // Parses `text` into this module (replacing what it held). On a format error returns false with
    // `error` naming the line and the fault, and the module is left empty.
    bool Parse(std::string_view text, std::string& error);

    // Text `id`, or null when the module lacks it.
    const std::string* FindString(int id) const;

    // The lines of section `name` other than "strings", or null when there is none.
    const std::vector<std::string>* SectionLines(std::string_view name) const;

private:
    bool ParseLine(std::string_view line, std::string& section, std::string& fault);
    bool ParseStringLine(std::string_view line, std::string& fault);

    std::map<int, std::string> m_strings;
    std::map<std::string, std::vector<std::string>, std::less<>> m_sections;
};

}  // namespace kalvo
