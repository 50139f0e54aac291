#pragma once

#include <string>

namespace kalvo {

// The languages the program tells apart in a locale: its own (Japanese) and every other, which the
// shipped English module serves.
enum class LocaleLanguage {
    Japanese,
    Other,
};

// The values of the locale variables that name the language of messages, in the order they decide.
struct LocaleVariables {
    std::string language;    // LANGUAGE: a list separated by ":", its first entry counts
    std::string lcAll;       // LC_ALL
    std::string lcMessages;  // LC_MESSAGES
    std::string lang;        // LANG
};

// The language of the first variable that is set and not empty: Japanese for "ja" alone or followed
// by "_", "." or "@" (ja_JP.UTF-8, ja@cjknarrow); anything else, "C" and "POSIX" too, is another
// language. With none of them set the locale is "C", which is not Japanese either.
LocaleLanguage LanguageOfLocale(const LocaleVariables& variables);

// The variables as this process has them.
LocaleVariables LocaleVariablesOfProcess();

}  // namespace kalvo
