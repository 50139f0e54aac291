/*
 * Keeps a map from id to guarded widget pointer and casts on each lookup, so an unknown id, a
 * destroyed widget and a widget of another class all come out as null. The text, check and
 * enabled-state methods build on these lookups and, on null, do nothing or return an empty or
 * false value. Replace swaps the widget behind an id.
 */
#include "ui/dialog_controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTreeView>

#include "ui/static_control.h"
#include "ui/up_down_control.h"

namespace kalvo {

namespace {

// The length is passed because a string_view need not end in a zero byte.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QWidget* DialogControls::Widget(int id) const {
    auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second.data();
}

QPushButton* DialogControls::Button(int id) const {
    return Control<QPushButton>(id);
}

QCheckBox* DialogControls::Check(int id) const {
    return Control<QCheckBox>(id);
}

QRadioButton* DialogControls::Radio(int id) const {
    return Control<QRadioButton>(id);
}

QLineEdit* DialogControls::Edit(int id) const {
    return Control<QLineEdit>(id);
}

QPlainTextEdit* DialogControls::MultiLineEdit(int id) const {
    return Control<QPlainTextEdit>(id);
}

StaticControl* DialogControls::Static(int id) const {
    return Control<StaticControl>(id);
}

QComboBox* DialogControls::DropDown(int id) const {
    return Control<QComboBox>(id);
}

QTreeView* DialogControls::ListView(int id) const {
    return Control<QTreeView>(id);
}

QProgressBar* DialogControls::Progress(int id) const {
    return Control<QProgressBar>(id);
}

QSlider* DialogControls::Slider(int id) const {
    return Control<QSlider>(id);
}

UpDownControl* DialogControls::UpDown(int id) const {
    return Control<UpDownControl>(id);
}

std::string DialogControls::Text(int id) const {
    QString text;
    if (auto* edit = Edit(id)) {
        text = edit->text();
    } else if (auto* lines = MultiLineEdit(id)) {
        text = lines->toPlainText();
    } else if (auto* label = Control<QLabel>(id)) {
        text = label->text();
    } else if (auto* button = Control<QAbstractButton>(id)) {
        text = button->text();
    } else if (auto* group = Control<QGroupBox>(id)) {
        text = group->title();
    }
    return text.toStdString();
}

void DialogControls::SetText(int id, std::string_view utf8) {
    QString text = FromUtf8(utf8);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (auto* edit = Edit(id)) {
        edit->setText(text);
        // A folder longer than its edit shows where folders differ, at its start.
        edit->setCursorPosition(0);
    } else if (auto* lines = MultiLineEdit(id)) {
        lines->setPlainText(text);
        // What a read-only box shows (the cards' folders) is often longer than the box: all of it
        // comes up when the pointer rests on it.
        if (lines->isReadOnly()) lines->setToolTip(text);
    } else if (auto* label = Control<QLabel>(id)) {
        label->setText(text);
    } else if (auto* button = Control<QAbstractButton>(id)) {
        button->setText(text);
    } else if (auto* group = Control<QGroupBox>(id)) {
        group->setTitle(text);
    }
}

bool DialogControls::IsChecked(int id) const {
    auto* button = Control<QAbstractButton>(id);
    return button && button->isChecked();
}

void DialogControls::SetChecked(int id, bool checked) {
    auto* button = Control<QAbstractButton>(id);
    if (!button) return;
    // An exclusive group would uncheck the mates, and would refuse to uncheck its checked button.
    // With exclusivity lifted for the call, checking B while A is checked leaves both checked, and
    // unchecking A can leave none.
    QButtonGroup* group = button->group();
    bool exclusive = group && group->exclusive();
    if (exclusive) group->setExclusive(false);
    button->setChecked(checked);
    if (exclusive) group->setExclusive(true);
}

void DialogControls::SetEnabled(int id, bool enabled) {
    if (QWidget* control = Widget(id)) control->setEnabled(enabled);
}

QWidget* DialogControls::Replace(int id, QWidget* widget) {
    QWidget* old = Widget(id);
    if (!old) {
        delete widget;
        return nullptr;
    }
    QWidget* host = old->parentWidget();
    // The parent comes first: geometry is relative to it, stacking needs siblings, and the tab
    // order needs both widgets in one window.
    widget->setParent(host);
    widget->setGeometry(old->geometry());
    widget->setEnabled(old->isEnabled());
    widget->stackUnder(old);
    // Puts the new widget right after the old one, whose spot in the focus chain it takes once the
    // old one is deleted.
    QWidget::setTabOrder(old, widget);
    // Asks isHidden, not isVisible: in a dialog not shown yet, no control is visible even if none
    // has been hidden.
    widget->setVisible(!old->isHidden());
    // Deleted at once, so this must not run from the old control's own signal, and pointers to it
    // taken earlier are invalid afterwards.
    delete old;
    m_controls[id] = widget;
    return widget;
}

}  // namespace kalvo
