#pragma once

#include <string>

#include "platform/string_list.h"

namespace kalvo {

// The extension list used for matching, from the `m_extensions` setting: spaces removed from every
// item, items that are then empty or hold "?" or "*" dropped, the others trimmed and upper-cased.
// ["JPG"] when nothing is left. So ["jpg", " mov ", ""] gives ["JPG", "MOV"] and ["*.jpg"] gives
// ["JPG"].
StringList NormalizeExtensionList(const StringList& extensions);

// True when the extension of `name` (the text after its last ".") is an item of the normalised
// `extensions`, without regard to case. A name without "." never matches.
bool MatchesExtensionList(const std::string& name, const StringList& extensions);

}  // namespace kalvo
