/*
 * Turns the text of a language module into three lookup maps: strings, dialog templates and raw
 * section lines. Parse checks the first line, then passes the later lines to ParseLine, which
 * either opens a section or hands the line to the reader of the current one. They share one
 * ParseState, whose section and dialog reader decide where a line goes. A dialog is checked and
 * stored only when its section ends, so EndSection runs both at the next header and after the last
 * line. The maps reach the module only after the whole text has parsed.
 */
#include "app/resource_module.h"

#include <optional>

#include "app/builtin_dialogs.h"
#include "app/dialog_template_reader.h"
#include "app/module_text.h"
#include "app/template_words.h"

namespace kalvo {

namespace {

constexpr std::string_view kMagic = "KALVO-RESOURCES 1";
constexpr std::string_view kStringsSection = "strings";
constexpr std::string_view kDialogPrefix = "dialog ";

// What a module holds, filled line by line, and the section being read.
struct ParseState {
    std::map<int, std::string> strings;
    std::map<int, DialogTemplate> dialogs;
    std::map<std::string, std::vector<std::string>, std::less<>> sections;

    std::string section;
    // Kept because faults found at a dialog's end are reported at its header, not at the line
    // where reading stopped.
    size_t sectionLine = 0;
    // Set only while a dialog section is open; its presence routes lines to the dialog reader.
    std::optional<DialogTemplateReader> dialog;
};

std::string LineError(size_t number, const std::string& fault) {
    return "line " + std::to_string(number) + ": " + fault;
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
        // A final newline yields no extra empty line: "a\nb\n" gives "a" and "b".
        start = end + 1;
    }
    return lines;
}

bool ParseStringLine(std::string_view line, ParseState& state, std::string& fault) {
    // Only the first tab separates, so later raw tabs reach UnescapeModuleText as part of the
    // text.
    size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
        fault = "a string needs a number, a tab and its text";
        return false;
    }
    int number = 0;
    if (!ParseModuleNumber(line.substr(0, tab), number)) {
        fault = "the string number is not a number in 1..65535";
        return false;
    }
    std::string text;
    if (!UnescapeModuleText(line.substr(tab + 1), text)) {
        fault = "the text holds an unknown escape (only \\n, \\r, \\t and \\\\ are known)";
        return false;
    }
    // emplace leaves the first entry in place, and its false result exposes the duplicate.
    if (!state.strings.emplace(number, std::move(text)).second) {
        fault = "string " + std::to_string(number) + " appears twice";
        return false;
    }
    return true;
}

// The program's code reaches the controls of its own templates by id and kind, so a module's
// template must keep them all.
bool KeepsTheOwnControls(const DialogTemplate& dialog, std::string& fault) {
    const DialogTemplate* own = BuiltInDialog(dialog.number);
    // A number the program has no template for carries no such duty.
    if (!own) return true;
    std::string name = "dialog " + std::to_string(dialog.number);
    for (const ControlTemplate& ownControl : own->controls) {
        // Controls without an id cannot be looked up, so none of them is required.
        if (ownControl.id == kNoControlId) continue;
        const ControlTemplate* control = dialog.FindControl(ownControl.id);
        if (!control) {
            fault = name + " lacks control " + std::to_string(ownControl.id);
            return false;
        }
        if (control->kind != ownControl.kind) {
            fault = name + ": control " + std::to_string(ownControl.id) + " is a " +
                    std::string(KindWord(control->kind)) + " where the program has a " +
                    std::string(KindWord(ownControl.kind));
            return false;
        }
    }
    return true;
}

// Ends the dialog section being read, if any; a fault is the section header's.
bool EndSection(ParseState& state, std::string& error) {
    if (!state.dialog) return true;
    DialogTemplate dialog;
    std::string fault;
    // Finish must succeed before the controls are compared; the && also keeps its fault from being
    // overwritten.
    bool ok = state.dialog->Finish(dialog, fault) && KeepsTheOwnControls(dialog, fault);
    // Without the reset, lines of a following section would still go to this reader.
    state.dialog.reset();
    if (!ok) {
        error = LineError(state.sectionLine, fault);
        return false;
    }
    // Read before the move, since the template may be moved from when the message needs it.
    int number = dialog.number;
    if (!state.dialogs.emplace(number, std::move(dialog)).second) {
        error = LineError(state.sectionLine, "dialog " + std::to_string(number) + " appears twice");
        return false;
    }
    return true;
}

bool BeginSection(std::string_view name, size_t lineNumber, ParseState& state, std::string& error) {
    // The previous dialog must be closed first, while sectionLine still names its header.
    if (!EndSection(state, error)) return false;
    state.section.assign(name);
    state.sectionLine = lineNumber;
    if (name.starts_with(kDialogPrefix)) {
        int number = 0;
        if (!ParseModuleNumber(name.substr(kDialogPrefix.size()), number)) {
            error = LineError(lineNumber, "the dialog number is not a number in 1..65535");
            return false;
        }
        state.dialog.emplace(number);
        return true;
    }
    // Indexing creates the entry, so a section without lines is found as an empty list rather than
    // null; a repeated header adds to the same list.
    if (name != kStringsSection) state.sections[state.section];
    return true;
}

bool ParseLine(std::string_view line, size_t lineNumber, ParseState& state, std::string& error) {
    if (line.empty() || line.front() == '#') return true;
    // A lone "[" fails the second test, so size() - 2 cannot wrap below zero.
    if (line.front() == '[' && line.back() == ']') {
        return BeginSection(line.substr(1, line.size() - 2), lineNumber, state, error);
    }
    std::string fault;
    bool ok = true;
    if (state.section.empty()) {
        fault = "a line outside any section";
        ok = false;
    } else if (state.dialog) {
        ok = state.dialog->ReadLine(line, fault);
    } else if (state.section == kStringsSection) {
        ok = ParseStringLine(line, state, fault);
    } else {
        state.sections[state.section].emplace_back(line);
    }
    if (!ok) error = LineError(lineNumber, fault);
    return ok;
}

}  // namespace

bool ResourceModule::Parse(std::string_view text, std::string& error) {
    m_strings.clear();
    m_dialogs.clear();
    m_sections.clear();
    std::vector<std::string_view> lines = SplitLines(text);
    if (lines.empty() || lines.front() != kMagic) {
        error = LineError(1, "the first line is not \"" + std::string(kMagic) + "\"");
        return false;
    }
    ParseState state;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (!ParseLine(lines[i], i + 1, state, error)) return false;
    }
    if (!EndSection(state, error)) return false;
    m_strings = std::move(state.strings);
    m_dialogs = std::move(state.dialogs);
    m_sections = std::move(state.sections);
    return true;
}

const std::string* ResourceModule::FindString(int id) const {
    auto it = m_strings.find(id);
    return it == m_strings.end() ? nullptr : &it->second;
}

const DialogTemplate* ResourceModule::FindDialog(int number) const {
    auto it = m_dialogs.find(number);
    return it == m_dialogs.end() ? nullptr : &it->second;
}

const std::vector<std::string>* ResourceModule::SectionLines(std::string_view name) const {
    auto it = m_sections.find(name);
    return it == m_sections.end() ? nullptr : &it->second;
}

}  // namespace kalvo
