#pragma once

#include <string>

namespace kalvo {

// The extension list used for matching, from the `m_extensions` setting: spaces removed, items that
// are empty or hold "?" or "*" dropped, the others trimmed, joined by "," and upper-cased. "JPG"
// when nothing is left. So "jpg, mov ," gives "JPG,MOV" and "*.jpg" gives "JPG".
std::string NormalizeExtensionList(const std::string& extensions);

// True when the extension of `name` (the text after its last ".") is an item of the normalised
// `extensions`, without regard to case. A name without "." never matches.
bool MatchesExtensionList(const std::string& name, const std::string& extensions);

}  // namespace kalvo
