#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/run_view.h"

namespace kalvo {

class RunContext;

// How a terminal run shows its progress.
enum class ProgressStyle {
    Bar,    // standard output is a terminal: one line redrawn in place
    Lines,  // anything else (a file, a pipe): one line per handled file
};

// What the terminal saw of a run, for the exit status.
struct TerminalRunOutcome {
    int failedFiles = 0;
    bool cancelled = false;
};

// The run as a terminal shows it: the status texts as lines, the copy phase as a progress bar or
// one line per file, message boxes on standard error, the confirmation as a question on the
// terminal. It shows no pictures, so the worker decodes none.
class TerminalRunView : public RunView {
public:
    TerminalRunView(RunContext& context, ProgressStyle style, std::FILE* out, std::FILE* err);

    const TerminalRunOutcome& Outcome() const { return m_outcome; }

    PictureMode Pictures() const override { return PictureMode::NotShown; }
    void TakeControlValues() override;
    void UpdateControlStates() override {}
    void RefreshCardDisplay() override {}

    void SetStatusText(const std::string& text) override;
    void SetFileCountText(const std::string&) override {}
    void SetProgressRange(int max) override;
    void SetProgressPosition(int position) override;
    void ShowCollectProgress(const std::string& searchText) override;
    void ShowNamingProgress(const std::string& text, int index, int count) override;

    void SetProgressTarget(double) override {}
    void SetPulsePhase(int) override {}
    void SetFilesLeft(int) override {}
    void DrawProgressBar() override {}
    void ShowProgressBar() override {}
    void DrawCounterPanel() override {}

    void PrepareStripForRun() override {}
    void EndStripRun() override {}
    void AppendSkipEntry(const std::string&) override {}
    void AppendMovieEntry(const std::string&) override {}
    void AppendPictureEntry(const Image&, const std::string&) override {}
    void AppendLoadError() override {}
    void ShowStrip() override {}
    void ResetStripToIdle() override {}

    void ReportFile(const FileOutcome& outcome) override;
    void SetDriveActivity(int, double) override {}
    void FeedPicture(const Image&, int, int, double, int64_t) override {}
    void ShowCaption(const std::string& text) override;
    void ClearSceneRunFlag() override {}

    void ShowConfirmation(const FileList& plan) override;
    ConfirmAnswer ConfirmationAnswer() override;
    void HideConfirmation() override {}

    void ShowMessageBox(const std::string& text, MessageIcon icon) override;
    void RequestClose() override {}

private:
    void PrintLine(std::FILE* stream, const std::string& text);
    void PrintTransient(const std::string& text);
    void ClearTransient();
    void DrawBar();

    RunContext& m_context;
    ProgressStyle m_style;
    std::FILE* m_out;
    std::FILE* m_err;

    bool m_copyPhase = false;
    int m_count = 0;
    int m_entry = -1;  // the entry in hand, -1 between entries
    int m_handled = 0;
    double m_totalBytes = 0;
    double m_copiedBytes = 0;
    int64_t m_startTime = 0;
    bool m_transientShown = false;
    std::string m_lastStatus;
    size_t m_planCount = 0;
    ConfirmAnswer m_answer = ConfirmAnswer::Pending;
    TerminalRunOutcome m_outcome;
};

}  // namespace kalvo
