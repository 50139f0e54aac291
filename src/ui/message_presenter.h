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
    // Returns once the box was dismissed. `details`, when not empty, is what the box offers to show
    // on request beside its text (the closing box's list of files).
    virtual void Show(const std::string& text, MessageIcon icon, const std::string& details = {}) = 0;
};

// Message boxes on the screen, modal to `owner`.
class BoxMessagePresenter : public MessagePresenter {
public:
    explicit BoxMessagePresenter(QWidget* owner) : m_owner(owner) {}
    void Show(const std::string& text, MessageIcon icon, const std::string& details = {}) override;

private:
    QWidget* m_owner;
};

}  // namespace kalvo
