#pragma once

#include <string>

namespace kalvo {

// `text` as a terminal may show it: control characters (a line break or an escape sequence in a file
// name) become visible escapes ("\n", "\t", "\x1b"), and the backslash becomes "\\", so a name can
// neither break the lines nor steer the terminal. Other bytes, UTF-8 text included, stay as they are.
std::string EscapeForTerminal(const std::string& text);

}  // namespace kalvo
