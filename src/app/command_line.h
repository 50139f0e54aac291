#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/model/import_settings.h"
#include "engine/model/text_source.h"

namespace kalvo {

// Why ApplyCommandLine stopped.
enum class CommandLineError {
    None,
    IllegalOption,   // an option whose value is missing or not one it takes
    UnknownOption,   // a word that is no option
    IllegalWorkers,  // KALVO_WORKERS holds something other than a number from 1 to 64
    IllegalTimeShift,        // a clock shift (-timeshift, m_time_shift) not of the form [+|-][D:]HH:MM:SS
    IllegalCameraTimeShift,  // a camera's own shift in [TimeShift] not of that form
    UnknownTimeZone,         // a zone (-timezone, m_time_zone) that is neither a known zone nor "camera"
};

// What ApplyCommandLine did. The front end shows `errorMessage` in its standard message box (title
// "Kalvo", OK) when `accepted` is false, shows the settings when it is true, and starts a run at the
// end of its start-up when `autoexec` is set.
struct CommandLineResult {
    bool accepted = true;   // false after the first bad word; the options before it stay applied
    bool autoexec = false;  // "-autoexec" was given and the whole line was accepted
    CommandLineError error = CommandLineError::None;
    std::string word;   // the refused word, lower-cased; with IllegalWorkers the variable's name
    std::string value;  // with IllegalOption, the word after it, lower-cased (empty when there is none);
                        // with IllegalWorkers, the variable's value as it is
    std::string errorMessage;  // CommandLineErrorText of the three above
    // The local paths of the file URIs given (as the desktop opens a medium with the program), in
    // their order: the front end runs on them as on paths dropped on the window.
    std::vector<std::string> openPaths;
    std::optional<bool> notify;  // "-notify" with "on" or "off"; unset without it
    bool watch = false;          // "--watch": import every card as it comes, until stopped
};

// The message of a refused command line in the language of `texts` (texts 206 to 208); the program's
// own are "Illegal Option Error:\n<word>\n<value>\n", "Unknown option : <word>" and
// "Illegal Environment Error:\n<word>=<value>\n(a number from 1 to 64)\n". A front end that must
// make the typed words safe to show passes them changed.
std::string CommandLineErrorText(const TextSource& texts, CommandLineError error, const std::string& word,
                                 const std::string& value);
// The same with the program's own texts.
std::string CommandLineErrorText(CommandLineError error, const std::string& word, const std::string& value);

// Applies the options in `words` (the arguments after the program's name, as the system hands them
// over, so a value with blanks arrives whole) to `settings`, in memory only. Option words and the
// values "on" and "off" are matched in lower case; other values keep their case and their blanks. The
// folder and extension lists ("-indir", "-accept") take the text form of Kalvo.ini's lists
// (ParseCommaList): items split at ",", an item in double quotes may hold one. A word that starts
// with "/" is an input folder list taken the same way, its case kept, since paths are case-sensitive
// here. Stops at the first error.
CommandLineResult ApplyCommandLine(const std::vector<std::string>& words, ImportSettings& settings);

// Checks `workers`, the value of KALVO_WORKERS, as a start takes it along with its command line: unset
// (empty) or a number from 1 to 64 is accepted, anything else refused as IllegalWorkers, since a run
// that silently used another number of threads would not be the one asked for.
CommandLineResult CheckWorkersVariable(const std::string& workers);

// Checks the clock settings of `settings` (m_time_shift, m_camera_time_shifts, m_time_zone), whether
// Kalvo.ini or the command line gave them: a run must not quietly name files by other times than asked.
// `value` of a refusal is the setting's text ("MAKER MODEL=SHIFT" for a camera's).
CommandLineResult CheckClockSettings(const ImportSettings& settings);

// The option words ApplyCommandLine knows, in lower case.
std::vector<std::string> CommandLineOptionWords();

}  // namespace kalvo
