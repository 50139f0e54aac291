#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/dialog_template.h"

namespace kalvo {

// Reads the lines of one "[dialog N]" section of a language module into a template (the format is
// described with ResourceModule).
class DialogTemplateReader {
public:
    explicit DialogTemplateReader(int number) { m_template.number = number; }

    // Takes one line of the section (never blank, never a comment). On a format error returns false
    // with `fault` saying what is wrong with the line.
    bool ReadLine(std::string_view line, std::string& fault);
    // The template once the section has ended; false with `fault` when a line it needs is missing.
    bool Finish(DialogTemplate& out, std::string& fault);

private:
    bool ReadCaption(const std::vector<std::string_view>& fields, std::string& fault);
    bool ReadSize(const std::vector<std::string_view>& fields, std::string& fault);
    bool ReadFont(const std::vector<std::string_view>& fields, std::string& fault);
    bool ReadStyle(const std::vector<std::string_view>& fields, std::string& fault);
    bool ReadControl(const std::vector<std::string_view>& fields, std::string& fault);
    bool ReadItem(const std::vector<std::string_view>& fields, std::string& fault);
    bool ReadControlStyles(std::string_view words, ControlTemplate& control, std::string& fault);
    bool ReadValuedStyle(std::string_view word, ControlTemplate& control, std::string& fault);

    DialogTemplate m_template;
    bool m_hasCaption = false;
    bool m_hasSize = false;
    bool m_hasFont = false;
    bool m_hasStyle = false;
};

}  // namespace kalvo
