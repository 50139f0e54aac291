/*
 * Turns a template into widgets on the host in a single pass over its controls. The host's font is
 * set first because the dialog units are measured from it, and those units then size the window
 * and place the controls. Each control is created, grouped if it is a radio button, tied to the
 * control before it if it is an up-down, and registered by id, so the template's order decides
 * both groups and buddies.
 */
#include "ui/dialog_builder.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <cmath>

#include "ui/control_factory.h"
#include "ui/dialog_font.h"
#include "ui/up_down_control.h"

namespace kalvo {

namespace {

using S = ControlStyle;
using D = DialogStyle;

constexpr int kDefaultDotsPerInch = 96;

// Radio buttons fall into exclusive groups, each from a GroupStart button to the next.
class RadioGrouper {
public:
    explicit RadioGrouper(QWidget& host) : m_host(host) {}

    void Add(const ControlTemplate& control, QWidget& widget) {
        // Other kinds are passed over even with GroupStart, so they do not end a radio group.
        if (control.kind != ControlKind::RadioButton) return;
        // The first radio button opens a group even without GroupStart. The host owns the groups,
        // which therefore outlive this object.
        if (!m_group || control.Has(S::GroupStart)) m_group = new QButtonGroup(&m_host);
        m_group->addButton(static_cast<QAbstractButton*>(&widget), control.id);
    }

private:
    QWidget& m_host;
    QButtonGroup* m_group = nullptr;
};

// An up-down with AutoBuddy steps the control made just before it, and with AttachRight takes the
// right end of that control's rectangle, which gives up the room.
void AttachUpDown(const ControlTemplate& control, QWidget& widget, QWidget* previous) {
    if (control.kind != ControlKind::UpDown || !control.Has(S::AutoBuddy)) return;
    // Null both when there is no previous control and when it is not a single-line edit; the
    // up-down then stays where it was placed.
    auto* buddy = qobject_cast<QLineEdit*>(previous);
    if (!buddy) return;
    auto& upDown = static_cast<UpDownControl&>(widget);
    upDown.SetBuddy(buddy, control.Has(S::ArrowKeys));
    if (!control.Has(S::AttachRight)) return;
    QRect edit = buddy->geometry();
    // Capped so that the edit cannot get a negative width. An edit at x 10, 50 wide, with a
    // 16-wide up-down shrinks to 34 (pixels 10 to 43), and the up-down starts at 59 + 1 - 16 = 44.
    int width = std::min(widget.width(), edit.width());
    buddy->setGeometry(edit.adjusted(0, 0, -width, 0));
    widget.setGeometry(edit.right() + 1 - width, edit.top(), width, edit.height());
}

}  // namespace

int DialogBuilder::ScreenDotsPerInch() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return kDefaultDotsPerInch;
    return static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
}

Qt::WindowFlags DialogBuilder::WindowFlags(const DialogTemplate& dialog) {
    Qt::WindowFlags flags = dialog.Has(D::ToolWindow)  ? Qt::Tool
                            : dialog.Has(D::AppWindow) ? Qt::Window
                                                       : Qt::Dialog;
    // Only what the styles name: no maximise box, and no close box without the window menu.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (dialog.Has(D::SystemMenu)) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dialog.Has(D::MinimizeBox)) flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

void DialogBuilder::SetUpWindow(const DialogTemplate& dialog, const DialogUnits& units, QWidget& host) const {
    host.setWindowFlags(WindowFlags(dialog));
    host.setWindowTitle(QString::fromStdString(dialog.caption));
    host.setFixedSize(units.X(dialog.width), units.Y(dialog.height));
    host.setAcceptDrops(dialog.Has(D::AcceptFiles));
    if (!dialog.Has(D::Centered)) return;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        host.move(area.center() - QPoint(host.width() / 2, host.height() / 2));
    }
}

DialogControls DialogBuilder::Build(const DialogTemplate& dialog, QWidget& host) const {
    host.setFont(DialogFont::ForTemplate(dialog.fontFace, dialog.fontPoints, m_dotsPerInch));
    DialogUnits units = DialogUnits::ForFont(host.font());
    SetUpWindow(dialog, units, host);

    DialogControls controls(units);
    ControlFactory factory(host, units);
    RadioGrouper radios(host);
    QWidget* previous = nullptr;
    for (const ControlTemplate& control : dialog.controls) {
        QWidget* widget = factory.Create(control);
        radios.Add(control, *widget);
        AttachUpDown(control, *widget, previous);
        // A control without an id gets no entry in the map but still counts as the previous one
        // for the next control.
        if (control.id != kNoControlId) controls.Add(control.id, widget);
        previous = widget;
    }
    return controls;
}

}  // namespace kalvo
