#include "cli/terminal_run_view.h"

#include <algorithm>
#include <cinttypes>

#include "app/text_normalization.h"
#include "engine/file_list.h"
#include "engine/run_context.h"
#include "engine/run_texts.h"
#include "platform/system_info.h"
#include "platform/terminal.h"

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

}  // namespace

TerminalRunView::TerminalRunView(RunContext& context, ProgressStyle style, std::FILE* out, std::FILE* err)
    : m_context(context), m_style(style), m_out(out), m_err(err) {}

// Without controls, the cleaning the window applies to what the user types happens here, so a run
// sees the same settings whichever front end started it.
void TerminalRunView::TakeControlValues() { NormalizeSettingsText(m_context.m_settings); }

void TerminalRunView::SetStatusText(const std::string& text) {
    // Inside an entry the per-file line or the bar says it better; the blinking closing message
    // sets the same text several times and an empty text in between.
    if (m_entry >= 0 || text.empty() || text == m_lastStatus) return;
    m_lastStatus = text;
    if (m_copyPhase && m_transientShown) {
        // The finished bar stays on screen above the summary.
        std::fputc('\n', m_out);
        m_transientShown = false;
    }
    ClearTransient();
    std::fprintf(m_out, "%s\n", text.c_str());
    std::fflush(m_out);
}

void TerminalRunView::SetProgressRange(int max) {
    m_copyPhase = true;
    m_count = max;
    m_startTime = CurrentTime();
    m_totalBytes = 0;
    for (size_t i = 0; i < m_context.m_files.Count(); ++i) m_totalBytes += m_context.m_files.Entry(i).size;
}

// The worker sets the position to i when entry i begins; the entry ends with its outcome.
void TerminalRunView::SetProgressPosition(int position) {
    if (!m_copyPhase || m_entry >= 0) return;
    m_entry = position;
    if (m_style == ProgressStyle::Bar) DrawBar();
}

void TerminalRunView::ReportFile(const FileOutcome& outcome) {
    switch (outcome.result) {
        case FileResult::Copied:
            m_copiedBytes += outcome.bytes;
            if (m_style == ProgressStyle::Lines) PrintLine(m_out, "copied  " + outcome.source + " -> " + outcome.dest);
            break;
        case FileResult::Skipped: {
            std::string line = "skipped " + outcome.source + " -> " + outcome.dest;
            if (!outcome.skipReason.empty()) line += " (" + outcome.skipReason + ")";
            if (m_style == ProgressStyle::Lines || !outcome.skipReason.empty())
                PrintLine(outcome.skipReason.empty() ? m_out : m_err, line);
            break;
        }
        case FileResult::Failed: break;
    }
    for (const FileProblem& problem : outcome.problems)
        PrintLine(m_err, "failed  " + outcome.source + ": " + StepName(problem.step) + ": " + problem.reason);
    if (outcome.result == FileResult::Failed && outcome.problems.empty())
        PrintLine(m_err, "failed  " + outcome.source);
    if (outcome.result == FileResult::Failed || !outcome.problems.empty()) ++m_outcome.failedFiles;
    ++m_handled;
    m_entry = -1;
    if (m_style == ProgressStyle::Bar) DrawBar();
    std::fflush(m_out);
}

// A whole line, on a line of its own even while the bar is shown.
void TerminalRunView::PrintLine(std::FILE* stream, const std::string& text) {
    ClearTransient();
    std::fprintf(stream, "%s\n", text.c_str());
}

void TerminalRunView::ShowCollectProgress(const std::string& searchText) {
    if (m_style == ProgressStyle::Bar) PrintTransient(OneLine(RunTexts(m_context.Texts()).Collecting(searchText)));
}

void TerminalRunView::ShowNamingProgress(const std::string& text, int, int) {
    if (m_style == ProgressStyle::Bar) PrintTransient(OneLine(RunTexts(m_context.Texts()).Naming(text)));
}

void TerminalRunView::ShowCaption(const std::string& text) {
    if (text == "CANCELED") m_outcome.cancelled = true;
}

void TerminalRunView::ShowConfirmation(const FileList& plan) {
    ClearTransient();
    for (size_t i = 0; i < plan.Count(); ++i) {
        FileEntry entry = plan.Entry(i);
        std::fprintf(m_out, "%s\t%s\n", entry.SourcePath().c_str(), entry.DestPath().c_str());
    }
    std::fflush(m_out);
    m_planCount = plan.Count();
    m_answer = ConfirmAnswer::Pending;
}

// The worker shows the plan, then its waiting status, then asks for the answer: the question is
// put only now, so that the status line does not land after the user has already answered.
ConfirmAnswer TerminalRunView::ConfirmationAnswer() {
    if (m_answer != ConfirmAnswer::Pending) return m_answer;
    std::fprintf(m_out, "Copy %zu files? [y/N] ", m_planCount);
    std::fflush(m_out);
    std::string answer;
    // Without a terminal nobody can consent, so the run stops as declined.
    bool read = ReadTerminalLine(answer);
    if (!read) std::fprintf(m_out, "\n");
    m_answer = read && (answer == "y" || answer == "Y" || answer == "yes") ? ConfirmAnswer::Continue
                                                                           : ConfirmAnswer::Stop;
    return m_answer;
}

void TerminalRunView::ShowMessageBox(const std::string& text, MessageIcon icon) {
    ClearTransient();
    const char* kind = icon == MessageIcon::Error ? "error" : icon == MessageIcon::Warning ? "warning" : "info";
    std::string body = text;
    while (!body.empty() && body.back() == '\n') body.pop_back();
    std::fprintf(m_err, "Kalvo %s: %s\n", kind, body.c_str());
    std::fflush(m_err);
}

void TerminalRunView::DrawBar() {
    const int64_t elapsed = CurrentTime() - m_startTime;
    std::string left = "-:--:--";
    if (m_copiedBytes > 0) {
        int64_t remaining = static_cast<int64_t>(elapsed / m_copiedBytes * m_totalBytes) - elapsed;
        if (remaining >= 0) left = ClockText(remaining);
    }
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, " %4d/%-4d %8.1f/%.1f MB  %s elapsed  %s left", m_handled, m_count,
                  RunTexts::Mebibytes(m_copiedBytes), RunTexts::Mebibytes(m_totalBytes),
                  ClockText(elapsed).c_str(), left.c_str());
    const int width = std::clamp(TerminalColumns() - static_cast<int>(std::char_traits<char>::length(numbers)) - 3, 10, 50);
    const int filled = m_count > 0 ? width * m_handled / m_count : width;
    std::string bar = "[" + std::string(filled, '#') + std::string(width - filled, '.') + "]" + numbers;
    PrintTransient(bar);
}

// A line that the next one overwrites: the bar, the folder being searched, the naming progress.
void TerminalRunView::PrintTransient(const std::string& text) {
    std::string line = text.substr(0, static_cast<size_t>(std::max(TerminalColumns() - 1, 10)));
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
