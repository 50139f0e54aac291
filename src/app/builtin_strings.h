#pragma once

namespace kalvo {

// The numbers of the string table's texts.
constexpr int kFirstTextId = 101;
constexpr int kLastTextId = 148;

// The program's own (Japanese) text `id`, UTF-8; an empty text for a number outside the table.
const char* BuiltInText(int id);

}  // namespace kalvo
