#pragma once

#include "engine/run_texts.h"
#include "engine/run_view.h"

namespace kalvo {

class ConfirmDialog;
class DialogControls;
class MainWindow;
class MessagePresenter;
class ProgressDisplay;
class ProgressScene;
class RunController;

// What the worker's reports do in the main window, carried out on the user interface thread (the
// worker reaches it through UiThreadRunView): the run's phase, status and file count texts, the hidden
// progress control, the panels, the scene, the confirmation dialog and the message boxes.
class WindowRunTarget : public RunView {
public:
    WindowRunTarget(MainWindow& window, RunController& run, DialogControls& controls, ProgressDisplay& display,
                    ProgressScene& scene, ConfirmDialog& confirm, MessagePresenter& messages,
                    const TextSource& texts);

    // Previews cost a decode of every copied picture; they are made only for panels that show them.
    PictureNeeds Pictures() const override;
    void TakeControlValues() override;
    void BeginClosing() override;
    void UpdateControlStates() override;
    void CardsPolled(const StringList& cards) override;

    void SetStatusText(const std::string& text) override;
    void SetFileCountText(const std::string& text) override;
    void SetProgressRange(int max) override;
    void SetProgressPosition(int position) override;
    void ShowCollectProgress(const std::string& searchText) override;
    void ShowNamingProgress(const std::string& text, int index, int count) override;

    void SetProgressTarget(double percent) override;
    void SetPulsePhase(int phase) override;
    void SetFilesLeft(int count) override;
    void DrawProgressBar() override;
    void ShowProgressBar() override;
    void DrawCounterPanel() override;

    void BeginCopyPhase(const RunProgress&) override {}
    void ReportFile(const FileOutcome&, const RunProgress&) override {}
    void EndCopyPhase(const RunProgress&) override {}
    void ReportRunProblem(const RunProblem& problem) override;

    void PrepareStripForRun() override;
    void EndStripRun() override;
    void AppendSkipEntry(const std::string& destPath) override;
    void AppendMovieEntry(const std::string& destPath) override;
    void AppendPictureEntry(Image preview, const std::string& destPath) override;
    void AppendLoadError() override;
    void ShowStrip() override;
    void ResetStripToIdle() override;

    void SetDriveActivity(int driveIndex, double activity) override;
    void FeedPicture(Image picture, int width, int height, double aspect, int64_t shootingTime) override;
    void ShowCaption(const std::string& text) override;
    void ClearSceneRunFlag() override;

    void ShowConfirmation(std::vector<FileEntry> plan) override;
    ConfirmAnswer ConfirmationAnswer() override;
    void HideConfirmation() override;

    void ShowMessageBox(const std::string& text, MessageIcon icon) override;
    void RequestClose() override;

private:
    MainWindow& m_window;
    RunController& m_run;
    DialogControls& m_controls;
    ProgressDisplay& m_display;
    ProgressScene& m_scene;
    ConfirmDialog& m_confirm;
    MessagePresenter& m_messages;
    RunTexts m_texts;
};

}  // namespace kalvo
