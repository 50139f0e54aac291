#pragma once

#include <string>

#include "engine/model/run_questions.h"

class QWidget;

namespace kalvo {

// Shows the window's message boxes: the title "Kalvo", an OK button and the icon. Tests put one in
// that records instead of waiting for a click.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // Returns once the box was dismissed.
    virtual void Show(const std::string& text, MessageIcon icon) = 0;
};

// Message boxes on the screen, modal to `owner`.
class BoxMessagePresenter : public MessagePresenter {
public:
    explicit BoxMessagePresenter(QWidget* owner) : m_owner(owner) {}
    void Show(const std::string& text, MessageIcon icon) override;

private:
    QWidget* m_owner;
};

}  // namespace kalvo
