#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/model/run_listener.h"
#include "engine/model/run_questions.h"

namespace kalvo {

class StopSignals;
class TextSource;

// How a terminal run shows its progress.
enum class ProgressStyle {
    Bar,    // standard output is a terminal: one line redrawn in place
    Lines,  // anything else (a file, a pipe): one line per handled file
};

// The run as a terminal shows it: the status texts as lines (outside the copy phase), the copy phase
// as a progress bar or one line per file from the engine's outcomes and progress, every failed step
// with its reason on standard error, message boxes on standard error, the confirmation as a
// question on the terminal. It shows no pictures, so the worker decodes none; the events of the
// window's panels and scene pass by.
class TerminalRunView : public RunListener, public RunQuestions {
public:
    // A question waiting on the terminal ends when `stop` (when given) catches a signal.
    TerminalRunView(const TextSource& texts, ProgressStyle style, std::FILE* out, std::FILE* err,
                    const StopSignals* stop = nullptr);

    PictureNeeds Pictures() const override { return {}; }
    void Receive(RunEvent event) override;

    ConfirmAnswer ConfirmationAnswer() override;
    void ShowMessage(const std::string& text, MessageIcon icon) override;
    void ShowProblem(const RunProblem& problem) override;
    // The summary line of the run, once it has ended without being cancelled; else empty.
    const std::string& SummaryText() const { return m_summary; }

private:
    void ShowStatus(const std::string& text);
    void ShowFolderSearched(const std::string& searchText);
    void ShowNaming(const std::string& text);
    void ShowPlan(const std::vector<FileEntry>& plan);
    void BeginCopyPhase(const RunProgress& progress);
    void ReportFile(const FileOutcome& outcome, const RunProgress& progress);
    void EndCopyPhase(const RunProgress& progress);
    void PrintOutcome(const FileOutcome& outcome);
    // Text `id` (copied, skipped, failed) padded to the columns of the widest of them.
    std::string OutcomeWord(int id) const;
    void PrintLine(std::FILE* stream, const std::string& text);
    void PrintTransient(const std::string& text);
    void ClearTransient();
    void DrawBar();

    const TextSource& m_texts;
    ProgressStyle m_style;
    std::FILE* m_out;
    std::FILE* m_err;
    const StopSignals* m_stop;
    int m_wordColumns;
    std::string m_summary;

    bool m_copyPhase = false;
    RunProgress m_progress;
    bool m_transientShown = false;
    std::string m_lastStatus;
    size_t m_planCount = 0;
    ConfirmAnswer m_answer = ConfirmAnswer::Pending;
};

}  // namespace kalvo
