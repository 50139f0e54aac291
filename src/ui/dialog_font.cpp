#include "ui/dialog_font.h"

#include <QApplication>

#include "ui/dialog_units.h"

namespace kalvo {

namespace {

constexpr const char* kProportionalGothic = "IPAPGothic";
constexpr const char* kFixedGothic = "IPAGothic";
constexpr const char* kLatinSans = "DejaVu Sans";

// Windows face names in UTF-8; the full-width letters and the blank between them are part of the
// names.
constexpr std::string_view kProportionalFaces[] = {"MS UI Gothic", "ＭＳ Ｐゴシック"};
constexpr std::string_view kFixedFaces[] = {"ＭＳ ゴシック", "ＭＳゴシック"};
// The Latin dialog faces of the English layouts. The toolkit's default face follows the locale: under
// a Japanese one it is a Japanese face, whose Latin letters are fixed-pitch and wider.
constexpr std::string_view kLatinFaces[] = {"MS Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif", "Microsoft Sans Serif",
                                            "Tahoma"};

template <size_t N>
bool IsOneOf(std::string_view face, const std::string_view (&faces)[N]) {
    for (std::string_view known : faces) {
        if (face == known) return true;
    }
    return false;
}

}  // namespace

QString DialogFont::FamilyFor(std::string_view windowsFace) {
    if (IsOneOf(windowsFace, kProportionalFaces)) return QString::fromLatin1(kProportionalGothic);
    if (IsOneOf(windowsFace, kFixedFaces)) return QString::fromLatin1(kFixedGothic);
    if (IsOneOf(windowsFace, kLatinFaces)) return QString::fromLatin1(kLatinSans);
    return {};
}

QFont DialogFont::ForTemplate(std::string_view windowsFace, int points, int dotsPerInch) {
    QString family = FamilyFor(windowsFace);
    QFont font = family.isEmpty() ? QApplication::font() : QFont(family);
    if (family == QLatin1String(kFixedGothic)) font.setStyleHint(QFont::Monospace);
    // Windows asks for a character height of -MulDiv(points, dpi, 72): the em, in whole pixels.
    font.setPixelSize(DialogUnits::MulDiv(points, dotsPerInch, 72));
    return font;
}

}  // namespace kalvo
