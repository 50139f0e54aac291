#pragma once

#include <QObject>

#include "engine/model/run_listener.h"
#include "engine/model/run_questions.h"
#include "ui/hand_over_queue.h"

namespace kalvo {

// Carries a run's events and questions over from the worker to the user interface thread, where the
// window's listener and questions take them. Each event is queued, a value of its own, and returns at
// once; a question blocks the worker, never the user interface thread, until it has been answered
// there. Events and questions keep the worker's order. Called on the user interface thread itself (a
// run carried out there), everything goes straight through.
class UiThreadRunView : public RunListener, public RunQuestions {
public:
    // `uiObject` lives on the user interface thread and outlives every run; `listener` and
    // `questions` are used there only.
    UiThreadRunView(QObject& uiObject, RunListener& listener, RunQuestions& questions);

    PictureNeeds Pictures() const override { return m_pictures; }
    void Receive(RunEvent event) override;

    // Called on the user interface thread as it starts a run: the pictures the views want are asked
    // again, as a scene may have found out since that it has no surface.
    void PrepareRun() { m_pictures = m_listener.Pictures(); }
    ConfirmAnswer ConfirmationAnswer() override;
    void ShowMessage(const std::string& text, MessageIcon icon) override;
    void ShowProblem(const RunProblem& problem) override;

private:
    template <typename Question>
    auto Ask(Question question);

    QObject& m_ui;
    HandOverQueue m_queue;
    RunListener& m_listener;
    RunQuestions& m_questions;
    PictureNeeds m_pictures;
};

}  // namespace kalvo
