#pragma once

#include <string>

#include "engine/import_settings.h"
#include "engine/string_list.h"

namespace kalvo {

// Why ApplyCommandLine stopped.
enum class CommandLineError {
    None,
    IllegalOption,  // an option whose value is missing or not one it takes
    UnknownOption,  // a word that is no option
};

// What ApplyCommandLine did. The front end shows `errorMessage` in its standard message box (title
// "Kalvo", OK) when `accepted` is false, shows the settings when it is true, and starts a run at the
// end of its start-up when `autoexec` is set.
struct CommandLineResult {
    bool accepted = true;   // false after the first bad word; the options before it stay applied
    bool autoexec = false;  // "-autoexec" was given and the whole line was accepted
    CommandLineError error = CommandLineError::None;
    std::string word;   // the refused word, lower-cased
    std::string value;  // with IllegalOption, the word after it, lower-cased (empty when there is none)
    std::string errorMessage;  // CommandLineErrorText of the three above
};

// The message of a refused command line: "Illegal Option Error:\n<word>\n<value>\n" or
// "Unknown option : <word>". A front end that must make the typed words safe to show passes them
// changed.
std::string CommandLineErrorText(CommandLineError error, const std::string& word, const std::string& value);

// Fills `words` with the words of `commandLine`: cut at single spaces, empty pieces dropped, a piece
// that starts with a double quote collects pieces up to one that ends with a double quote (the
// quotes removed, the pieces joined by one space), an unclosed quote drops what it collected, every
// word trimmed. Tabs do not separate; a quote inside a piece is an ordinary character.
void SplitCommandLine(const std::string& commandLine, StringList& words);

// Applies the options of `commandLine` (the text after the program's name) to `settings`, in memory
// only. Option words and the values "on" and "off" are matched in lower case; other values keep
// their case. A word that starts with "/" is an input folder list stored as typed, since paths are
// case-sensitive here. Stops at the first error.
CommandLineResult ApplyCommandLine(const std::string& commandLine, ImportSettings& settings);

// The command-line text of the arguments after the program's name, as SplitCommandLine reads it back:
// an argument that holds a space, or is empty, is put in double quotes.
std::string CommandLineFromArguments(int argc, const char* const* argv);

}  // namespace kalvo
