#pragma once

#include <QObject>

#include "engine/run_view.h"
#include "ui/hand_over_queue.h"

namespace kalvo {

// Carries every report of the worker over to the user interface thread, where `target` (the window's
// own view of a run) carries it out. Hands-over calls are queued with copies of their values and
// return at once; the calls the worker waits for ([waits] in RunView) block the worker, never the user
// interface thread, until the target has answered. Queued and blocking calls keep the worker's order.
// Called on the user interface thread itself (a run carried out there), every call goes straight through.
class UiThreadRunView : public RunView {
public:
    // `uiObject` lives on the user interface thread and outlives every run; `target` is used there only.
    UiThreadRunView(QObject& uiObject, RunView& target);

    PictureNeeds Pictures() const override { return m_pictures; }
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
    void BeginCopyPhase(const RunProgress& progress) override;
    void ReportFile(const FileOutcome& outcome, const RunProgress& progress) override;
    void EndCopyPhase(const RunProgress& progress) override;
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
    template <typename Call>
    void HandOver(Call call);
    template <typename Call>
    auto Wait(Call call);

    QObject& m_ui;
    HandOverQueue m_queue;
    RunView& m_target;
    PictureNeeds m_pictures;
};

}  // namespace kalvo
