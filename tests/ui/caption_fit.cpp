#include "ui/caption_fit.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

#include "ui/static_control.h"
#include "ui/wrapped_text.h"

namespace kalvo {

namespace {

// A push button's caption needs its text and a margin of three pixels each side, as on Windows; the
// style's own hint asks for a minimum width that small buttons ("...") never have.
constexpr int kPushButtonMargin = 3;

QString ShownText(const QAbstractButton& button) {
    QString text = button.text();
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

}  // namespace

int CaptionFit::NeededWidth(const QAbstractButton& button) {
    if (qobject_cast<const QPushButton*>(&button) == nullptr) return button.sizeHint().width();
    int widest = 0;
    for (const QString& line : ShownText(button).split(QLatin1Char('\n')))
        widest = std::max(widest, button.fontMetrics().horizontalAdvance(line));
    return widest + 2 * kPushButtonMargin;
}

// The lines alone, since a caption of several lines may fill its rectangle to the edges.
int CaptionFit::NeededHeight(const QAbstractButton& button) {
    const int lines = static_cast<int>(button.text().count(QLatin1Char('\n'))) + 1;
    return lines * button.fontMetrics().height();
}

bool CaptionFit::Fits(const QWidget& control, const QSize& room) {
    if (auto* label = qobject_cast<const StaticControl*>(&control)) {
        if (label->text().isEmpty() || label->frameShape() != QFrame::NoFrame) return true;
        return WrappedText(label->text(), label->font(), room.width(), label->alignment()).Size().height() <=
               room.height();
    }
    auto* button = qobject_cast<const QAbstractButton*>(&control);
    if (button == nullptr || button->text().isEmpty()) return true;
    return NeededWidth(*button) <= room.width() && NeededHeight(*button) <= room.height();
}

}  // namespace kalvo
