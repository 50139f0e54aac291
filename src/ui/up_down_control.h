#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class QToolButton;

namespace kalvo {

// A pair of arrows that steps the whole number held by its buddy edit. The edit stays the holder
// of the value: each step reads its text, so whatever the user typed is where the step starts.
class UpDownControl : public QWidget {
    Q_OBJECT

public:
    explicit UpDownControl(QWidget* parent = nullptr);

    // The edit to step; with `arrowKeys` its Up and Down keys step it as well.
    void SetBuddy(QLineEdit* buddy, bool arrowKeys);
    QLineEdit* Buddy() const { return m_buddy; }

    // Steps stop at these ends; 0..100 until set, the range Windows gives an up-down.
    void SetRange(int minimum, int maximum);

    // Steps by `delta` from the buddy's number (from the last value when the text holds none) and
    // writes the result into the buddy.
    void Step(int delta);

signals:
    // The value after a step, also when the buddy already showed it.
    void stepped(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
    QPointer<QLineEdit> m_buddy;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_value = 0;
};

}  // namespace kalvo
