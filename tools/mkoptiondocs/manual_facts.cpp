/*
 * Turns the pattern codes and default settings into roff paragraphs for a manual page. The values
 * come from the name code table and from a default-constructed ImportSettings, and the naming
 * examples from running the name expansion on one fixed sample, so the text follows the code.
 * Paragraph lays out each entry, and Bold escapes the values put into it.
 */
#include "mkoptiondocs/manual_facts.h"

#include "app/settings_store.h"
#include "engine/naming/name_pattern.h"
#include "engine/model/import_settings.h"
#include "platform/system_info.h"

namespace kalvo::docs {

namespace {

// The sample picture of the examples: shot on Monday 14 February 2005 at 12:34:59 with a Canon EOS
// 20D as IMG_0001.JPG, imported on 1 March 2005 at 09:05:00 as the first import of that day.
struct Sample {
    // The two times differ in every field but the year, so an example shows which of them a code
    // used.
    int64_t shot = MakeLocalTime(2005, 2, 14, 12, 34, 59);
    int64_t imported = MakeLocalTime(2005, 3, 1, 9, 5, 0);
    std::string source = "IMG_0001";
    std::string maker = "Canon";
    std::string model = "Canon EOS 20D";
    std::string extension = "JPG";
    int32_t counter = 1;
};

// Where the examples and defaults show the user's own folders.
constexpr char kPictures[] = "~/Pictures";

std::string Expanded(const std::string& pattern) {
    const Sample s;
    return ExpandNamePattern(pattern, s.shot, s.imported, s.source, s.maker, s.model, s.extension, s.counter,
                             "");
}

// Text roff prints as it stands (a "-" as typed, a backslash as one) in a bold word.
std::string Bold(const std::string& text) {
    // "-ow_nocopy" becomes "\fB\-ow_nocopy\fR". The font escape in front also keeps a text that
    // begins with a dot from being read as a roff request at the start of a line.
    std::string escaped;
    for (char c : text) {
        if (c == '\\')
            escaped += "\\e";
        else if (c == '-')
            escaped += "\\-";
        else
            escaped += c;
    }
    return "\\fB" + escaped + "\\fR";
}

// The .TP macro takes the next input line as the tag and what follows as the indented body, so
// `tag` must stay on one line. Neither argument is escaped here.
std::string Paragraph(const std::string& tag, const std::string& body) {
    return ".TP\n" + tag + "\n" + body + "\n";
}

std::string CollisionRuleText(CollisionRule rule) {
    switch (rule) {
        case CollisionRule::AddSerial:
            return "a serial number is added (" + Bold("-ow_addsn") + ")";
        case CollisionRule::NoCopy:
            return "the file is not copied (" + Bold("-ow_nocopy") + ")";
        case CollisionRule::Overwrite:
            return "the file replaces the one there";
    }
    // Reached only by a value outside the cases above; a new rule needs its own text there.
    return {};
}

std::string Joined(const StringList& items, const std::string& separator) {
    std::string joined;
    // The separator goes in only once `joined` holds text, so an empty list gives an empty string.
    for (const std::string& item : items) joined += (joined.empty() ? "" : separator) + item;
    return joined;
}

}  // namespace

std::string NameCodeParagraphs() {
    std::string text;
    for (const NameCode& code : NameCodes()) {
        const std::string pattern = std::string("%") + code.code;
        // The pictures folder differs from user to user, so its example is the fixed kPictures
        // instead of an expansion.
        const std::string example =
            code.value == NameCodeValue::PicturesFolder ? kPictures : Expanded(pattern);
        text += Paragraph(".B " + pattern, std::string(code.meaning) + ": " + Bold(example));
    }
    // Each code takes its own prefix, so the date example repeats it before Y, m and d.
    const std::string prefix = std::string("%") + kImportTimePrefix;
    const std::string importDate = prefix + "Y" + prefix + "m" + prefix + "d";
    // The .BI macro alternates bold and italic, setting the prefix bold and the x italic with no
    // space between them.
    text += Paragraph(".BI " + prefix + " x",
                      "code x for the time of the import instead of the shooting time (" + prefix +
                          "o prints nothing): " + Bold(importDate) + " gives " + Bold(Expanded(importDate)));
    return text;
}

std::string DefaultParagraphs() {
    const ImportSettings settings;
    // Placeholders take the place of a real user's name and folders, so the page doesn't show
    // those of the machine it is made on.
    const DefaultFolders folders = ComputeDefaultFolders({"", kPictures, "$USER", "~/.local/share"});
    std::string text;
    // The ".JPG" is added apart from Sample::extension, so the two must be changed together.
    text += Paragraph(".B File and thumbnail names", Bold(settings.naming) + ", which names the sample " +
                                                         Bold(Expanded(settings.naming) + ".JPG"));
    text += Paragraph(".B Output folder", Bold(folders.outdir) + ", where " + kPictures +
                                              " is the user's pictures folder (XDG_PICTURES_DIR)");
    text += Paragraph(".B Thumbnail folder", Bold(folders.thumbdir));
    text += Paragraph(
        ".B Input", "the memory cards the system mounts; the manual input folder is " + Bold(folders.indir));
    text += Paragraph(".B Extensions", Bold(Joined(settings.m_extensions, ",")));
    text += Paragraph(".B Name collision", CollisionRuleText(settings.collision_rule));
    text += Paragraph(".B Serial numbers", std::to_string(settings.m_serialColumn) + " digits after " +
                                               Bold(settings.m_serialChar));
    text += Paragraph(".B Thumbnails", std::string(settings.b_thumb ? "on" : "off") + ", " +
                                           std::to_string(settings.thumbwidth) + " pixels wide");
    text += Paragraph(".B Turning by the orientation tag", settings.b_orientation ? "on" : "off");
    text += Paragraph(".B Deleting the sources", settings.b_deleteok ? "on" : "off");
    text += Paragraph(".B Ejecting the cards after the import", settings.b_eject ? "on" : "off");
    return text;
}

}  // namespace kalvo::docs
