#pragma once

#include <QWidget>

#include "app/control_template.h"
#include "ui/dialog_units.h"

namespace kalvo {

// Makes the widget that stands for one template control, with the states and behaviour its styles
// ask for, placed in `host` where its rectangle says. Ties between controls (radio groups, an
// up-down's buddy) are the builder's.
class ControlFactory {
public:
    ControlFactory(QWidget& host, const DialogUnits& units) : m_host(host), m_units(units) {}

    QWidget* Create(const ControlTemplate& control) const;

private:
    QWidget* MakeWidget(const ControlTemplate& control) const;
    QWidget* MakePushButton(const ControlTemplate& control) const;
    QWidget* MakeCheckBox(const ControlTemplate& control) const;
    QWidget* MakeRadioButton(const ControlTemplate& control) const;
    QWidget* MakeEdit(const ControlTemplate& control) const;
    QWidget* MakeMultiLineEdit(const ControlTemplate& control) const;
    QWidget* MakeStatic(const ControlTemplate& control) const;
    QWidget* MakeGroupBox(const ControlTemplate& control) const;
    QWidget* MakeDropDownList(const ControlTemplate& control) const;
    QWidget* MakeListView(const ControlTemplate& control) const;
    QWidget* MakeProgressBar(const ControlTemplate& control) const;
    QWidget* MakeSlider(const ControlTemplate& control) const;
    QWidget* MakeUpDown(const ControlTemplate& control) const;
    QWidget* MakePicture(const ControlTemplate& control) const;
    QRect Place(const ControlTemplate& control, QWidget& widget) const;

    QWidget& m_host;
    DialogUnits m_units;
};

}  // namespace kalvo
