/*
 * Turns a DialogTemplate into the lines of its section: the header, then caption, size, font and
 * style, then the controls in their stored order. WriteDialogSection joins the lines, and
 * ControlLine builds a control's line with the style words from ControlStyleWords. Captions, the
 * font name and item texts pass through EscapeModuleText, because a raw tab or line break in them
 * would split a field or a line.
 */
#include "app/dialog_template_writer.h"

#include "app/module_text.h"
#include "app/template_words.h"

namespace kalvo {

namespace {

// An empty set becomes "-", so that the field is never blank.
std::string DialogStyleWords(const DialogTemplate& dialog) {
    std::string words;
    for (DialogStyle style : AllDialogStyles()) {
        if (!dialog.Has(style)) continue;
        if (!words.empty()) words += ' ';
        words += StyleWord(style);
    }
    return words.empty() ? "-" : words;
}

std::string ControlStyleWords(const ControlTemplate& control) {
    std::string words;
    auto add = [&words](std::string_view word) {
        if (!words.empty()) words += ' ';
        words += word;
    };
    for (ControlStyle style : AllControlStyles()) {
        if (control.Has(style)) add(StyleWord(style));
    }
    // A limit or image number of 0 or less adds no word: maxLength 20 without an image gives
    // "limit=20".
    if (control.maxLength > 0) add("limit=" + std::to_string(control.maxLength));
    if (control.imageNumber > 0) add("image=" + std::to_string(control.imageNumber));
    return words.empty() ? "-" : words;
}

std::string ControlLine(const ControlTemplate& control) {
    const DialogRect& r = control.rect;
    std::string line = "control\t";
    line += control.id == kNoControlId ? "-" : std::to_string(control.id);
    line += "\t" + std::string(KindWord(control.kind));
    for (int value : {r.x, r.y, r.width, r.height}) line += "\t" + std::to_string(value);
    line += "\t" + ControlStyleWords(control);
    // The caption is the last field, so an empty one is left out together with its tab.
    if (!control.caption.empty()) line += "\t" + EscapeModuleText(control.caption);
    return line + "\n";
}

}  // namespace

std::string WriteDialogSection(const DialogTemplate& dialog) {
    std::string text = "[dialog " + std::to_string(dialog.number) + "]\n";
    text += "caption\t" + EscapeModuleText(dialog.caption) + "\n";
    text += "size\t" + std::to_string(dialog.width) + "\t" + std::to_string(dialog.height) + "\n";
    text += "font\t" + EscapeModuleText(dialog.fontFace) + "\t" + std::to_string(dialog.fontPoints) + "\n";
    text += "style\t" + DialogStyleWords(dialog) + "\n";
    for (const ControlTemplate& control : dialog.controls) {
        text += ControlLine(control);
        for (const std::string& item : control.items) {
            text += "item\t" + std::to_string(control.id) + "\t" + EscapeModuleText(item) + "\n";
        }
    }
    return text;
}

}  // namespace kalvo
