#include "cli/terminal_run_view.h"

#include <algorithm>
#include <cinttypes>

#include "app/builtin_strings.h"
#include "app/skip_reason_text.h"
#include "app/terminal_text.h"
#include "engine/model/run_texts.h"
#include "engine/model/text_source.h"
#include "platform/string_list.h"
#include "platform/system_info.h"
#include "platform/terminal.h"
#include "platform/text_columns.h"
#include "platform/text_case.h"

namespace kalvo {

namespace {

// A status text on one line: its line breaks become spaces.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string ClockText(int64_t seconds) {
    ClockDuration d = RunTexts::SplitDuration(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", d.hours, d.minutes, d.seconds);
    return text;
}

// True when `answer` is one of the comma-separated `yesWords`, in any letter case.
bool MeansYes(const std::string& answer, const std::string& yesWords) {
    const std::string typed = WithLetterCase(TrimWhiteSpace(answer), LetterCase::Lower);
    StringList words;
    SplitList(yesWords, ",", words);
    for (const std::string& word : words)
        if (!typed.empty() && typed == WithLetterCase(TrimWhiteSpace(word), LetterCase::Lower)) return true;
    return false;
}

std::string TextOf(const TextSource& texts, int id, const std::vector<TextArg>& args = {}) {
    return texts.Format(id, args);
}

// The columns of the widest of the words for a file's outcome, and one more: the paths that follow
// them start in one column, in every language.
int OutcomeWordColumns(const TextSource& texts) {
    int widest = 0;
    for (int id : {kCopiedWordText, kSkippedWordText, kFailedWordText})
        widest = std::max(widest, DisplayColumns(TextOf(texts, id)));
    return widest + 1;
}

}  // namespace

TerminalRunView::TerminalRunView(const TextSource& texts, ProgressStyle style, std::FILE* out, std::FILE* err,
                                 const StopSignals* stop)
    : m_texts(texts),
      m_style(style),
      m_out(out),
      m_err(err),
      m_stop(stop),
      m_wordColumns(OutcomeWordColumns(texts)) {}

void TerminalRunView::Receive(RunEvent event) {
    std::visit(Overloaded{
                   [this](const StatusText& status) { ShowStatus(status.text); },
                   [this](const RunSummary& summary) {
                       m_summary = summary.text;
                       ShowStatus(summary.text);
                   },
                   [this](const FolderSearched& folder) { ShowFolderSearched(folder.searchText); },
                   [this](const FileNamed& named) { ShowNaming(named.text); },
                   [this](const PlanToConfirm& plan) { ShowPlan(plan.plan); },
                   [this](const CopyStarted& start) { BeginCopyPhase(start.progress); },
                   [this](const FileFinished& finished) { ReportFile(finished.outcome, finished.progress); },
                   [this](const CopyEnded& end) { EndCopyPhase(end.progress); },
                   // Shown once: a terminal does not blink, and the run ends without waiting for it.
                   [this](const ClosingMessage& closing) {
                       if (closing.style == ClosingStyle::Blink) ShowStatus(closing.text);
                   },
                   [](const auto&) {},
               },
               event);
}

void TerminalRunView::ShowStatus(const std::string& text) {
    // During the copy phase the per-file lines or the bar say it better.
    if (m_copyPhase || text.empty() || text == m_lastStatus) return;
    m_lastStatus = text;
    ClearTransient();
    std::fprintf(m_out, "%s\n", text.c_str());
    std::fflush(m_out);
}

void TerminalRunView::BeginCopyPhase(const RunProgress& progress) {
    m_copyPhase = true;
    m_progress = progress;
    if (m_style == ProgressStyle::Bar) DrawBar();
}

void TerminalRunView::ReportFile(const FileOutcome& outcome, const RunProgress& progress) {
    m_progress = progress;
    PrintOutcome(outcome);
    if (m_style == ProgressStyle::Bar) DrawBar();
    std::fflush(m_out);
}

void TerminalRunView::EndCopyPhase(const RunProgress& progress) {
    m_copyPhase = false;
    m_progress = progress;
    if (m_style != ProgressStyle::Bar) return;
    // The finished bar stays on screen above the summary.
    DrawBar();
    std::fputc('\n', m_out);
    m_transientShown = false;
}

void TerminalRunView::ShowProblem(const RunProblem& problem) {
    const int stepText = RunStepText(problem.step);
    const int word = problem.warning ? kFirstMessageKindText + static_cast<int>(MessageIcon::Warning) : kFailedWordText;
    PrintLine(m_err, OutcomeWord(word) + TextOf(m_texts, stepText) + ": " + EscapeForTerminal(problem.reason));
    std::fflush(m_err);
}

std::string TerminalRunView::OutcomeWord(int id) const {
    return PadToColumns(TextOf(m_texts, id), m_wordColumns);
}

// Every skipped file is named with its reason, whichever the style: a picture left on the card is
// something the user has to know about. A skip that the collision rule alone explains is part of the
// run's output; a name kept although the rule said to replace it is a warning.
void TerminalRunView::PrintOutcome(const FileOutcome& outcome) {
    const TextSource& texts = m_texts;
    const std::string source = EscapeForTerminal(outcome.source);
    const std::string dest = EscapeForTerminal(outcome.dest);
    if (outcome.result == FileResult::Copied && m_style == ProgressStyle::Lines)
        PrintLine(m_out, OutcomeWord(kCopiedWordText) + source + " -> " + dest);
    if (outcome.result == FileResult::Skipped) {
        const std::string reason = SkipReasonText(texts, outcome, dest);
        const bool expected = outcome.skipReason == SkipReason::NameTaken ||
                              outcome.skipReason == SkipReason::ImportedBefore ||
                              outcome.skipReason == SkipReason::ShotNotImported;
        PrintLine(expected ? m_out : m_err,
                  OutcomeWord(kSkippedWordText) + source + " -> " + dest + " (" + reason + ")");
    }
    for (const FileProblem& problem : outcome.problems)
        PrintLine(m_err, OutcomeWord(kFailedWordText) + source + ": " +
                             TextOf(texts, FileStepText(problem.step)) + ": " +
                             EscapeForTerminal(problem.reason));
}

// A whole line, on a line of its own even while the bar is shown.
void TerminalRunView::PrintLine(std::FILE* stream, const std::string& text) {
    ClearTransient();
    std::fprintf(stream, "%s\n", text.c_str());
}

void TerminalRunView::ShowFolderSearched(const std::string& searchText) {
    if (m_style == ProgressStyle::Bar)
        PrintTransient(OneLine(RunTexts(m_texts).Collecting(EscapeForTerminal(searchText))));
}

void TerminalRunView::ShowNaming(const std::string& text) {
    if (m_style == ProgressStyle::Bar)
        PrintTransient(OneLine(RunTexts(m_texts).Naming(EscapeForTerminal(text))));
}

void TerminalRunView::ShowPlan(const std::vector<FileEntry>& plan) {
    ClearTransient();
    for (const FileEntry& entry : plan) {
        std::fprintf(m_out, "%s\t%s\n", EscapeForTerminal(entry.SourcePath()).c_str(),
                     EscapeForTerminal(entry.DestPath()).c_str());
    }
    std::fflush(m_out);
    m_planCount = plan.size();
    m_answer = ConfirmAnswer::Pending;
}

// The worker shows the plan, then its waiting status, then asks for the answer: the question is
// put only now, so that the status line does not land after the user has already answered. It goes
// to the terminal with its answer: standard output may be a file or a pipe that nobody reads.
ConfirmAnswer TerminalRunView::ConfirmationAnswer() {
    if (m_answer != ConfirmAnswer::Pending) return m_answer;
    const TextSource& texts = m_texts;
    std::string answer;
    switch (AskOnTerminal(texts.Format(kConfirmQuestionText, {static_cast<int64_t>(m_planCount)}), answer, m_stop)) {
        case TerminalAnswer::Given:
            m_answer = MeansYes(answer, texts.Format(kConfirmYesText, {})) ? ConfirmAnswer::Continue
                                                                          : ConfirmAnswer::Stop;
            break;
        // Without a terminal nobody can consent, so the run stops as declined.
        case TerminalAnswer::None: m_answer = ConfirmAnswer::Stop; break;
        // The signal has cancelled the run, which ends as cancelled rather than declined.
        case TerminalAnswer::Interrupted: return ConfirmAnswer::Pending;
    }
    return m_answer;
}

void TerminalRunView::ShowMessage(const std::string& text, MessageIcon icon) {
    ClearTransient();
    std::fprintf(m_err, "%s\n", MessageForTerminal(m_texts, icon, text).c_str());
    std::fflush(m_err);
}

void TerminalRunView::DrawBar() {
    const RunProgress& p = m_progress;
    const std::string left = p.remaining >= 0 ? ClockText(p.remaining) : "-:--:--";
    char counts[96];
    std::snprintf(counts, sizeof counts, " %4d/%-4d %8.1f/%.1f MB", p.handled, p.count,
                  RunTexts::Mebibytes(p.copiedBytes), RunTexts::Mebibytes(p.totalBytes));
    const std::string numbers = counts + TextOf(m_texts, kBarTimesText, {ClockText(p.elapsed), left});
    const int width = std::clamp(TerminalColumns() - DisplayColumns(numbers) - 3, 10, 50);
    const int filled = p.count > 0 ? width * p.handled / p.count : width;
    PrintTransient("[" + std::string(filled, '#') + std::string(width - filled, '.') + "]" + numbers);
}

// A line that the next one overwrites: the bar, the folder being searched, the naming progress.
void TerminalRunView::PrintTransient(const std::string& text) {
    const std::string line = CutToColumns(text, std::max(TerminalColumns() - 1, 10));
    std::fprintf(m_out, "\r\033[K%s", line.c_str());
    std::fflush(m_out);
    m_transientShown = true;
}

void TerminalRunView::ClearTransient() {
    if (!m_transientShown) return;
    std::fprintf(m_out, "\r\033[K");
    m_transientShown = false;
}

}  // namespace kalvo
