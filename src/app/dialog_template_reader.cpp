/*
 * Builds a DialogTemplate from the text lines of a language module, one line per ReadLine call.
 * The first field picks the reader for the line, which checks the values and either fills the
 * template or sets a fault text and returns false. Items attach to a drop-down list read earlier,
 * so the order of lines counts there. Finish comes last: it checks that the required window lines
 * were seen and moves the template out.
 */
#include "app/dialog_template_reader.h"

#include "app/module_text.h"
#include "app/template_words.h"

namespace kalvo {

namespace {

constexpr std::string_view kNoneWord = "-";
constexpr int kMaxUnits = 32767;  // the templates' coordinates are 16-bit signed numbers
// A window, and every control in it, is held to what a large screen shows at the templates' usual
// 8 or 9 points: about 1,700 by 1,900 pixels, twice the largest template the program has. The screen
// itself is not known while a module is read, and a window larger than it cannot be used: its lower
// controls are out of reach, and at the 16-bit limit it grows past what can be painted at all.
constexpr int kMaxDialogUnits = 1024;
// Dialog fonts are 8 to 12 points; a larger one multiplies the window's size in pixels.
constexpr int kMaxFontPoints = 24;
// As many controls as a dialog held on the systems the templates come from; every control costs the
// idle window its share of each repaint.
constexpr size_t kMaxControls = 255;

// The blank-separated words of `text`.
std::vector<std::string_view> SplitWords(std::string_view text) {
    // Blanks in a row give no empty words: in "a  b" the second blank ends up at position 0 and is
    // only cut off. Text of blanks alone gives an empty list.
    std::vector<std::string_view> words;
    while (!text.empty()) {
        size_t blank = text.find(' ');
        if (blank != 0) words.push_back(text.substr(0, blank));
        if (blank == std::string_view::npos) break;
        text.remove_prefix(blank + 1);
    }
    return words;
}

// Maps "-" to kNoControlId, which FindControl never finds, so several controls of a dialog may go
// without an id.
bool ReadId(std::string_view field, int& id) {
    if (field == kNoneWord) {
        id = kNoControlId;
        return true;
    }
    return ParseModuleNumber(field, id);
}

// Needs four fields from `first` on; it does not check the count, ReadControl does. A position may
// be negative, a size may not.
bool ReadRect(const std::vector<std::string_view>& fields, size_t first, DialogRect& rect) {
    return ParseModuleInteger(fields[first], -kMaxUnits, kMaxUnits, rect.x) &&
           ParseModuleInteger(fields[first + 1], -kMaxUnits, kMaxUnits, rect.y) &&
           ParseModuleInteger(fields[first + 2], 0, kMaxDialogUnits, rect.width) &&
           ParseModuleInteger(fields[first + 3], 0, kMaxDialogUnits, rect.height);
}

// The window's lines appear once each; `seen` is set by the first.
bool Once(bool& seen, std::string_view keyword, std::string& fault) {
    if (seen) {
        fault = "the " + std::string(keyword) + " appears twice";
        return false;
    }
    // The flag is set before the line's values are read, so a line refused for its values still
    // counts as seen.
    seen = true;
    return true;
}

bool IsPicture(ControlKind kind) {
    return kind == ControlKind::Icon || kind == ControlKind::Bitmap;
}

}  // namespace

bool DialogTemplateReader::ReadLine(std::string_view line, std::string& fault) {
    // The split for nine fields serves control lines, the longest kind: eight fields and the
    // caption. Caption, font, style and item lines are split again with a count of their own.
    std::vector<std::string_view> fields = SplitModuleFields(line, 9);
    std::string_view keyword = fields.front();
    if (keyword == "caption")
        return Once(m_hasCaption, keyword, fault) && ReadCaption(SplitModuleFields(line, 2), fault);
    if (keyword == "size") return Once(m_hasSize, keyword, fault) && ReadSize(fields, fault);
    if (keyword == "font")
        return Once(m_hasFont, keyword, fault) && ReadFont(SplitModuleFields(line, 3), fault);
    if (keyword == "style")
        return Once(m_hasStyle, keyword, fault) && ReadStyle(SplitModuleFields(line, 2), fault);
    if (keyword == "control") return ReadControl(fields, fault);
    if (keyword == "item") return ReadItem(SplitModuleFields(line, 3), fault);
    fault = "a dialog line starts with caption, size, font, style, control or item";
    return false;
}

bool DialogTemplateReader::ReadCaption(const std::vector<std::string_view>& fields, std::string& fault) {
    // A caption line without a second field gives an empty caption and still counts as present in
    // Finish.
    if (!UnescapeModuleText(fields.size() > 1 ? fields[1] : std::string_view(), m_template.caption)) {
        fault = "the caption holds an unknown escape";
        return false;
    }
    return true;
}

bool DialogTemplateReader::ReadSize(const std::vector<std::string_view>& fields, std::string& fault) {
    if (fields.size() != 3 || !ParseModuleInteger(fields[1], 1, kMaxDialogUnits, m_template.width) ||
        !ParseModuleInteger(fields[2], 1, kMaxDialogUnits, m_template.height)) {
        fault = "the size is a width and a height in 1.." + std::to_string(kMaxDialogUnits);
        return false;
    }
    return true;
}

bool DialogTemplateReader::ReadFont(const std::vector<std::string_view>& fields, std::string& fault) {
    if (fields.size() != 3 || !UnescapeModuleText(fields[1], m_template.fontFace) ||
        m_template.fontFace.empty() || !ParseModuleInteger(fields[2], 1, kMaxFontPoints, m_template.fontPoints)) {
        fault = "the font is a face name and a size in points (1.." + std::to_string(kMaxFontPoints) + ")";
        return false;
    }
    return true;
}

bool DialogTemplateReader::ReadStyle(const std::vector<std::string_view>& fields, std::string& fault) {
    std::string_view words = fields.size() > 1 ? fields[1] : std::string_view();
    if (words == kNoneWord) return true;
    for (std::string_view word : SplitWords(words)) {
        std::optional<DialogStyle> style = DialogStyleFromWord(word);
        if (!style) {
            fault = "unknown window style \"" + std::string(word) + "\"";
            return false;
        }
        m_template.styles.Add(*style);
    }
    return true;
}

bool DialogTemplateReader::ReadControl(const std::vector<std::string_view>& fields, std::string& fault) {
    // Fields 0 to 7 are required, as the code below indexes them; the caption in field 8 may be
    // left out and then stays empty.
    if (fields.size() < 8) {
        fault = "a control line is: control, id, kind, x, y, width, height, styles and the caption";
        return false;
    }
    if (m_template.controls.size() >= kMaxControls) {
        fault = "a dialog holds at most " + std::to_string(kMaxControls) + " controls";
        return false;
    }
    // The control is built apart from the template and joins it only when every field has passed,
    // so a refused line leaves no half-read control behind.
    ControlTemplate control;
    if (!ReadId(fields[1], control.id)) {
        fault = "the control id is neither a number in 1..65535 nor \"-\"";
        return false;
    }
    if (m_template.FindControl(control.id)) {
        fault = "control " + std::to_string(control.id) + " appears twice";
        return false;
    }
    std::optional<ControlKind> kind = KindFromWord(fields[2]);
    if (!kind) {
        fault = "unknown control kind \"" + std::string(fields[2]) + "\"";
        return false;
    }
    // The kind has to be set before the styles are read, because ReadValuedStyle decides by it
    // whether limit= or image= is allowed.
    control.kind = *kind;
    if (!ReadRect(fields, 3, control.rect)) {
        fault = "x and y are numbers in -32767..32767, width and height in 0.." + std::to_string(kMaxDialogUnits);
        return false;
    }
    if (!ReadControlStyles(fields[7], control, fault)) return false;
    if (IsPicture(control.kind) && control.imageNumber == 0) {
        fault = "an icon or bitmap needs image=NUMBER among its styles";
        return false;
    }
    if (fields.size() > 8 && !UnescapeModuleText(fields[8], control.caption)) {
        fault = "the caption holds an unknown escape";
        return false;
    }
    m_template.controls.push_back(std::move(control));
    return true;
}

bool DialogTemplateReader::ReadControlStyles(std::string_view words, ControlTemplate& control,
                                             std::string& fault) {
    if (words == kNoneWord) return true;
    std::vector<std::string_view> list = SplitWords(words);
    // An empty field or one of blanks alone is refused, so a control without styles has to say
    // "-".
    if (list.empty()) {
        fault = "the styles are words or \"-\"";
        return false;
    }
    for (std::string_view word : list) {
        if (word.find('=') != std::string_view::npos) {
            if (!ReadValuedStyle(word, control, fault)) return false;
            continue;
        }
        std::optional<ControlStyle> style = ControlStyleFromWord(word);
        if (!style) {
            fault = "unknown control style \"" + std::string(word) + "\"";
            return false;
        }
        control.styles.Add(*style);
    }
    return true;
}

bool DialogTemplateReader::ReadValuedStyle(std::string_view word, ControlTemplate& control,
                                           std::string& fault) {
    // For "limit=40" the sign is at position 5, giving the name "limit" and the value "40". The
    // caller has made sure that there is one.
    size_t equals = word.find('=');
    std::string_view name = word.substr(0, equals);
    std::string_view value = word.substr(equals + 1);
    if (name == "limit" && control.kind == ControlKind::Edit) {
        if (ParseModuleNumber(value, control.maxLength)) return true;
        fault = "limit= takes a number in 1..65535";
        return false;
    }
    if (name == "image" && IsPicture(control.kind)) {
        if (ParseModuleNumber(value, control.imageNumber)) return true;
        fault = "image= takes a number in 1..65535";
        return false;
    }
    // Reached by an unknown name and by a known one on the wrong kind, such as limit= on a check
    // box.
    fault = "\"" + std::string(word) + "\" is no style of a " + std::string(KindWord(control.kind)) +
            " (limit= belongs to edits, image= to icons and bitmaps)";
    return false;
}

bool DialogTemplateReader::ReadItem(const std::vector<std::string_view>& fields, std::string& fault) {
    int id = 0;
    ControlTemplate* list = nullptr;
    if (fields.size() == 3 && ParseModuleNumber(fields[1], id)) {
        // The search covers only controls read so far, so an item line has to follow its drop-down
        // list. The pointer leads into the controls vector, which may move its elements when a
        // control is added, so it is used within this call only.
        list = m_template.FindControl(id);
    }
    if (!list || list->kind != ControlKind::DropDownList) {
        fault = "an item line is: item, the id of a drop-down list given above, and the entry";
        return false;
    }
    std::string text;
    if (!UnescapeModuleText(fields[2], text)) {
        fault = "the entry holds an unknown escape";
        return false;
    }
    list->items.push_back(std::move(text));
    return true;
}

bool DialogTemplateReader::Finish(DialogTemplate& out, std::string& fault) {
    // The style line is optional; a dialog without one has no window styles.
    if (!m_hasCaption || !m_hasSize || !m_hasFont) {
        fault = "dialog " + std::to_string(m_template.number) + " needs a caption, a size and a font line";
        return false;
    }
    // The reader's own template is moved from here and not to be relied on afterwards. On the
    // fault above, `out` is left untouched.
    out = std::move(m_template);
    return true;
}

}  // namespace kalvo
