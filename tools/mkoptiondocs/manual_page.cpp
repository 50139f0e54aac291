#include "mkoptiondocs/manual_page.h"

#include <sstream>

#include "mkoptiondocs/manual_facts.h"

namespace kalvo::docs {

namespace {

// Text roff prints as it stands: backslashes escaped, a "-" as the minus sign that is typed, an "@"
// by its glyph name (so that no "@" of a camera's MODEL@PORT reads as a placeholder of the page's
// template left unfilled), and a line never taken for a request.
std::string Escaped(const std::string& text, bool minusSigns) {
    std::string escaped;
    for (char c : text) {
        if (c == '\\') {
            escaped += "\\e";
        } else if (c == '-' && minusSigns) {
            escaped += "\\-";
        } else if (c == '@') {
            escaped += "\\(at";
        } else {
            escaped += c;
        }
    }
    if (!escaped.empty() && (escaped.front() == '.' || escaped.front() == '\'')) escaped.insert(0, "\\&");
    return escaped;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// ".TP", the option in bold and its value's name in italics, then what the option does.
std::string OptionParagraph(const OptionLine& option) {
    std::string tag;
    if (option.valueName.empty()) {
        tag = ".B " + Quoted(Escaped(option.names, true));
    } else {
        // The bare folder follows its slash directly; any other value after a blank.
        const std::string gap = option.option == "/" ? "" : " ";
        tag = ".BI " + Quoted(Escaped(option.names, true) + gap) + " " +
              Quoted(Escaped(option.valueName, true));
    }
    return ".TP\n" + tag + "\n" + Escaped(option.description, false) + "\n";
}

void ReplaceAll(std::string& text, const std::string& mark, const std::string& value) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
}

}  // namespace

std::string ManualPage(const std::string& manualTemplate, const std::map<std::string, std::string>& blocks,
                       const std::string& version, const std::string& date) {
    std::istringstream lines(manualTemplate);
    std::string page;
    for (std::string line; std::getline(lines, line);) {
        const auto block = blocks.find(line);
        page += block == blocks.end() ? line + "\n" : block->second;
    }
    ReplaceAll(page, "@VERSION@", version);
    ReplaceAll(page, "@DATE@", date);
    return page;
}

std::string OptionParagraphs(const std::vector<OptionLine>& options) {
    std::string text;
    for (const OptionLine& option : options) text += OptionParagraph(option);
    return text;
}

std::string ProgramManualPage(const std::string& manualTemplate, const std::string& shared,
                              const StringTable& texts, const std::string& version, const std::string& date) {
    std::map<std::string, std::string> blocks = {
        {"@OPTIONS@", OptionParagraphs(OptionLines(texts))},
        {"@NAMECODES@", NameCodeParagraphs()},
        {"@DEFAULTS@", DefaultParagraphs()},
    };
    blocks["@SHARED@"] = ManualPage(shared, blocks, version, date);
    return ManualPage(manualTemplate, blocks, version, date);
}

}  // namespace kalvo::docs
