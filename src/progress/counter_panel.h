#pragma once

#include <QImage>

#include <string>

class QLabel;

namespace kalvo {

// The three characters the counter shows for `filesLeft`: blanks when it is negative, the number
// right-aligned when it is below 1000, else its last three digits.
std::string CounterText(int filesLeft);

// The counter panel (control 1075): three seven-segment digits, red on black, from the digit cells
// of bitmap 151.
class CounterPanel {
public:
    // `control` shows the surface; `digits` holds the eleven 20 × 32 cells (0..9 and an unlit one).
    CounterPanel(QLabel& control, QImage digits);

    void SetFilesLeft(int count) { m_filesLeft = count; }
    // Redraws the digits and puts the surface on its control.
    void Draw();

    const QImage& Surface() const { return m_surface; }

private:
    QLabel& m_control;
    QImage m_digits;
    QImage m_surface;
    int m_filesLeft = 0;
};

}  // namespace kalvo
