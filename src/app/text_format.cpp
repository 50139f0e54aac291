/*
 * Fills printf-style texts from a list of typed arguments. FormatText copies plain text, has
 * ParseConversion split each conversion into its parts, and passes these with the next argument to
 * PrintArgument. That picks a printer by kind, which rebuilds a format for snprintf with a length
 * modifier matching the C type it really passes. PlaceholderKinds walks a text with the same
 * parser, so both agree on what counts as a conversion.
 */
#include "app/text_format.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace kalvo {

namespace {

constexpr size_t kMaxNumberDigits = 3;  // widths and precisions up to 999

// One conversion of a format text, from its "%" to its conversion character.
struct Conversion {
    // Counts skipped length modifiers too, so "%ld" has length 3 although the "l" is kept in no
    // field.
    size_t length = 0;      // characters from "%" through the conversion character
    std::string flags;      // "-+ #0" characters as written
    std::string width;      // digits, may be empty
    std::string precision;  // "." and digits, may be empty
    char type = 0;
    PlaceholderKind kind = PlaceholderKind::Integer;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<PlaceholderKind> KindOf(char type) {
    switch (type) {
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X':
        case 'c':
            return PlaceholderKind::Integer;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            return PlaceholderKind::Real;
        case 's':
            return PlaceholderKind::Text;
        default:
            return std::nullopt;
    }
}

// Returns the position after the digits; with none at `at`, `digits` becomes empty and the
// position is unchanged.
size_t TakeDigits(std::string_view text, size_t at, std::string& digits) {
    size_t start = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    digits.assign(text.substr(start, at - start));
    return at;
}

// Parses the conversion that starts with the "%" at `text[0]`; nothing when it is not a plain one.
std::optional<Conversion> ParseConversion(std::string_view text) {
    // As an example, "%-5.2f" gives flags "-", width "5", precision ".2", type 'f' and length 6.
    Conversion c;
    size_t at = 1;
    while (at < text.size() && std::string_view("-+ #0").find(text[at]) != std::string_view::npos)
        c.flags += text[at++];
    at = TakeDigits(text, at, c.width);
    if (c.width.size() > kMaxNumberDigits) return std::nullopt;
    if (at < text.size() && text[at] == '.') {
        std::string digits;
        at = TakeDigits(text, at + 1, digits);
        if (digits.size() > kMaxNumberDigits) return std::nullopt;
        // The "." is kept even without digits, since C reads a lone "." as precision zero, which
        // differs from no precision.
        c.precision = "." + digits;
    }
    // Length modifiers do not change how a value is printed here: each kind has one C type below.
    while (at < text.size() && std::string_view("hlLqjzt").find(text[at]) != std::string_view::npos) ++at;
    // The text ended before a conversion character, as in "100%" or "%5".
    if (at >= text.size()) return std::nullopt;
    std::optional<PlaceholderKind> kind = KindOf(text[at]);
    if (!kind) return std::nullopt;
    c.type = text[at];
    c.kind = *kind;
    c.length = at + 1;
    return c;
}

// Measures with a first snprintf, then prints into a buffer of that size. The extra character is
// room for the terminating null, which the last resize drops again. `format` must hold exactly one
// conversion, and `Value` must be the C type it expects.
template <class Value>
std::string Print(const std::string& format, Value value) {
    int size = std::snprintf(nullptr, 0, format.c_str(), value);
    if (size < 0) return {};
    std::string out(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(out.data(), out.size(), format.c_str(), value);
    out.resize(static_cast<size_t>(size));
    return out;
}

long long ToInteger(double value) {
    if (std::isnan(value)) return 0;
    // Casting a double outside the range of long long is undefined, so such values are clamped
    // first. The maximum rounds up to 2^63 as a double, hence >=: 2^63 itself must not reach the
    // cast.
    if (value >= static_cast<double>(std::numeric_limits<long long>::max()))
        return std::numeric_limits<long long>::max();
    if (value <= static_cast<double>(std::numeric_limits<long long>::min()))
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(value);
}

std::string AsText(const TextArg& arg) {
    if (const auto* text = std::get_if<std::string>(&arg)) return *text;
    if (const auto* integer = std::get_if<int64_t>(&arg)) return std::to_string(*integer);
    return Print("%g", std::get<double>(arg));
}

// The flags of `c` that the C library defines for the conversion printed, so that no combination with
// undefined behaviour reaches it.
std::string FlagsFor(const Conversion& c, std::string_view allowed) {
    std::string kept;
    for (char flag : c.flags)
        if (allowed.find(flag) != std::string_view::npos) kept += flag;
    return kept;
}

// Only "-" is kept, so "%05s" pads with blanks. A precision cuts the text: "%.3s" prints "abc" for
// "abcdef".
std::string PrintText(const Conversion& c, const std::string& text) {
    return Print("%" + FlagsFor(c, "-") + c.width + c.precision + "s", text.c_str());
}

std::string PrintInteger(const Conversion& c, const TextArg& arg) {
    long long value = 0;
    if (const auto* integer = std::get_if<int64_t>(&arg)) value = *integer;
    if (const auto* real = std::get_if<double>(&arg)) value = ToInteger(*real);
    // Reduced to one byte before printing: 321 is 256 + 65 and prints "A". The precision is left
    // out, as C defines none for this conversion.
    if (c.type == 'c')
        return Print("%" + FlagsFor(c, "-") + c.width + "c",
                     static_cast<int>(static_cast<unsigned char>(value)));
    std::string_view allowed =
        std::string_view("oxX").find(c.type) != std::string_view::npos ? "-0#" : "-+ 0";
    // The value is a long long whatever the text said, so "ll" is put in here: "%5d" becomes
    // "%5lld" and prints 42 behind three blanks.
    return Print("%" + FlagsFor(c, allowed) + c.width + c.precision + "ll" + c.type, value);
}

std::string PrintReal(const Conversion& c, const TextArg& arg) {
    double value = 0;
    if (const auto* integer = std::get_if<int64_t>(&arg)) value = static_cast<double>(*integer);
    if (const auto* real = std::get_if<double>(&arg)) value = *real;
    // No flag is filtered, because C defines all five for the real conversions.
    return Print("%" + c.flags + c.width + c.precision + c.type, value);
}

// A text argument goes to PrintText whatever the conversion asks for, so the numeric printers only
// ever receive numbers.
std::string PrintArgument(const Conversion& c, const TextArg& arg) {
    bool text = std::holds_alternative<std::string>(arg);
    if (c.kind == PlaceholderKind::Text || text) return PrintText(c, AsText(arg));
    if (c.kind == PlaceholderKind::Integer) return PrintInteger(c, arg);
    return PrintReal(c, arg);
}

}  // namespace

std::string FormatText(std::string_view format, const std::vector<TextArg>& args) {
    std::string out;
    size_t next = 0;
    size_t at = 0;
    while (at < format.size()) {
        size_t percent = format.find('%', at);
        out.append(
            format.substr(at, percent == std::string_view::npos ? std::string_view::npos : percent - at));
        if (percent == std::string_view::npos) break;
        if (percent + 1 < format.size() && format[percent + 1] == '%') {
            out += '%';
            at = percent + 2;
            continue;
        }
        std::optional<Conversion> c = ParseConversion(format.substr(percent));
        // Only the "%" is copied, and scanning resumes right behind it, so the rest follows as
        // plain text and no argument is used up. With the single argument 3, "%d of %s" gives "3
        // of %s".
        if (!c || next >= args.size()) {
            out += '%';
            at = percent + 1;
            continue;
        }
        out += PrintArgument(*c, args[next++]);
        at = percent + c->length;
    }
    return out;
}

// Must step through the text as FormatText does, two characters past "%%" and one past a rejected
// "%", or the kinds would no longer line up with the arguments.
std::vector<PlaceholderKind> PlaceholderKinds(std::string_view format) {
    std::vector<PlaceholderKind> kinds;
    size_t at = 0;
    while ((at = format.find('%', at)) != std::string_view::npos) {
        if (at + 1 < format.size() && format[at + 1] == '%') {
            at += 2;
            continue;
        }
        std::optional<Conversion> c = ParseConversion(format.substr(at));
        if (!c) {
            ++at;
            continue;
        }
        kinds.push_back(c->kind);
        at += c->length;
    }
    return kinds;
}

}  // namespace kalvo
