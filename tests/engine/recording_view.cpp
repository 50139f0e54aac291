/*
 * Stands in for the window in engine tests by turning the worker's calls into text lines of a
 * shared call log, so that a test can compare what happened and in which order. Record appends a
 * line and then fires the triggers that At and CancelAt have set up beforehand. The copy phase
 * calls fill the progress and outcomes vectors instead and log nothing, so no trigger can wait for
 * them.
 */
#include "engine/recording_view.h"

#include <cstdio>

#include "engine/file_list.h"
#include "platform/image.h"

namespace kalvo::test {
namespace {

std::string Number(double value) {
    // %g drops trailing zeros and keeps six significant digits: 2.0 becomes "2" and 12.5 stays
    // "12.5".
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string SizeOf(const Image& image) {
    return std::to_string(image.GetWidth()) + "x" + std::to_string(image.GetHeight());
}

const char* IconName(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Error: return "error";
        case MessageIcon::Warning: return "warning";
        case MessageIcon::Information: return "information";
    }
    return "?";
}

}  // namespace

void RecordingView::CancelAt(const std::string& prefix, int occurrence) {
    At(prefix, occurrence, [this] { m_context.m_cancel = true; });
}

void RecordingView::At(const std::string& prefix, int occurrence, std::function<void()> action) {
    m_triggers.push_back({prefix, occurrence, std::move(action)});
}

void RecordingView::Record(const std::string& line) {
    m_log.push_back(line);
    for (Trigger& trigger : m_triggers) {
        // With start position 0, rfind can match only at the beginning of the line. A trigger set
        // for occurrence 2 falls to 1 at the first match and to 0 at the second, which runs the
        // action; after that it is spent.
        if (line.rfind(trigger.prefix, 0) != 0 || trigger.occurrence <= 0) continue;
        if (--trigger.occurrence == 0) trigger.action();
    }
}

void RecordingView::BeginClosing() {
    // A second call without NewRun in between gets a line of its own, so a run that closes twice
    // shows up in the log.
    Record(m_closing ? "Closing again" : "Closing");
    m_closing = true;
}

void RecordingView::UpdateControlStates() {
    // The window enables its controls by the run's phase, so the run must have begun closing here.
    Record(m_closing ? "UpdateControlStates" : "UpdateControlStates while running");
}

void RecordingView::ShowNamingProgress(const std::string& text, int index, int count) {
    namingTexts.push_back(text);
    Record("Naming: " + std::to_string(index) + "/" + std::to_string(count));
}

void RecordingView::SetProgressTarget(double percent) { Record("Target: " + Number(percent)); }

void RecordingView::BeginCopyPhase(const RunProgress& start) {
    // Starting over keeps only the latest copy phase: after three files and the end, progress
    // holds five entries. The outcomes are not cleared and add up over runs.
    progress.clear();
    progress.push_back(start);
}

void RecordingView::ReportFile(const FileOutcome& outcome, const RunProgress& after) {
    outcomes.push_back(outcome);
    progress.push_back(after);
}

void RecordingView::EndCopyPhase(const RunProgress& end) { progress.push_back(end); }

void RecordingView::ReportRunProblem(const RunProblem& problem) {
    Record(std::string("RunProblem: ") + RunStepName(problem.step) + ": " + problem.reason);
}

void RecordingView::AppendPictureEntry(Image preview, const std::string& destPath) {
    Record("Picture: " + SizeOf(preview) + " " + destPath);
}

void RecordingView::SetDriveActivity(int driveIndex, double activity) {
    Record("Activity: " + std::to_string(driveIndex) + "=" + Number(activity));
}

void RecordingView::FeedPicture(Image picture, int width, int height, double aspect, int64_t shootingTime) {
    Record("Feed: " + SizeOf(picture) + " bpp" + std::to_string(picture.GetBpp()) + " " + std::to_string(width) +
           "x" + std::to_string(height) + " aspect " + Number(aspect) + " time " + std::to_string(shootingTime));
}

void RecordingView::ShowConfirmation(std::vector<FileEntry> plan) {
    Record("ConfirmShow: " + std::to_string(plan.size()));
}

ConfirmAnswer RecordingView::ConfirmationAnswer() {
    Record("ConfirmAnswer");
    // Polls are logged even while Pending. With pendingPolls at 2, the first two calls return
    // Pending and later ones return the answer.
    if (pendingPolls > 0) {
        --pendingPolls;
        return ConfirmAnswer::Pending;
    }
    return answer;
}

void RecordingView::ShowMessageBox(const std::string& text, MessageIcon icon) {
    Record(std::string("Box(") + IconName(icon) + "): " + text);
}

}  // namespace kalvo::test
