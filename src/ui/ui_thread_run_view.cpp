/*
 * Each call compares the current thread with the one the user interface object lives on, and then
 * either runs directly or goes through the queue.
 */
#include "ui/ui_thread_run_view.h"

#include <QThread>

#include <utility>

namespace kalvo {

UiThreadRunView::UiThreadRunView(QObject& uiObject, RunListener& listener, RunQuestions& questions)
    : m_ui(uiObject),
      m_queue(uiObject),
      m_listener(listener),
      m_questions(questions),
      m_pictures(listener.Pictures()) {}

void UiThreadRunView::Receive(RunEvent event) {
    if (QThread::currentThread() == m_ui.thread()) {
        m_listener.Receive(std::move(event));
        return;
    }
    m_queue.Post([this, event = std::move(event)]() mutable { m_listener.Receive(std::move(event)); });
}

template <typename Question>
auto UiThreadRunView::Ask(Question question) {
    // Waiting on the queue here would never end, as the waiting thread is the one that has to run
    // the question.
    if (QThread::currentThread() == m_ui.thread()) return question();
    return m_queue.PostAndWait(std::move(question));
}

ConfirmAnswer UiThreadRunView::ConfirmationAnswer() {
    return Ask([this] { return m_questions.ConfirmationAnswer(); });
}

void UiThreadRunView::ShowMessage(const std::string& text, MessageIcon icon) {
    // Capturing the text by reference is enough because the worker waits for the answer; Receive
    // does not wait and moves its event into the call.
    Ask([this, &text, icon] { m_questions.ShowMessage(text, icon); });
}

void UiThreadRunView::ShowProblem(const RunProblem& problem) {
    Ask([this, &problem] { m_questions.ShowProblem(problem); });
}

}  // namespace kalvo
