/*
 * Keeps the command-line options in one constant table and turns them into the text of the help.
 * The raw entries can be had as they are; for display each is joined with its text from the string
 * table, which is cut into a value name and a description. The usage text is then built from those
 * display lines, so both show the same wording. Nothing is cached: each call reads the texts again
 * and follows the language of the table it is given.
 */
#include "app/option_table.h"

#include <algorithm>

#include "app/builtin_strings.h"
#include "app/string_table.h"
#include "platform/text_columns.h"

namespace kalvo {

namespace {

// The order here is the order of the usage lines. An entry without a fourth field has a null twin,
// which OptionLines tests for.
constexpr OptionEntry kOptionTable[] = {
    {"-autodetect", OptionValue::OnOff, 209},
    {"-indir", OptionValue::Folder, 210},
    {"/", OptionValue::Folder, 211},
    {"-camera", OptionValue::Other, kCameraOptionText},
    {"-outdir", OptionValue::Folder, 212},
    {"-outfile", OptionValue::Other, 213},
    {"-thumbnailoutdir", OptionValue::Folder, 214},
    {"-thumbnailoutfile", OptionValue::Other, 215},
    {"-backupdir", OptionValue::Folder, kBackupOptionText},
    {"-thumbnailwidth", OptionValue::Other, 216},
    {"-makethumbnails", OptionValue::OnOff, 217},
    {"-rotatebyexif", OptionValue::OnOff, 218},
    {"-deleteorg", OptionValue::OnOff, 219},
    {"-confirm", OptionValue::OnOff, 220},
    {"-smartcopy", OptionValue::OnOff, 221},
    {"-addsn", OptionValue::OnOff, 222},
    {"-mediainfo", OptionValue::OnOff, 232},
    {"-verify", OptionValue::OnOff, kVerifyOptionText},
    {"-skipimported", OptionValue::OnOff, kSkipImportedOptionText},
    {"-companions", OptionValue::OnOff, kCompanionsOptionText},
    {"-ow_addsn", OptionValue::None, 223},
    {"-ow_nocopy", OptionValue::None, 224},
    {"-ow_sndigits", OptionValue::Other, 225},
    {"-ow_snchar", OptionValue::Other, 226},
    {"-accept", OptionValue::Other, 227},
    {"-autoquit", OptionValue::OnOff, 228},
    {"-timeshift", OptionValue::Other, kTimeShiftOptionText},
    {"-timezone", OptionValue::Other, kTimeZoneOptionText},
    {"-timeshift-for", OptionValue::Other, kTimeShiftForOptionText},
    {"--clock-offset", OptionValue::Other, kClockOffsetOptionText},
    {"-autoexec", OptionValue::None, 229},
    {"-notify", OptionValue::OnOff, kNotifyOptionText},
    {"--watch", OptionValue::None, kWatchOptionText},
    {"--help", OptionValue::None, 230, "-h"},
    {"--version", OptionValue::None, 231},
    {"--imported", OptionValue::None, kImportedOptionText},
    {"--forget-imported", OptionValue::Other, kForgetImportedOptionText},
};
// Every option has its line of the usage in the string table.
static_assert(std::ranges::all_of(kOptionTable, [](const OptionEntry& entry) { return IsTextId(entry.textId); }));

// The descriptions start in this column of the usage, and at least one blank after the option.
constexpr size_t kDescriptionColumn = 28;
// Counts towards kDescriptionColumn, since UsageText adds it to the width before padding.
constexpr size_t kIndent = 2;

}  // namespace

// The span views a constant of static storage, so callers may keep it.
std::span<const OptionEntry> OptionTable() {
    return kOptionTable;
}

std::vector<OptionLine> OptionLines(const StringTable& texts) {
    std::vector<OptionLine> lines;
    for (const OptionEntry& entry : kOptionTable) {
        const std::string& text = texts.Text(entry.textId);
        // Only the first tab divides the text; a later one stays in the description.
        const size_t tab = text.find('\t');
        OptionLine line;
        line.option = entry.word;
        line.names = entry.twin == nullptr ? line.option : std::string(entry.twin) + ", " + line.option;
        // A line without a tab is all description: the option then shows without a value's name.
        line.valueName = tab == std::string::npos ? std::string() : text.substr(0, tab);
        line.description = tab == std::string::npos ? text : text.substr(tab + 1);
        // The bare folder's value follows the slash directly, giving "/FOLDER", where another
        // option gets a blank, as in "-outdir PATTERN".
        const bool bare = line.option == "/";
        line.words = line.names + (line.valueName.empty() || bare ? "" : " ") + line.valueName;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string UsageText(const StringTable& texts) {
    // No line break is added after the heading, so its text has to bring its own.
    std::string usage = texts.Text(kUsageText);
    for (const OptionLine& line : OptionLines(texts)) {
        const size_t width = kIndent + static_cast<size_t>(DisplayColumns(line.words));
        usage += std::string(kIndent, ' ') + line.words;
        // "-outdir PATTERN" takes 15 columns, 17 with the indent, so 11 blanks bring the
        // description to its column. From a width of 28 on, a single blank is used; the unsigned
        // subtraction would wrap above that.
        usage += std::string(width < kDescriptionColumn ? kDescriptionColumn - width : 1, ' ');
        usage += line.description + "\n";
    }
    return usage;
}

}  // namespace kalvo
