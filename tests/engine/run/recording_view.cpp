/*
 * Turns what the worker sends and asks into text lines that tests can compare. An event enters
 * through Receive, which first keeps the data a line cannot hold and then logs the line;
 * confirmation polls, messages and problems are logged directly. Each line ends in Record, which
 * appends it under m_mutex and runs the triggers waiting for it, so a test can act at an exact
 * point of a run.
 */
#include "engine/run/recording_view.h"

#include <cstdio>

#include "platform/image.h"

namespace kalvo::test {
namespace {

// %g drops trailing zeros, so an activity of 2.0 reads "4=2" in the log, where std::to_string
// would give "4=2.000000".
std::string Number(double value) {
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

const char* ResultName(FileResult result) {
    switch (result) {
        case FileResult::Copied: return "copied";
        case FileResult::Skipped: return "skipped";
        case FileResult::Failed: return "failed";
    }
    return "?";
}

const char* EndingName(RunEnding ending) {
    switch (ending) {
        case RunEnding::Copied: return "copied";
        case RunEnding::NothingCopied: return "nothing copied";
        case RunEnding::Cancelled: return "cancelled";
    }
    return "?";
}

const char* NextName(AfterRun next) {
    switch (next) {
        case AfterRun::Stay: return "stay";
        case AfterRun::ShowIdle: return "idle strip";
        case AfterRun::Quit: return "quit";
    }
    return "?";
}

// The kinds share no common prefix, so a trigger has to name the kind it waits for, such as "Skip:
// ".
std::string EntryLine(const StripEntry& entry) {
    switch (entry.kind) {
        case StripEntryKind::Picture: return "Picture: " + SizeOf(entry.preview) + " " + entry.dest;
        case StripEntryKind::Movie: return "Movie: " + entry.dest;
        case StripEntryKind::Skip: return "Skip: " + entry.dest;
        case StripEntryKind::LoadError: return "LoadError";
    }
    return "?";
}

std::string Counted(int index, int count) { return std::to_string(index) + "/" + std::to_string(count); }

}  // namespace

void RecordingView::CancelAt(const std::string& prefix, int occurrence) {
    At(prefix, occurrence, [this] { m_cancel = true; });
}

// Counts only lines logged from now on. Register triggers before the run starts and not from an
// action: the list grows here without m_mutex, while Record walks it.
void RecordingView::At(const std::string& prefix, int occurrence, std::function<void()> action) {
    m_triggers.push_back({prefix, occurrence, std::move(action)});
}

void RecordingView::Record(const std::string& line) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_log.push_back(line);
    threadLines.emplace_back(std::this_thread::get_id(), line);
    for (Trigger& trigger : m_triggers) {
        // A prefix matches at the start of the line only, and "Outcome: 2" also matches "Outcome:
        // 21". A count of 0 means the trigger has fired, so it runs once.
        if (line.rfind(trigger.prefix, 0) != 0 || trigger.occurrence <= 0) continue;
        // Counted down before the action runs, so a line the action logs itself cannot fire the
        // same trigger again. With occurrence 2 the first match leaves 1 and the second fires.
        if (--trigger.occurrence == 0) trigger.action();
    }
}

// There is no catch-all here, so a new kind of event does not compile until it has a line.
// std::visit needs one return type throughout, hence the explicit std::string on lambdas that
// return literals.
std::string RecordingView::LineOf(const RunEvent& event) {
    return std::visit(
        Overloaded{
            [](const RunStarted&) -> std::string { return "Started"; },
            [](const StatusText& status) -> std::string { return "Status: " + status.text; },
            [](const FolderSearched& folder) -> std::string { return "Collect: " + folder.searchText; },
            [](const FileNamed& named) -> std::string { return "Naming: " + Counted(named.index, named.count); },
            [](const PlanToConfirm& plan) -> std::string { return "Plan: " + std::to_string(plan.plan.size()); },
            [](const CopyStarted& start) -> std::string {
                return "CopyStart: " + std::to_string(start.progress.count);
            },
            [](const FileStarted& file) -> std::string { return "File: " + Counted(file.index, file.count); },
            [](const FileFinished& finished) -> std::string {
                return "Outcome: " + std::to_string(finished.outcome.index) + " " +
                       ResultName(finished.outcome.result);
            },
            [](const CopyEnded& end) -> std::string {
                return "CopyEnd: " + Counted(end.progress.handled, end.progress.count);
            },
            [](const StripEntry& entry) { return EntryLine(entry); },
            [](const DriveActivity& drive) -> std::string {
                return "Activity: " + std::to_string(drive.driveIndex) + "=" + Number(drive.activity);
            },
            [](const ScenePicture& fed) -> std::string {
                return "Feed: " + SizeOf(fed.picture) + " bpp" + std::to_string(fed.picture.GetBpp()) + " aspect " +
                       Number(fed.aspect) + " time " + std::to_string(fed.shootingTime);
            },
            [](const ClosingMessage& message) -> std::string {
                const char* style = message.style == ClosingStyle::Blink ? "blink" : "box";
                return std::string("Message(") + style + ", " + EndingName(message.ending) + "): " + message.text;
            },
            [](const RunSummary& summary) -> std::string { return "Summary: " + summary.text; },
            [](const CardsPolled& polled) -> std::string { return "CardsPolled: " + JoinList(polled.cards, ","); },
            [](const RunClosing& closing) -> std::string { return std::string("Closing: ") + EndingName(closing.ending); },
            [](const RunSettled& settled) -> std::string { return std::string("Settled: ") + NextName(settled.next); },
            [](const RunEnded&) -> std::string { return "Ended"; },
        },
        event);
}

// Runs without m_mutex. Drive activity, which can come from another thread, falls to the catch-all
// and touches none of these lists.
void RecordingView::Keep(const RunEvent& event) {
    std::visit(Overloaded{
                   [this](const FileNamed& named) { namingTexts.push_back(named.text); },
                   [this](const CopyStarted& start) {
                       // Only the progress starts afresh with each copy phase; outcomes, naming
                       // texts and entries add up over the runs of one view. Two finished files
                       // leave four items: start, two outcomes, end.
                       progress.clear();
                       progress.push_back(start.progress);
                   },
                   [this](const FileFinished& finished) {
                       outcomes.push_back(finished.outcome);
                       progress.push_back(finished.progress);
                   },
                   [this](const CopyEnded& end) { progress.push_back(end.progress); },
                   [this](const StripEntry& entry) { entries.push_back(entry); },
                   [](const auto&) {},
               },
               event);
}

void RecordingView::Receive(RunEvent event) {
    // Kept before it is logged, so that a trigger's action already finds this event in the lists.
    Keep(event);
    Record(LineOf(event));
}

ConfirmAnswer RecordingView::ConfirmationAnswer() {
    // Logged first, so an action on this line can still change the answer to this very poll. With
    // pendingPolls at 2 the worker gets Pending twice, then `answer` from there on.
    Record("ConfirmAnswer");
    if (pendingPolls > 0) {
        --pendingPolls;
        return ConfirmAnswer::Pending;
    }
    return answer;
}

void RecordingView::ShowMessage(const std::string& text, MessageIcon icon) {
    Record(std::string("Box(") + IconName(icon) + "): " + text);
}

void RecordingView::ShowProblem(const RunProblem& problem) {
    Record(std::string("RunProblem: ") + RunStepName(problem.step) + ": " + problem.reason);
}

}  // namespace kalvo::test
