/*
 * Turns each event of a run into changes of the main window's controls, then passes the same event
 * to the progress display and the scene. Receive is the way in and ShowEvent picks the handler by
 * the event's type. A blinking closing message interrupts that path: later events queue up, the
 * run's end is held, and BlinkOver replays the queue before it lets the end through. The message
 * boxes draw on what earlier events left behind, namely the closing text and the list of finished
 * files.
 */
#include "ui/window_run_target.h"

#include <QProgressBar>

#include <cstdint>
#include <utility>

#include "progress/progress_display.h"
#include "scene/progress_scene.h"
#include "ui/confirm_dialog.h"
#include "ui/dialog_controls.h"
#include "ui/main_window.h"
#include "ui/main_window_ids.h"
#include "ui/message_presenter.h"
#include "ui/run_controller.h"
#include "ui/shortened_paths.h"
#include "ui/static_control.h"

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
      m_texts(texts),
      m_blink([this](const std::string& text) { SetStatusText(text); }),
      m_files(texts) {}

// A preview as wide as the strip is drawn without enlarging it; the strip sizes it to itself.
PictureNeeds WindowRunTarget::Pictures() const { return {m_display.PictureWidth(), m_scene.ShowsPictures()}; }

// The window's own controls first: a run that settles has its controls back before the panels draw.
// While the closing message blinks, what follows it waits, as it did when the worker blinked.
void WindowRunTarget::Receive(RunEvent event) {
    // Tested before ShowEvent, so the closing message that starts the blink still reaches the
    // display and the scene; the events after it are the ones that queue.
    if (m_blink.Running()) {
        m_heldEvents.push_back(std::move(event));
        return;
    }
    ShowEvent(event);
    m_display.Receive(event);
    m_scene.Receive(event);
}

void WindowRunTarget::ShowEvent(const RunEvent& event) {
    // The generic lambda at the end takes the event types that change no control here. The exact
    // overloads win over it, and Receive still passes those events on.
    std::visit(
        Overloaded{
            [this](const RunStarted&) {
                m_display.SmoothPictures(m_window.State().settings.m_bilinear);
                // The file list and the closing text outlive a run, so they are emptied here;
                // otherwise a box of this run could list the files of the one before.
                m_files.Clear();
                m_closingText.clear();
                SetFileCount("-/-");
                SetProgressPosition(0);
            },
            [this](const StatusText& status) { SetStatusText(status.text, status.paths); },
            [this](const FolderSearched& folder) {
                SetStatusText(m_texts.Collecting(folder.searchText), {RunTexts::SearchedFolder(folder.searchText)});
            },
            [this](const FileNamed& named) { SetStatusText(m_texts.Naming(named.text)); },
            [this](const PlanToConfirm& plan) { ShowPlan(plan.plan); },
            [this](const CopyStarted& start) {
                m_confirm.hide();
                // The hidden progress control takes its range as a 16-bit value.
                SetProgressRange(static_cast<uint16_t>(start.progress.count));
            },
            [this](const FileStarted& file) {
                SetProgressPosition(file.index);
                SetFileCount(RunTexts::FileCount(file.index, file.count));
            },
            [this](const FileFinished& finished) {
                // A skipped file goes into the report too, but leaves the bar where FileStarted
                // put it.
                m_files.Add(finished.outcome);
                if (finished.outcome.result != FileResult::Skipped) SetProgressPosition(finished.progress.handled);
            },
            [this](const CopyEnded& end) { SetFileCount(RunTexts::FileCount(end.progress.handled, end.progress.count)); },
            [this](const RunSummary& summary) {
                SetStatusText(summary.text);
                m_window.NotifyRunEnded(summary.text);
            },
            [this](const CardsPolled& polled) { m_window.ShowPolledCards(polled.cards); },
            [this](const RunClosing&) { m_run.EnterClosing(); },
            [this](const ClosingMessage& message) { ShowClosingMessage(message); },
            [this](const RunSettled& settled) { Settle(settled.next); },
            [](const auto&) {},
        },
        event);
}

// A long path would push the status's last lines (the time left) out of sight.
void WindowRunTarget::SetStatusText(const std::string& text, const std::vector<std::string>& paths) {
    // Without a status control there is nothing to measure against, so the text is passed on
    // unshortened.
    const StaticControl* status = m_controls.Static(ids::kStatus);
    m_controls.SetText(ids::kStatus, status == nullptr ? text : ShortenedPaths::Fit(*status, text, paths));
}

void WindowRunTarget::SetFileCount(const std::string& text) { m_controls.SetText(ids::kFileCount, text); }

void WindowRunTarget::SetProgressRange(int max) {
    if (QProgressBar* bar = m_controls.Progress(ids::kHiddenProgress)) bar->setRange(0, max);
}

void WindowRunTarget::SetProgressPosition(int position) {
    if (QProgressBar* bar = m_controls.Progress(ids::kHiddenProgress)) bar->setValue(position);
}

// Takes the plan by value: the event is const here and still goes to the display and the scene, so
// the dialog gets a copy of its own.
void WindowRunTarget::ShowPlan(std::vector<FileEntry> plan) {
    m_confirm.Fill(std::move(plan));
    m_confirm.ShowCentred();
}

// The controls come back first. The close asked for here is carried out by
// WindowRun::RunPhaseChanged once the run is idle.
void WindowRunTarget::Settle(AfterRun next) {
    m_window.UpdateControlStates();
    if (next == AfterRun::Quit) m_run.RequestClose(CloseRequest::AfterRun);
}

// The text is kept for either style, because ShowMessage compares against it. The hold comes
// before the blink, so that BlinkOver has one to release.
void WindowRunTarget::ShowClosingMessage(const ClosingMessage& message) {
    m_closingText = message.text;
    if (message.style != ClosingStyle::Blink) return;
    m_run.HoldEnd();
    m_blink.Start(message.text, ClosingBlink::TimesAfter(message.ending), [this] { BlinkOver(); });
}

// The held events first, then the run's end: its completion stays behind its events.
void WindowRunTarget::BlinkOver() {
    // Receive can queue again if a replayed event starts another blink, so the loop walks a local
    // list and not the member. The clear gives the moved-from vector a definite empty state.
    std::vector<RunEvent> held = std::move(m_heldEvents);
    m_heldEvents.clear();
    for (RunEvent& event : held) Receive(std::move(event));
    m_run.ReleaseEnd();
}

ConfirmAnswer WindowRunTarget::ConfirmationAnswer() { return m_confirm.Answer(); }

void WindowRunTarget::ShowMessage(const std::string& text, MessageIcon icon) {
    // Comes before the Unattended test, so a stop signal taken up here can still keep the box from
    // opening.
    m_window.CatchUpOnStopSignal();
    if (m_run.Unattended()) return;
    // The file list goes with the box whose text equals the announced closing message. The test
    // for empty keeps a blank message from matching when none was announced.
    const bool closing = !m_closingText.empty() && text == m_closingText;
    m_messages.Show(text, icon, closing ? m_files.Text() : std::string());
}

void WindowRunTarget::ShowProblem(const RunProblem& problem) {
    ShowMessage(problem.reason, problem.warning ? MessageIcon::Warning : MessageIcon::Error);
}

}  // namespace kalvo
