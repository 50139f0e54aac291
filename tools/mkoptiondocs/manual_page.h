#pragma once

#include <string>
#include <vector>

#include "app/option_table.h"

namespace kalvo::docs {

// The manual page of `manualTemplate` (roff) with its marks filled: "@VERSION@" and "@DATE@" by the
// values, and a line "@OPTIONS@" by one tagged paragraph an option, in the order of `options`.
std::string ManualPage(const std::string& manualTemplate, const std::vector<OptionLine>& options,
                       const std::string& version, const std::string& date);

}  // namespace kalvo::docs
