#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <string>
#include <string_view>

#include "ui/dialog_units.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QTreeView;

namespace kalvo {

class StaticControl;
class UpDownControl;

// The controls of a built dialog, reached by their template ids, so that a handler reads like the
// template: Button(1001), Edit(1003), Check(1066). Every accessor gives null for an id the dialog
// lacks or a control of another kind. Texts are UTF-8, as the string table holds them.
class DialogControls {
public:
    explicit DialogControls(DialogUnits units) : m_units(units) {}

    void Add(int id, QWidget* control) { m_controls[id] = control; }

    QWidget* Widget(int id) const;
    template <typename W>
    W* Control(int id) const {
        return qobject_cast<W*>(Widget(id));
    }

    QPushButton* Button(int id) const;
    QCheckBox* Check(int id) const;
    QRadioButton* Radio(int id) const;
    QLineEdit* Edit(int id) const;                // a single-line edit
    QPlainTextEdit* MultiLineEdit(int id) const;  // an edit with the multiline style
    StaticControl* Static(int id) const;
    QComboBox* DropDown(int id) const;
    QTreeView* ListView(int id) const;
    QProgressBar* Progress(int id) const;
    QSlider* Slider(int id) const;
    UpDownControl* UpDown(int id) const;

    // The text of an edit, a static, a button or a group box; empty for other controls.
    std::string Text(int id) const;
    // Sets that text. An edit reports the change as if the user had typed it. Line breaks may be
    // "\r\n" as in the templates' texts.
    void SetText(int id, std::string_view text);

    // The check state of a check box or radio button.
    bool IsChecked(int id) const;
    // Sets the state of this one button: a radio button's group mates keep theirs, so the states the
    // settings hold are shown as they are.
    void SetChecked(int id, bool checked);

    void SetEnabled(int id, bool enabled);

    // Puts `widget` in the place of control `id`: its geometry, its visibility and enabled state,
    // its place above and below the others and in the focus order. The old control is deleted; the
    // id reaches `widget` from then on. Returns `widget`, or null (and deletes `widget`) when there
    // is no control `id`.
    QWidget* Replace(int id, QWidget* widget);

    // The dialog units the dialog was laid out in.
    const DialogUnits& Units() const { return m_units; }

private:
    std::map<int, QPointer<QWidget>> m_controls;
    DialogUnits m_units;
};

}  // namespace kalvo
