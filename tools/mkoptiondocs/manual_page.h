#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/option_table.h"
#include "app/string_table.h"

namespace kalvo::docs {

// The manual page of `manualTemplate` (roff) with its marks filled: "@VERSION@" and "@DATE@" by the
// values, and each line that is a mark of `blocks` (such as "@OPTIONS@") by the mark's text.
std::string ManualPage(const std::string& manualTemplate, const std::map<std::string, std::string>& blocks,
                       const std::string& version, const std::string& date);

// One tagged paragraph an option, in the order of `options`.
std::string OptionParagraphs(const std::vector<OptionLine>& options);

// A program's manual page as the build writes it: the sections both programs share, `shared`, at
// "@SHARED@"; the options with the descriptions of `texts` at "@OPTIONS@"; the codes of the name
// patterns at "@NAMECODES@" and the defaults at "@DEFAULTS@", in either.
std::string ProgramManualPage(const std::string& manualTemplate, const std::string& shared,
                              const StringTable& texts, const std::string& version, const std::string& date);

}  // namespace kalvo::docs
