#pragma once

#include <span>
#include <string>

#include "app/option_table.h"

namespace kalvo::docs {

// A bash completion for kalvo and kalvo-cli: the option words, "on" and "off" after an option that
// takes them, folders after an option that takes a folder and for a word starting with "/", nothing
// offered for other values. It stands alone, without the helpers of the bash-completion package.
std::string CompletionScript(std::span<const OptionEntry> options);

}  // namespace kalvo::docs
