#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/builtin_strings.h"
#include "engine/text_source.h"

namespace kalvo {

// The user interface's texts 101..148, loaded once at start-up from the current resource source
// (ResourceSource) and then only read, so every thread may use it once start-up is over.
class StringTable : public TextSource {
public:
    // Starts with the program's own texts.
    StringTable();

    // Text `id`; an empty text for a number the source lacked or outside 101..148.
    const std::string& Text(int id) const;
    void SetText(int id, std::string text);

    // Text `id` with its placeholders filled safely (FormatText).
    std::string Format(int id, const std::vector<TextArg>& args) const override;

private:
    std::array<std::string, kLastTextId - kFirstTextId + 1> m_texts;
};

}  // namespace kalvo
