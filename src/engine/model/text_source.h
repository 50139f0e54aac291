#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace kalvo {

// A value for one placeholder of a string-table text: %d takes a number, %lf a double, %s a text.
using TextArg = std::variant<int64_t, double, std::string>;

// The string table as the engine sees it. The front end provides it (the window and the terminal
// from the loaded table and language module, tests with a recorder), so the engine never reaches
// into the application layer that owns the table.
class TextSource {
public:
    virtual ~TextSource() = default;

    // Text `id` (101..148) with its placeholders filled from `args`, in order. A number the table
    // lacks gives an empty text. The table may come from a language module, so a placeholder whose
    // argument is missing or of another kind must not crash the formatter.
    virtual std::string Format(int id, const std::vector<TextArg>& args) const = 0;
};

}  // namespace kalvo
