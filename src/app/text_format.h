#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/model/text_source.h"

namespace kalvo {

// The kind of value a printf-style conversion prints.
enum class PlaceholderKind {
    Integer,  // d i u o x X c
    Real,     // f F e E g G a A (with or without l)
    Text,     // s
};

// Fills the printf-style conversions of `format` from `args`, in order, without ever reading an
// argument that was not given: the texts may come from a translated module, so they cannot be
// trusted to match the arguments. A conversion whose argument is of another kind prints that
// argument as well as it can (a number for %s in decimal, a text for %d as a text); one without an
// argument, or one that is not a plain conversion (%n, %p, "*" widths, widths or precisions beyond
// 999), is copied as it stands; extra arguments are ignored. "%%" gives "%".
std::string FormatText(std::string_view format, const std::vector<TextArg>& args);

// The kinds of the conversions of `format` in order ("%%" and conversions FormatText copies as they
// stand are left out): what a text promises about the arguments it takes.
std::vector<PlaceholderKind> PlaceholderKinds(std::string_view format);

}  // namespace kalvo
