#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialog_template.h"

namespace kalvo {

// A language module: a UTF-8 text file next to the program that stands in for a resource library.
//
//   KALVO-RESOURCES 1          first line, exactly
//   # a comment                lines starting with "#" and blank lines are ignored everywhere
//   [strings]                  a section; its lines are NUMBER, one tab, TEXT
//   101<TAB>&About Kalvo...    TEXT runs to the end of the line; "\n" line break, "\r" carriage
//                              return, "\t" tab, "\\" backslash; no other escapes
//   [dialog 102]               a dialog template, number 1..65535; its lines are fields separated
//                              by one tab each, led by a keyword:
//     caption<TAB>TEXT                          the window's title
//     size<TAB>W<TAB>H                          the client area in dialog units
//     font<TAB>FACE<TAB>POINTS                  the face name as Windows knows it, and its size
//     style<TAB>WORDS                           the window's styles, or "-" (the default)
//     control<TAB>ID<TAB>KIND<TAB>X<TAB>Y<TAB>W<TAB>H<TAB>STYLES[<TAB>CAPTION]
//     item<TAB>ID<TAB>TEXT                      an entry of drop-down list ID, after its control
//   [anything else]            kept line by line for its reader, unparsed
//
// In a dialog, caption, size and font appear once each; style at most once. Controls are made in
// the order of their lines: later ones lie on top, focus moves in that order, and a radio group runs
// from a "group" radio button to the next. ID is 1..65535 or "-" for a control no code reaches. X, Y,
// W and H are dialog units: x a quarter of the font's average character width, y an eighth of its
// height. A drop-down list's H includes its opened list. TEXT, CAPTION and FACE take the escapes of
// the string texts, and a CAPTION may be left out when it is empty. Sizes a screen can show: the
// window's W and H 1..1024, a control's 0..1024 (X and Y -32767..32767), POINTS 1..24, and at most
// 255 controls in a dialog; a module beyond them is refused as one that does not parse.
//   Window style words: sysmenu (window menu and close box), minimizebox, modalframe, toolwindow,
//     center, foreground, acceptfiles, appwindow.
//   Control kinds: button, checkbox, radio, edit, static, groupbox, dropdown, listview, progress,
//     slider, updown, icon, bitmap.
//   Control style words, blank-separated, or "-" for none: default, top (caption at the top),
//     multiline, readonly, number (digits only), group (starts a radio group), hidden, disabled,
//     right (right-aligned text), blackframe, grayframe, notify (a static that reports clicks),
//     border, noborder, vscroll, sunken, report, nosortheader, noticks, and for an up-down autobuddy
//     (steps the control above it), buddyint, arrowkeys, nothousands, attachright; limit=N (an edit's
//     most characters) and image=N (the picture of an icon or bitmap, which needs one).
//   Example:
//     control<TAB>1001<TAB>button<TAB>171<TAB>423<TAB>65<TAB>14<TAB>default top<TAB>Exe&cute
//     control<TAB>-<TAB>icon<TAB>4<TAB>0<TAB>20<TAB>20<TAB>image=128
//     item<TAB>1094<TAB>Fixed width
//
// A dialog the program has of its own must keep every control id of the program's template with the
// same kind, since the program's code reaches those controls; it may add controls of its own.
// Lines may end in LF or CR LF. A number appears once, in 1..65535; a text may be empty.
class ResourceModule {
public:
    // Parses `text` into this module (replacing what it held). On a format error returns false with
    // `error` naming the line and the fault, and the module is left empty.
    bool Parse(std::string_view text, std::string& error);

    // Text `id`, or null when the module lacks it.
    const std::string* FindString(int id) const;

    // Dialog template `number`, or null when the module lacks it.
    const DialogTemplate* FindDialog(int number) const;

    // The lines of a section other than "strings" and the dialogs, or null when there is none.
    const std::vector<std::string>* SectionLines(std::string_view name) const;

private:
    std::map<int, std::string> m_strings;
    std::map<int, DialogTemplate> m_dialogs;
    std::map<std::string, std::vector<std::string>, std::less<>> m_sections;
};

}  // namespace kalvo
