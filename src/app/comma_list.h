#pragma once

#include <string>

#include "platform/string_list.h"

namespace kalvo {

// The text form of a list setting (input folders, extensions): how Kalvo.ini stores it, how the
// window's fields show it and how the command line takes it. The items are joined by ",". An item
// that holds a "," is written in double quotes, a double quote inside it doubled, so that the
// folder "/media/Trip, Paris/" stays one item: "/media/a/,\"/media/Trip, Paris/\"". Blanks around a
// quoted item are passed over.
//
// A text without a quoted item reads as a plain split at every ",": empty items kept, nothing
// trimmed, the empty text no item. So every value that was ever stored reads as before, unless an
// item of it begins (after blanks) with a double quote and ends with one; such an item is written
// quoted too, and so is a list of one empty item (""), so that every list reads back unchanged.
StringList ParseCommaList(const std::string& text);
std::string FormatCommaList(const StringList& items);

}  // namespace kalvo
