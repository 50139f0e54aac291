#pragma once

#include <QFont>
#include <QString>
#include <string_view>

namespace kalvo {

// The installed face that stands in for a template's Windows face, and the font a dialog is drawn in.
class DialogFont {
public:
    // The Japanese proportional Gothic for "MS UI Gothic" and "ＭＳ Ｐゴシック", the fixed-pitch
    // Gothic for "ＭＳ ゴシック", DejaVu Sans for the Latin dialog faces ("MS Shell Dlg" and those it
    // stands for); an empty name (the toolkit's default face) for any other face.
    static QString FamilyFor(std::string_view windowsFace);

    // The font of a template: its face mapped as above, `points` high at `dotsPerInch`, sized in
    // whole pixels as Windows sizes a dialog font.
    static QFont ForTemplate(std::string_view windowsFace, int points, int dotsPerInch);
};

}  // namespace kalvo
