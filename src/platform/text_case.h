#pragma once

#include <string>

namespace kalvo {

enum class LetterCase { Upper, Lower };

// `text` with its single-byte letters A-Z / a-z in `letterCase`. A double-byte character keeps both
// of its bytes, since its trail byte may look like a letter.
std::string WithLetterCase(std::string text, LetterCase letterCase);

}  // namespace kalvo
