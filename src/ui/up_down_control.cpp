/*
 * Arrow buttons and, if wanted, the buddy's Up and Down keys all lead to Step, which changes the
 * value, writes it into the buddy and emits it.
 */
#include "ui/up_down_control.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

namespace kalvo {

namespace {

QToolButton* MakeArrow(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // A click on an arrow leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

UpDownControl::UpDownControl(QWidget* parent)
    : QWidget(parent), m_up(MakeArrow(Qt::UpArrow, this)), m_down(MakeArrow(Qt::DownArrow, this)) {
    connect(m_up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDownControl::SetBuddy(QLineEdit* buddy, bool arrowKeys) {
    if (m_buddy) m_buddy->removeEventFilter(this);
    m_buddy = buddy;
    if (m_buddy && arrowKeys) m_buddy->installEventFilter(this);
}

void UpDownControl::SetRange(int minimum, int maximum) {
    // Bounds given in reverse are swapped, since std::clamp needs the lower one first.
    m_minimum = std::min(minimum, maximum);
    m_maximum = std::max(minimum, maximum);
    m_value = std::clamp(m_value, m_minimum, m_maximum);
}

void UpDownControl::Step(int delta) {
    if (m_buddy) {
        bool isNumber = false;
        int shown = m_buddy->text().trimmed().toInt(&isNumber);
        // A typed number replaces the kept value before the step; a text that is no number leaves
        // the kept value as the base. In a range of 1 to 10, a typed 50 stepped down gives 49,
        // clamped to 10.
        if (isNumber) m_value = shown;
    }
    m_value = std::clamp(m_value + delta, m_minimum, m_maximum);
    if (m_buddy) m_buddy->setText(QString::number(m_value));
    emit stepped(m_value);
}

bool UpDownControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_buddy || event->type() != QEvent::KeyPress || !isEnabled()) return false;
    int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down) return false;
    Step(key == Qt::Key_Up ? 1 : -1);
    // The key is used up here and does not reach the edit.
    return true;
}

void UpDownControl::resizeEvent(QResizeEvent*) {
    int upHeight = height() / 2;
    m_up->setGeometry(0, 0, width(), upHeight);
    m_down->setGeometry(0, upHeight, width(), height() - upHeight);
}

}  // namespace kalvo
