/*
 * Builds a bash completion script as one string, with the option table supplying the case patterns
 * and the word list. The script looks at the previous word first, then at a leading slash in the
 * current one, and offers option words only when neither decides.
 */
#include "mkoptiondocs/completion_script.h"

namespace kalvo::docs {

namespace {

// The option words whose value is of `kind`, joined by "|" as a bash case pattern.
std::string Pattern(std::span<const OptionEntry> options, OptionValue kind) {
    std::string pattern;
    for (const OptionEntry& option : options) {
        // The bare "/" is no word to complete; the script's own test for a leading slash covers
        // it.
        if (option.value != kind || std::string(option.word) == "/") continue;
        pattern += (pattern.empty() ? "" : "|") + std::string(option.word);
    }
    // A case arm needs a pattern, so a kind without options gets a quoted empty one to keep the
    // script valid bash.
    return pattern.empty() ? "''" : pattern;
}

// Joined by blanks, as compgen -W splits its list; the script puts the list in single quotes, so
// no word may contain one.
std::string Words(std::span<const OptionEntry> options) {
    std::string words;
    for (const OptionEntry& option : options) {
        if (std::string(option.word) == "/") continue;
        words += (words.empty() ? "" : " ") + std::string(option.word);
    }
    return words;
}

}  // namespace

std::string CompletionScript(std::span<const OptionEntry> options) {
    // Typed words are lowercased before matching, so the table's words must be lower case; folder
    // names are matched as typed. The arm for other values returns with COMPREPLY still empty,
    // which is how nothing gets offered.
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
           "    mapfile -t COMPREPLY < <(compgen -W '" + Words(options) + "' -- \"${cur,,}\")\n"
           "}\n"
           "complete -F _kalvo kalvo kalvo-cli\n";
}

}  // namespace kalvo::docs
