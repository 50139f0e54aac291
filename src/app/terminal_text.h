#pragma once

#include <string>

#include "engine/model/run_questions.h"

namespace kalvo {

// Texts from outside the program (file and folder names, words of the command line) shown on a
// terminal: control bytes (below 0x20, and 0x7F) become visible escapes ("\n", "\t", "\r", else "\x1b"
// and the like), and so do the two bytes of a C1 control character (U+0080 to U+009F: "\xc2\x9b"), so
// that a name cannot move the cursor, clear the screen or fake a line of output; a backslash becomes
// "\\" so that an escape cannot be faked either. Every other byte, UTF-8 multibyte text such as
// Japanese included, is kept.
std::string EscapeForTerminal(const std::string& text);

// The body of a message box as the terminal prints it, before the line end of its own: the line end
// that closes the text's last line is dropped, and any before it stay as empty lines of the message.
std::string MessageBoxBody(const std::string& text);

class TextSource;

// A message box as a terminal line (MessageLine), its body as MessageBoxBody gives it.
std::string MessageForTerminal(const TextSource& texts, MessageIcon icon, const std::string& text);

}  // namespace kalvo
