#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/run_view.h"

namespace kalvo {

class RunContext;
class StopSignals;

// How a terminal run shows its progress.
enum class ProgressStyle {
    Bar,    // standard output is a terminal: one line redrawn in place
    Lines,  // anything else (a file, a pipe): one line per handled file
};

// The run as a terminal shows it: the status texts as lines (outside the copy phase), the copy phase
// as a progress bar or one line per file from the engine's outcomes and progress, every failed step
// with its reason on standard error, message boxes on standard error, the confirmation as a
// question on the terminal. It shows no pictures, so the worker decodes none.
class TerminalRunView : public RunView {
public:
    // A question waiting on the terminal ends when `stop` (when given) catches a signal.
    TerminalRunView(RunContext& context, ProgressStyle style, std::FILE* out, std::FILE* err,
                    const StopSignals* stop = nullptr);

    PictureNeeds Pictures() const override { return {}; }
    void TakeControlValues() override;
    void BeginClosing() override {}
    void UpdateControlStates() override {}
    void CardsPolled(const StringList&) override {}

    void SetStatusText(const std::string& text) override;
    void SetFileCountText(const std::string&) override {}
    void SetProgressRange(int) override {}
    void SetProgressPosition(int) override {}
    void ShowCollectProgress(const std::string& searchText) override;
    void ShowNamingProgress(const std::string& text, int index, int count) override;

    void SetProgressTarget(double) override {}
    void SetPulsePhase(int) override {}
    void SetFilesLeft(int) override {}
    void DrawProgressBar() override {}
    void ShowProgressBar() override {}
    void DrawCounterPanel() override {}

    void BeginCopyPhase(const RunProgress& progress) override;
    void ReportFile(const FileOutcome& outcome, const RunProgress& progress) override;
    void EndCopyPhase(const RunProgress& progress) override;
    void ReportRunProblem(const RunProblem& problem) override;

    void PrepareStripForRun() override {}
    void EndStripRun() override {}
    void AppendSkipEntry(const std::string&) override {}
    void AppendMovieEntry(const std::string&) override {}
    void AppendPictureEntry(Image, const std::string&) override {}
    void AppendLoadError() override {}
    void ShowStrip() override {}
    void ResetStripToIdle() override {}

    void SetDriveActivity(int, double) override {}
    void FeedPicture(Image, int, int, double, int64_t) override {}
    void ShowCaption(const std::string&) override {}
    void ClearSceneRunFlag() override {}

    void ShowConfirmation(std::vector<FileEntry> plan) override;
    ConfirmAnswer ConfirmationAnswer() override;
    void HideConfirmation() override {}

    void ShowMessageBox(const std::string& text, MessageIcon icon) override;
    void RequestClose() override {}

private:
    void PrintOutcome(const FileOutcome& outcome);
    void PrintLine(std::FILE* stream, const std::string& text);
    void PrintTransient(const std::string& text);
    void ClearTransient();
    void DrawBar();

    RunContext& m_context;
    ProgressStyle m_style;
    std::FILE* m_out;
    std::FILE* m_err;
    const StopSignals* m_stop;

    bool m_copyPhase = false;
    RunProgress m_progress;
    bool m_transientShown = false;
    std::string m_lastStatus;
    size_t m_planCount = 0;
    ConfirmAnswer m_answer = ConfirmAnswer::Pending;
};

}  // namespace kalvo
