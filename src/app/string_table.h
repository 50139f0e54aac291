#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/builtin_strings.h"
#include "engine/model/text_source.h"

namespace kalvo {

// The user interface's texts 101..148 and our own 201..252, loaded once at start-up from the current resource source
// (ResourceSource) and then only read, so every thread may use it once start-up is over.
class StringTable : public TextSource {
public:
    // Starts with the program's own texts.
    StringTable();

    // Every number the table holds, in order.
    static std::vector<int> Ids();

    // Text `id`; an empty text for a number the source lacked or that the table does not hold.
    const std::string& Text(int id) const;
    void SetText(int id, std::string text);

    // Text `id` with its placeholders filled safely (FormatText).
    std::string Format(int id, const std::vector<TextArg>& args) const override;

private:
    std::map<int, std::string> m_texts;
};

}  // namespace kalvo
