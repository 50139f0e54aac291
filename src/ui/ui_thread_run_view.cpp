#include "ui/ui_thread_run_view.h"

#include <QThread>

#include <utility>

namespace kalvo {

UiThreadRunView::UiThreadRunView(QObject& uiObject, RunView& target)
    : m_ui(uiObject), m_queue(uiObject), m_target(target), m_pictures(target.Pictures()) {}

template <typename Call>
void UiThreadRunView::HandOver(Call call) {
    if (QThread::currentThread() == m_ui.thread()) {
        call();
        return;
    }
    m_queue.Post(std::move(call));
}

template <typename Call>
auto UiThreadRunView::Wait(Call call) {
    if (QThread::currentThread() == m_ui.thread()) return call();
    return m_queue.PostAndWait(std::move(call));
}

void UiThreadRunView::TakeControlValues() {
    Wait([this] { m_target.TakeControlValues(); });
}

void UiThreadRunView::BeginClosing() {
    HandOver([this] { m_target.BeginClosing(); });
}

void UiThreadRunView::UpdateControlStates() {
    HandOver([this] { m_target.UpdateControlStates(); });
}

void UiThreadRunView::CardsPolled(const StringList& cards) {
    HandOver([this, cards] { m_target.CardsPolled(cards); });
}

void UiThreadRunView::SetStatusText(const std::string& text) {
    HandOver([this, text] { m_target.SetStatusText(text); });
}

void UiThreadRunView::SetFileCountText(const std::string& text) {
    HandOver([this, text] { m_target.SetFileCountText(text); });
}

void UiThreadRunView::SetProgressRange(int max) {
    HandOver([this, max] { m_target.SetProgressRange(max); });
}

void UiThreadRunView::SetProgressPosition(int position) {
    HandOver([this, position] { m_target.SetProgressPosition(position); });
}

void UiThreadRunView::ShowCollectProgress(const std::string& searchText) {
    HandOver([this, searchText] { m_target.ShowCollectProgress(searchText); });
}

void UiThreadRunView::ShowNamingProgress(const std::string& text, int index, int count) {
    HandOver([this, text, index, count] { m_target.ShowNamingProgress(text, index, count); });
}

void UiThreadRunView::SetProgressTarget(double percent) {
    HandOver([this, percent] { m_target.SetProgressTarget(percent); });
}

void UiThreadRunView::SetPulsePhase(int phase) {
    HandOver([this, phase] { m_target.SetPulsePhase(phase); });
}

void UiThreadRunView::SetFilesLeft(int count) {
    HandOver([this, count] { m_target.SetFilesLeft(count); });
}

void UiThreadRunView::DrawProgressBar() {
    HandOver([this] { m_target.DrawProgressBar(); });
}

void UiThreadRunView::ShowProgressBar() {
    HandOver([this] { m_target.ShowProgressBar(); });
}

void UiThreadRunView::DrawCounterPanel() {
    HandOver([this] { m_target.DrawCounterPanel(); });
}

void UiThreadRunView::BeginCopyPhase(const RunProgress& progress) {
    HandOver([this, progress] { m_target.BeginCopyPhase(progress); });
}

void UiThreadRunView::ReportFile(const FileOutcome& outcome, const RunProgress& progress) {
    HandOver([this, outcome, progress] { m_target.ReportFile(outcome, progress); });
}

void UiThreadRunView::EndCopyPhase(const RunProgress& progress) {
    HandOver([this, progress] { m_target.EndCopyPhase(progress); });
}

void UiThreadRunView::ReportRunProblem(const RunProblem& problem) {
    Wait([this, problem] { m_target.ReportRunProblem(problem); });
}

void UiThreadRunView::PrepareStripForRun() {
    HandOver([this] { m_target.PrepareStripForRun(); });
}

void UiThreadRunView::EndStripRun() {
    HandOver([this] { m_target.EndStripRun(); });
}

void UiThreadRunView::AppendSkipEntry(const std::string& destPath) {
    HandOver([this, destPath] { m_target.AppendSkipEntry(destPath); });
}

void UiThreadRunView::AppendMovieEntry(const std::string& destPath) {
    HandOver([this, destPath] { m_target.AppendMovieEntry(destPath); });
}

void UiThreadRunView::AppendPictureEntry(Image preview, const std::string& destPath) {
    HandOver([this, preview = std::move(preview), destPath]() mutable {
        m_target.AppendPictureEntry(std::move(preview), destPath);
    });
}

void UiThreadRunView::AppendLoadError() {
    HandOver([this] { m_target.AppendLoadError(); });
}

void UiThreadRunView::ShowStrip() {
    HandOver([this] { m_target.ShowStrip(); });
}

void UiThreadRunView::ResetStripToIdle() {
    HandOver([this] { m_target.ResetStripToIdle(); });
}

void UiThreadRunView::SetDriveActivity(int driveIndex, double activity) {
    HandOver([this, driveIndex, activity] { m_target.SetDriveActivity(driveIndex, activity); });
}

void UiThreadRunView::FeedPicture(Image picture, int width, int height, double aspect, int64_t shootingTime) {
    HandOver([this, picture = std::move(picture), width, height, aspect, shootingTime]() mutable {
        m_target.FeedPicture(std::move(picture), width, height, aspect, shootingTime);
    });
}

void UiThreadRunView::ShowCaption(const std::string& text) {
    HandOver([this, text] { m_target.ShowCaption(text); });
}

void UiThreadRunView::ClearSceneRunFlag() {
    HandOver([this] { m_target.ClearSceneRunFlag(); });
}

void UiThreadRunView::ShowConfirmation(std::vector<FileEntry> plan) {
    HandOver([this, plan = std::move(plan)]() mutable { m_target.ShowConfirmation(std::move(plan)); });
}

ConfirmAnswer UiThreadRunView::ConfirmationAnswer() {
    return Wait([this] { return m_target.ConfirmationAnswer(); });
}

void UiThreadRunView::HideConfirmation() {
    HandOver([this] { m_target.HideConfirmation(); });
}

void UiThreadRunView::ShowMessageBox(const std::string& text, MessageIcon icon) {
    Wait([this, text, icon] { m_target.ShowMessageBox(text, icon); });
}

void UiThreadRunView::RequestClose() {
    HandOver([this] { m_target.RequestClose(); });
}

}  // namespace kalvo
