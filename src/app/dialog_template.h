#pragma once

#include <string>
#include <vector>

#include "app/control_template.h"
#include "app/flag_set.h"

namespace kalvo {

enum class DialogStyle {
    SystemMenu,  // the window menu and the close box
    MinimizeBox,
    ModalFrame,   // a dialog frame that does not resize
    ToolWindow,   // small caption and no task bar button
    Centered,     // placed in the middle of the screen
    Foreground,   // brought to the foreground whenever it is shown
    AcceptFiles,  // takes files dropped on it
    AppWindow,    // has a task bar button even when owned
};

// A dialog as data: the window, its font and its controls, all measured in dialog units. The font
// decides what a dialog unit is, so the same template grows and shrinks with its font.
struct DialogTemplate {
    int number = 0;
    std::string caption;  // UTF-8
    int width = 0;        // client area, dialog units
    int height = 0;
    std::string fontFace;  // a Windows face name; the window maps it to an installed face
    int fontPoints = 9;
    FlagSet<DialogStyle> styles;
    // In creation order: a later control lies above an earlier one, keyboard focus moves in this
    // order, and a radio group runs from its GroupStart button to the next one.
    std::vector<ControlTemplate> controls;

    bool Has(DialogStyle style) const { return styles.Has(style); }
    // The control with `id`, or null when there is none; never finds kNoControlId.
    const ControlTemplate* FindControl(int id) const;
    ControlTemplate* FindControl(int id);

    friend bool operator==(const DialogTemplate&, const DialogTemplate&) = default;
};

}  // namespace kalvo
