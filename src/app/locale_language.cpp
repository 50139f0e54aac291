/*
 * Picks the message language from four environment variables. LocaleVariablesOfProcess reads them,
 * and LanguageOfLocale judges the first that yields a value.
 */
#include "app/locale_language.h"

#include <string_view>

#include "platform/system_info.h"

namespace kalvo {

namespace {

// LANGUAGE is a list of preferences; the first one given is the language wanted most.
std::string_view FirstPreference(std::string_view list) {
    while (list.starts_with(':')) list.remove_prefix(1);
    // Without a further colon the whole rest is taken: "::ja:en" gives "ja", ":" gives nothing.
    return list.substr(0, list.find(':'));
}

bool NamesJapanese(std::string_view locale) {
    if (!locale.starts_with("ja")) return false;
    // The size test comes first because a two-letter name has no third character to look at.
    return locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@';
}

}  // namespace

LocaleLanguage LanguageOfLocale(const LocaleVariables& variables) {
    for (std::string_view value :
         {FirstPreference(variables.language), std::string_view(variables.lcAll),
          std::string_view(variables.lcMessages), std::string_view(variables.lang)}) {
        if (value.empty()) continue;
        // The first value settles it: LANGUAGE "en:ja" gives Other even when LANG is "ja_JP".
        return NamesJapanese(value) ? LocaleLanguage::Japanese : LocaleLanguage::Other;
    }
    return LocaleLanguage::Other;
}

LocaleVariables LocaleVariablesOfProcess() {
    return LocaleVariables{EnvironmentValue("LANGUAGE"), EnvironmentValue("LC_ALL"),
                           EnvironmentValue("LC_MESSAGES"), EnvironmentValue("LANG")};
}

}  // namespace kalvo
