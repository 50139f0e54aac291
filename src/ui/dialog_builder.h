#pragma once

#include <QWidget>

#include "app/dialog_template.h"
#include "ui/dialog_controls.h"

class QButtonGroup;
class QWidget;

namespace kalvo {

// Builds a dialog from its template into a host widget (usually a QDialog made or derived by the
// caller): the window's title, flags, font and fixed size, and one widget per control. A dialog is
// built once; the host owns the widgets and the returned controls reach them by id.
//
//   QDialog dialog;
//   DialogControls controls = DialogBuilder().Build(*source.Dialog(103), dialog);
//   connect(controls.Button(1087), &QPushButton::clicked, ...);
class DialogBuilder {
public:
    // The pixels per inch that turn the template's points into pixels; the primary screen's logical
    // resolution (96 when there is no screen) unless set.
    explicit DialogBuilder(int dotsPerInch = ScreenDotsPerInch()) : m_dotsPerInch(dotsPerInch) {}

    DialogControls Build(const DialogTemplate& dialog, QWidget& host) const;

    static int ScreenDotsPerInch();
    // The window flags a template's styles give.
    static Qt::WindowFlags WindowFlags(const DialogTemplate& dialog);

private:
    void SetUpWindow(const DialogTemplate& dialog, const DialogUnits& units, QWidget& host) const;

    int m_dotsPerInch;
};

}  // namespace kalvo
