/*
 * Changes ASCII letters by their offset in the alphabet, leaving both bytes of any character that
 * IsLeadByte recognises untouched.
 */
#include "platform/text_case.h"

#include "platform/system_info.h"

namespace kalvo {

std::string WithLetterCase(std::string text, LetterCase letterCase) {
    const char from = letterCase == LetterCase::Upper ? 'a' : 'A';
    const char to = letterCase == LetterCase::Upper ? 'A' : 'a';
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsLeadByte(c)) {
            ++i;
            continue;
        }
        // For Upper, 'c' is 99 - 97 + 65 = 67, which is 'C'.
        if (c >= static_cast<unsigned char>(from) && c <= static_cast<unsigned char>(from + 25))
            text[i] = static_cast<char>(c - from + to);
    }
    return text;
}

}  // namespace kalvo
