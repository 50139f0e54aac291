#pragma once

#include <array>

#include "app/dialog_template.h"

namespace kalvo {

// The numbers of the program's dialog templates: about, main window, options, confirmation, window
// size, naming help.
constexpr std::array<int, 6> kDialogNumbers = {100, 102, 103, 104, 153, 154};

// The program's own (Japanese) template `number`, or null for a number it has no template for.
const DialogTemplate* BuiltInDialog(int number);

}  // namespace kalvo
