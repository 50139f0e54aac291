#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kalvo {

// The pieces of a language module's lines that every section shares.

// Undoes the escapes of a module text ("\n", "\r", "\t", "\\"); false on any other escape or a
// backslash at the end.
bool UnescapeModuleText(std::string_view text, std::string& out);
// The module form of `text`: the inverse of UnescapeModuleText.
std::string EscapeModuleText(std::string_view text);

// A resource or control number: 1..65535, digits only.
bool ParseModuleNumber(std::string_view digits, int& number);
// A decimal integer in `low`..`high`, with an optional leading "-".
bool ParseModuleInteger(std::string_view text, int low, int high, int& number);

// The tab-separated fields of `line`; the last of at most `maxFields` fields takes the rest of the
// line, tabs included.
std::vector<std::string_view> SplitModuleFields(std::string_view line, size_t maxFields);

}  // namespace kalvo
