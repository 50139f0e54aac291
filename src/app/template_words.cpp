/*
 * Translates control kinds, control styles and dialog styles to words and back. Each enum has one
 * table of value and word pairs, searched from the front by WordOf in one direction and by ValueOf
 * in the other. The lists of all styles are derived from the same tables, so a new entry reaches
 * the lookups and the lists together.
 */
#include "app/template_words.h"

#include <array>
#include <utility>

namespace kalvo {

namespace {

// One entry of a table, not the table itself: the enum value first, its word second.
template <typename Enum>
using WordTable = std::pair<Enum, std::string_view>;

constexpr WordTable<ControlKind> kKinds[] = {
    {ControlKind::PushButton, "button"},     {ControlKind::CheckBox, "checkbox"},
    {ControlKind::RadioButton, "radio"},     {ControlKind::Edit, "edit"},
    {ControlKind::Static, "static"},         {ControlKind::GroupBox, "groupbox"},
    {ControlKind::DropDownList, "dropdown"}, {ControlKind::ListView, "listview"},
    {ControlKind::ProgressBar, "progress"},  {ControlKind::Slider, "slider"},
    {ControlKind::UpDown, "updown"},         {ControlKind::Icon, "icon"},
    {ControlKind::Bitmap, "bitmap"},
};

// A value or word entered twice would be found only at its first place, so both must stay unique
// for a style to survive the way out and back. The order here is also the order AllControlStyles
// returns.
constexpr WordTable<ControlStyle> kControlStyles[] = {
    {ControlStyle::DefaultButton, "default"},   {ControlStyle::CaptionTop, "top"},
    {ControlStyle::MultiLine, "multiline"},     {ControlStyle::ReadOnly, "readonly"},
    {ControlStyle::NumberOnly, "number"},       {ControlStyle::GroupStart, "group"},
    {ControlStyle::Hidden, "hidden"},           {ControlStyle::Disabled, "disabled"},
    {ControlStyle::RightAligned, "right"},      {ControlStyle::BlackFrame, "blackframe"},
    {ControlStyle::GrayFrame, "grayframe"},     {ControlStyle::NotifyClicks, "notify"},
    {ControlStyle::Border, "border"},           {ControlStyle::NoBorder, "noborder"},
    {ControlStyle::VerticalScroll, "vscroll"},  {ControlStyle::SunkenEdge, "sunken"},
    {ControlStyle::ReportView, "report"},       {ControlStyle::NoSortHeader, "nosortheader"},
    {ControlStyle::NoTicks, "noticks"},         {ControlStyle::AutoBuddy, "autobuddy"},
    {ControlStyle::BuddyInt, "buddyint"},       {ControlStyle::ArrowKeys, "arrowkeys"},
    {ControlStyle::NoThousands, "nothousands"}, {ControlStyle::AttachRight, "attachright"},
};

constexpr WordTable<DialogStyle> kDialogStyles[] = {
    {DialogStyle::SystemMenu, "sysmenu"},      {DialogStyle::MinimizeBox, "minimizebox"},
    {DialogStyle::ModalFrame, "modalframe"},   {DialogStyle::ToolWindow, "toolwindow"},
    {DialogStyle::Centered, "center"},         {DialogStyle::Foreground, "foreground"},
    {DialogStyle::AcceptFiles, "acceptfiles"}, {DialogStyle::AppWindow, "appwindow"},
};

// The array is taken by reference so that N is deduced from the table and the loop covers exactly
// its entries. A value without an entry gives an empty view; the other views point at string
// literals and never expire.
template <typename Enum, size_t N>
std::string_view WordOf(const WordTable<Enum> (&table)[N], Enum value) {
    for (const auto& [entry, word] : table) {
        if (entry == value) return word;
    }
    return {};
}

// Compares whole words, case included: "edit" is found in kKinds, "Edit" is not and gives nullopt.
template <typename Enum, size_t N>
std::optional<Enum> ValueOf(const WordTable<Enum> (&table)[N], std::string_view word) {
    for (const auto& [entry, entryWord] : table) {
        if (entryWord == word) return entry;
    }
    return std::nullopt;
}

// Copies the first half of each pair, keeping the table's order and length, so there is no second
// list to maintain by hand.
template <typename Enum, size_t N>
constexpr std::array<Enum, N> ValuesOf(const WordTable<Enum> (&table)[N]) {
    std::array<Enum, N> values{};
    for (size_t i = 0; i < N; ++i) values[i] = table[i].first;
    return values;
}

// Computed at compile time and kept for the whole run, which keeps the spans handed out by
// AllControlStyles and AllDialogStyles valid.
constexpr auto kAllControlStyles = ValuesOf(kControlStyles);
constexpr auto kAllDialogStyles = ValuesOf(kDialogStyles);

}  // namespace

std::string_view KindWord(ControlKind kind) {
    return WordOf(kKinds, kind);
}

std::optional<ControlKind> KindFromWord(std::string_view word) {
    return ValueOf(kKinds, word);
}

std::string_view StyleWord(ControlStyle style) {
    return WordOf(kControlStyles, style);
}

std::optional<ControlStyle> ControlStyleFromWord(std::string_view word) {
    return ValueOf(kControlStyles, word);
}

std::string_view StyleWord(DialogStyle style) {
    return WordOf(kDialogStyles, style);
}

std::optional<DialogStyle> DialogStyleFromWord(std::string_view word) {
    return ValueOf(kDialogStyles, word);
}

std::span<const ControlStyle> AllControlStyles() {
    return kAllControlStyles;
}

std::span<const DialogStyle> AllDialogStyles() {
    return kAllDialogStyles;
}

}  // namespace kalvo
