#pragma once

#include <QGroupBox>

namespace kalvo {

// A template's group box: only a frame with a title, drawn as Windows draws it, with the frame's top
// line through the middle of the title. The template's controls are its siblings, not its children,
// and are placed for a frame that starts that high.
class GroupBoxControl : public QGroupBox {
    Q_OBJECT

public:
    explicit GroupBoxControl(const QString& title, QWidget* parent = nullptr) : QGroupBox(title, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kalvo
