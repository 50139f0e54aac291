#include "app/locale_language.h"

#include <gtest/gtest.h>

namespace kalvo {
namespace {

constexpr LocaleLanguage kJa = LocaleLanguage::Japanese;
constexpr LocaleLanguage kOther = LocaleLanguage::Other;

TEST(LocaleLanguageTest, TheFirstVariableSetDecides) {
    struct Case {
        LocaleVariables variables;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        LocaleLanguage expected;
    };
    const Case cases[] = {
        // Each variable alone.
        {{"ja", "", "", ""}, kJa},
        {{"", "ja_JP.UTF-8", "", ""}, kJa},
        {{"", "", "ja_JP.UTF-8", ""}, kJa},
        {{"", "", "", "ja_JP.UTF-8"}, kJa},
        {{"", "", "", "de_DE.UTF-8"}, kOther},
        // Their order: an earlier one wins whichever way.
        {{"en", "ja_JP.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8"}, kOther},
        {{"ja", "en_US.UTF-8", "en_US.UTF-8", "en_US.UTF-8"}, kJa},
        {{"", "en_GB.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8"}, kOther},
        {{"", "ja_JP.UTF-8", "en_GB.UTF-8", "en_GB.UTF-8"}, kJa},
        {{"", "", "fr_FR.UTF-8", "ja_JP.UTF-8"}, kOther},
        {{"", "", "ja_JP.eucJP", "C"}, kJa},
        {{"", "C", "", "ja_JP.UTF-8"}, kOther},  // LC_ALL=C overrides the language too
        // LANGUAGE is a list: its first preference counts.
        {{"ja:en", "", "", ""}, kJa},
        {{"en:ja", "", "", "ja_JP.UTF-8"}, kOther},
        {{":ja:en", "", "", ""}, kJa},
        // Forms of a Japanese locale, and names that only look like one.
        {{"", "", "", "ja"}, kJa},
        {{"", "", "", "ja_JP"}, kJa},
        {{"", "", "", "ja.UTF-8"}, kJa},
        {{"", "", "", "ja_JP@cjknarrow"}, kJa},
        {{"", "", "", "jam_JM"}, kOther},
        {{"", "", "", "JA_JP.UTF-8"}, kOther},
        {{"", "", "", "en_JP.UTF-8"}, kOther},
        // No language named at all is the C locale.
        {{"", "", "", "C.UTF-8"}, kOther},
        {{"", "", "", "POSIX"}, kOther},
        {{"", "", "", ""}, kOther},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("LANGUAGE=" + c.variables.language + " LC_ALL=" + c.variables.lcAll +
                     " LC_MESSAGES=" + c.variables.lcMessages + " LANG=" + c.variables.lang);
        EXPECT_EQ(LanguageOfLocale(c.variables), c.expected);
    }
}

}  // namespace
}  // namespace kalvo
