#pragma once

#include <string>

namespace kalvo::docs {

// Parts of the manual pages made from the tables the programs work from, as roff paragraphs.

// One tagged paragraph a code of the name and folder patterns (NameCodes), each with what the code
// prints for a sample picture, then one for the import-time prefix.
std::string NameCodeParagraphs();

// The defaults a fresh Kalvo.ini gives: the patterns, the folders, the extension list, the collision
// rule and the other settings an import most depends on.
std::string DefaultParagraphs();

}  // namespace kalvo::docs
