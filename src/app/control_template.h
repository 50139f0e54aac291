#pragma once

#include <string>
#include <vector>

#include "app/dialog_rect.h"
#include "app/flag_set.h"

namespace kalvo {

// The id of a control that no code reaches (a label, a frame, a decoration).
constexpr int kNoControlId = -1;

enum class ControlKind {
    PushButton,
    CheckBox,
    RadioButton,
    Edit,
    Static,  // text, frame or click area
    GroupBox,
    DropDownList,
    ListView,
    ProgressBar,
    Slider,
    UpDown,
    Icon,
    Bitmap,
};

enum class ControlStyle {
    DefaultButton,  // the button Enter presses
    CaptionTop,     // the caption sits at the top of the rectangle instead of its middle
    MultiLine,      // buttons wrap their caption; edits hold lines
    ReadOnly,
    NumberOnly,  // an edit that takes digits only
    GroupStart,  // a radio button that starts a new exclusive group
    Hidden,
    Disabled,
    RightAligned,  // static text aligned to the right edge
    BlackFrame,    // a static drawn as a frame in the text colour
    GrayFrame,     // a static drawn as a grey frame
    NotifyClicks,  // a static that reports clicks
    Border,
    NoBorder,        // an edit without its usual border
    VerticalScroll,  // a multi-line edit with a vertical scroll bar
    SunkenEdge,
    ReportView,    // a list view showing rows and columns
    NoSortHeader,  // column headers that do not sort when clicked
    NoTicks,       // a slider without tick marks
    AutoBuddy,     // an up-down that steps the control made just before it
    BuddyInt,      // an up-down that writes its value into its buddy as a decimal number
    ArrowKeys,     // the buddy's Up and Down keys step the up-down
    NoThousands,   // no thousands separator in the buddy's number
    AttachRight,   // the up-down takes the right end of its buddy's rectangle
};

// One control of a dialog template, as the program's own resources and the language modules give it.
struct ControlTemplate {
    int id = kNoControlId;
    ControlKind kind = ControlKind::Static;
    std::string caption;  // UTF-8; "&" marks the mnemonic of buttons, "\n" breaks lines
    DialogRect rect;      // for a drop-down list, the height includes the opened list
    FlagSet<ControlStyle> styles;
    int maxLength = 0;    // edits: the most characters the user can type; 0 for no limit of its own
    int imageNumber = 0;  // icons and bitmaps: the number of the picture resource
    std::vector<std::string> items;  // drop-down lists: the entries put in when the dialog is made

    bool Has(ControlStyle style) const { return styles.Has(style); }

    friend bool operator==(const ControlTemplate&, const ControlTemplate&) = default;
};

}  // namespace kalvo
