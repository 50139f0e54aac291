#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "app/control_template.h"
#include "app/dialog_template.h"

namespace kalvo {

// The words that name control kinds and styles in a language module's dialog sections; one table
// serves the reader and the writer, so what is written reads back.
std::string_view KindWord(ControlKind kind);
std::optional<ControlKind> KindFromWord(std::string_view word);

std::string_view StyleWord(ControlStyle style);
std::optional<ControlStyle> ControlStyleFromWord(std::string_view word);

std::string_view StyleWord(DialogStyle style);
std::optional<DialogStyle> DialogStyleFromWord(std::string_view word);

// Every value of each enum, in declaration order, for walking a FlagSet.
std::span<const ControlStyle> AllControlStyles();
std::span<const DialogStyle> AllDialogStyles();

}  // namespace kalvo
