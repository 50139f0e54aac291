#pragma once

#include <QLabel>

namespace kalvo {

// A template's static control: a text, a frame or a panel that others paint on. It reports clicks
// only when its template asks it to, as a Windows static does. A text breaks as WrappedText breaks
// it, so that a path wider than the control goes on in the next line instead of out of sight.
class StaticControl : public QLabel {
    Q_OBJECT

public:
    explicit StaticControl(QWidget* parent = nullptr) : QLabel(parent) {}

    void SetNotifiesClicks(bool notifies) { m_notifiesClicks = notifies; }
    bool NotifiesClicks() const { return m_notifiesClicks; }

    // The room `text` takes in the control, laid out as the control lays out its own.
    QSizeF TextSize(const QString& text) const;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_notifiesClicks = false;
};

}  // namespace kalvo
