#pragma once

namespace kalvo {

// Gives the C library the user's locale from the environment (LANG, LC_ALL, LC_*): its own messages,
// the system's reasons for a failure among them ("許可がありません"), and its character widths follow
// the user. Two parts stay as the program needs them:
// - numbers keep the "C" form, so that the settings file and the texts print and read "3.5" under
//   every locale, never "3,5";
// - characters are read as UTF-8 when the user's code set is another (the "C" locale, or a locale
//   that is not installed): every text and name the program handles is UTF-8.
// Called first thing by both programs, and again by the window once Qt has set up its own.
void UseUserLocale();

}  // namespace kalvo
