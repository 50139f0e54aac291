#pragma once

#include <span>
#include <string>
#include <vector>

namespace kalvo {

class StringTable;

// What an option's value is, as far as a shell can help to type it.
enum class OptionValue {
    None,    // the option stands alone
    OnOff,   // "on" or "off"
    Folder,  // a folder (or a naming rule that makes one)
    Other,   // a naming rule, a number, a text
};

// One option of the command line as the usage, the manual pages and the shell completion show it.
struct OptionEntry {
    const char* word;  // "-autodetect"; "/" for an input folder given bare, which the value follows
    OptionValue value;
    int textId;  // its line of the usage: the value's name, a tab, what the option does
    const char* twin = nullptr;  // another spelling of the same option, "-h" for "--help"
};

// Every option both programs take, --help and --version included, in the order the usage lists them.
std::span<const OptionEntry> OptionTable();

// An option's line of the usage, in the language of `texts`.
struct OptionLine {
    std::string words;        // names with the value's name, as typed: "-outdir PATTERN", "/FOLDER"
    std::string option;       // the option alone: "-outdir", "/"
    std::string names;        // the option with its twin before it: "-h, --help"; else as option
    std::string valueName;    // "PATTERN"; empty for an option without a value
    std::string description;  // "output folder naming rule"
};
std::vector<OptionLine> OptionLines(const StringTable& texts);

// The text of --help: the usage's heading, then one line an option with the descriptions lined up in
// one column, as a terminal shows them (a Japanese character takes two columns).
std::string UsageText(const StringTable& texts);

}  // namespace kalvo
