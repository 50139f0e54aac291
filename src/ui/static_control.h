#pragma once

#include <QLabel>

namespace kalvo {

// A template's static control: a text, a frame or a panel that others paint on. It reports clicks
// only when its template asks it to, as a Windows static does.
class StaticControl : public QLabel {
    Q_OBJECT

public:
    explicit StaticControl(QWidget* parent = nullptr) : QLabel(parent) {}

    void SetNotifiesClicks(bool notifies) { m_notifiesClicks = notifies; }
    bool NotifiesClicks() const { return m_notifiesClicks; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_notifiesClicks = false;
};

}  // namespace kalvo
