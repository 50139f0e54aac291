/*
 * Builds a bash script as one string, setting word lists drawn from the option table into fixed
 * shell text. Words filters and joins the option words, and Pattern turns them into case labels,
 * one for each kind of value handled. In the script the previous word is tested first, so an
 * option's value is completed before the current word is considered as a folder or an option.
 */
#include "mkoptiondocs/completion_script.h"

#include <optional>

namespace kalvo::docs {

namespace {

// The option words, twins included, whose value is of `kind` (any kind when none is given), joined
// by `separator`.
std::string Words(std::span<const OptionEntry> options, const char* separator,
                  std::optional<OptionValue> kind = std::nullopt) {
    std::string words;
    for (const OptionEntry& option : options) {
        // The entry "/" is left out, since the script completes a word starting with "/" as a
        // folder.
        if ((kind && option.value != *kind) || std::string(option.word) == "/") continue;
        for (const char* word : {option.twin, option.word})
            if (word != nullptr) words += (words.empty() ? "" : separator) + std::string(word);
    }
    return words;
}

// The words of options whose value is of `kind` as a bash case pattern.
std::string Pattern(std::span<const OptionEntry> options, OptionValue kind) {
    const std::string pattern = Words(options, "|", kind);
    // A case branch without a pattern is a bash syntax error, so an empty list becomes '', which
    // matches only an empty word.
    return pattern.empty() ? "''" : pattern;
}

}  // namespace

std::string CompletionScript(std::span<const OptionEntry> options) {
    // The script lower-cases the typed words before comparing them, so the table's words must be
    // lower case to match.
    return "# bash completion for kalvo and kalvo-cli, made from their option table.\n"
           "_kalvo() {\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]} prev=\n"
           "    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
           "    COMPREPLY=()\n"
           "    # Options are read without regard to case.\n"
           "    case ${prev,,} in\n"
           "        " + Pattern(options, OptionValue::OnOff) + ")\n"
           "            mapfile -t COMPREPLY < <(compgen -W 'on off' -- \"${cur,,}\")\n"
           "            return ;;\n"
           "        " + Pattern(options, OptionValue::Folder) + ")\n"
           "            compopt -o filenames 2> /dev/null\n"
           "            mapfile -t COMPREPLY < <(compgen -d -- \"$cur\")\n"
           "            return ;;\n"
           "        " + Pattern(options, OptionValue::Other) + ")\n"
           "            return ;;\n"
           "    esac\n"
           "    if [[ $cur == /* ]]; then\n"
           "        compopt -o filenames 2> /dev/null\n"
           "        mapfile -t COMPREPLY < <(compgen -d -- \"$cur\")\n"
           "        return\n"
           "    fi\n"
           "    mapfile -t COMPREPLY < <(compgen -W '" + Words(options, " ") + "' -- \"${cur,,}\")\n"
           "}\n"
           "complete -F _kalvo kalvo kalvo-cli\n";
}

}  // namespace kalvo::docs
