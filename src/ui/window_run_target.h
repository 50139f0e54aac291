#pragma once

#include <vector>

#include "engine/model/run_listener.h"
#include "engine/model/run_questions.h"
#include "engine/model/run_texts.h"
#include "ui/closing_blink.h"
#include "ui/file_report.h"

namespace kalvo {

class ConfirmDialog;
class DialogControls;
class MainWindow;
class MessagePresenter;
class ProgressDisplay;
class ProgressScene;
class RunController;

// What a run's events and questions do in the main window, on the user interface thread (the worker
// reaches it through UiThreadRunView): the run's phase, the status and file count texts and the
// hidden progress control here; the panels and the scene draw what the events say of their own; the
// confirmation dialog and the message boxes answer the questions.
class WindowRunTarget : public RunListener, public RunQuestions {
public:
    WindowRunTarget(MainWindow& window, RunController& run, DialogControls& controls, ProgressDisplay& display,
                    ProgressScene& scene, ConfirmDialog& confirm, MessagePresenter& messages,
                    const TextSource& texts);

    // Previews cost a decode of every copied picture; they are made only for panels that show them.
    PictureNeeds Pictures() const override;
    void Receive(RunEvent event) override;

    ConfirmAnswer ConfirmationAnswer() override;
    void ShowMessage(const std::string& text, MessageIcon icon) override;
    void ShowProblem(const RunProblem& problem) override;

private:
    void ShowEvent(const RunEvent& event);
    void SetStatusText(const std::string& text, const std::vector<std::string>& paths = {});
    void SetFileCount(const std::string& text);
    void SetProgressRange(int max);
    void SetProgressPosition(int position);
    void ShowPlan(std::vector<FileEntry> plan);
    void Settle(AfterRun next);
    void ShowClosingMessage(const ClosingMessage& message);
    void BlinkOver();

    MainWindow& m_window;
    RunController& m_run;
    DialogControls& m_controls;
    ProgressDisplay& m_display;
    ProgressScene& m_scene;
    ConfirmDialog& m_confirm;
    MessagePresenter& m_messages;
    RunTexts m_texts;
    ClosingBlink m_blink;
    // What the run reported after its closing message while the message blinks, in order.
    std::vector<RunEvent> m_heldEvents;
    FileReport m_files;
    // The closing message announced by its event: the box that shows it lists the files.
    std::string m_closingText;
};

}  // namespace kalvo
