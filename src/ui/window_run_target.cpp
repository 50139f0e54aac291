#include "ui/window_run_target.h"

#include <QProgressBar>

#include "progress/progress_display.h"
#include "progress/progress_scene.h"
#include "ui/confirm_dialog.h"
#include "ui/dialog_controls.h"
#include "ui/main_window.h"
#include "ui/main_window_ids.h"
#include "ui/message_presenter.h"
#include "ui/run_controller.h"

namespace kalvo {

WindowRunTarget::WindowRunTarget(MainWindow& window, RunController& run, DialogControls& controls,
                                 ProgressDisplay& display, ProgressScene& scene, ConfirmDialog& confirm,
                                 MessagePresenter& messages, const TextSource& texts)
    : m_window(window),
      m_run(run),
      m_controls(controls),
      m_display(display),
      m_scene(scene),
      m_confirm(confirm),
      m_messages(messages),
      m_texts(texts) {}

PictureNeeds WindowRunTarget::Pictures() const { return {m_display.PictureWidth(), m_scene.ShowsPictures()}; }

void WindowRunTarget::TakeControlValues() { m_window.TakeControlValues(); }
void WindowRunTarget::BeginClosing() { m_run.EnterClosing(); }
void WindowRunTarget::UpdateControlStates() { m_window.UpdateControlStates(); }
void WindowRunTarget::CardsPolled(const StringList& cards) { m_window.ShowPolledCards(cards); }

void WindowRunTarget::SetStatusText(const std::string& text) { m_controls.SetText(ids::kStatus, text); }
void WindowRunTarget::SetFileCountText(const std::string& text) { m_controls.SetText(ids::kFileCount, text); }

void WindowRunTarget::SetProgressRange(int max) {
    if (QProgressBar* bar = m_controls.Progress(ids::kHiddenProgress)) bar->setRange(0, max);
}

void WindowRunTarget::SetProgressPosition(int position) {
    if (QProgressBar* bar = m_controls.Progress(ids::kHiddenProgress)) bar->setValue(position);
}

void WindowRunTarget::ShowCollectProgress(const std::string& searchText) {
    SetStatusText(m_texts.Collecting(searchText));
}

void WindowRunTarget::ShowNamingProgress(const std::string& text, int index, int) {
    SetStatusText(m_texts.Naming(text));
    m_display.SetFilesLeft(index);
    m_display.DrawCounterPanel();
}

void WindowRunTarget::SetProgressTarget(double percent) { m_display.SetProgressTarget(percent); }
void WindowRunTarget::SetPulsePhase(int phase) { m_display.SetPulsePhase(phase); }
void WindowRunTarget::SetFilesLeft(int count) { m_display.SetFilesLeft(count); }
void WindowRunTarget::DrawProgressBar() { m_display.DrawProgressBar(); }
void WindowRunTarget::ShowProgressBar() { m_display.ShowProgressBar(); }
void WindowRunTarget::DrawCounterPanel() { m_display.DrawCounterPanel(); }

void WindowRunTarget::PrepareStripForRun() { m_display.PrepareStripForRun(); }
void WindowRunTarget::EndStripRun() { m_display.EndStripRun(); }
void WindowRunTarget::AppendSkipEntry(const std::string& destPath) { m_display.AppendSkipEntry(destPath); }
void WindowRunTarget::AppendMovieEntry(const std::string& destPath) { m_display.AppendMovieEntry(destPath); }
void WindowRunTarget::AppendPictureEntry(Image preview, const std::string& destPath) {
    m_display.AppendPictureEntry(preview, destPath);
}
void WindowRunTarget::AppendLoadError() { m_display.AppendLoadError(); }
void WindowRunTarget::ShowStrip() { m_display.ShowStrip(); }
void WindowRunTarget::ResetStripToIdle() { m_display.ResetStripToIdle(); }

void WindowRunTarget::SetDriveActivity(int driveIndex, double activity) {
    m_scene.SetDriveActivity(driveIndex, activity);
}
void WindowRunTarget::FeedPicture(Image picture, int width, int height, double aspect, int64_t shootingTime) {
    m_scene.FeedPicture(picture, width, height, aspect, shootingTime);
}
void WindowRunTarget::ShowCaption(const std::string& text) { m_scene.ShowCaption(text); }
void WindowRunTarget::ClearSceneRunFlag() { m_scene.SetRunning(false); }

void WindowRunTarget::ShowConfirmation(std::vector<FileEntry> plan) {
    m_confirm.Fill(std::move(plan));
    m_confirm.ShowCentred();
}
ConfirmAnswer WindowRunTarget::ConfirmationAnswer() { return m_confirm.Answer(); }
void WindowRunTarget::HideConfirmation() { m_confirm.hide(); }

void WindowRunTarget::ReportRunProblem(const RunProblem& problem) { ShowMessageBox(problem.reason, MessageIcon::Error); }

void WindowRunTarget::ShowMessageBox(const std::string& text, MessageIcon icon) {
    if (m_run.Unattended()) return;
    m_messages.Show(text, icon);
}
void WindowRunTarget::RequestClose() { m_run.RequestClose(CloseRequest::AfterRun); }

}  // namespace kalvo
