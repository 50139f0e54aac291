#pragma once

#include <string>

namespace kalvo {

// The columns `text` takes on a terminal, character by character as the C library's locale decodes
// and measures them (wcwidth): a wide character such as a Japanese one takes two, a combining mark
// none. A byte that starts no character of the locale's code set, and a character the library knows
// no width of, takes one, as a terminal shows it with a replacement glyph.
int DisplayColumns(const std::string& text);

// The longest start of `text` that takes at most `columns` columns, cut between two characters;
// the marks that combine with its last character stay with it.
std::string CutToColumns(const std::string& text, int columns);

// `text` followed by the spaces that make it take `columns` columns; a longer text is kept whole.
std::string PadToColumns(const std::string& text, int columns);

}  // namespace kalvo
