#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/run_context.h"
#include "engine/run_fakes.h"
#include "engine/run_view.h"

namespace kalvo::test {

// Records every call of the worker as one line of the call log, in order, e.g. "Status: T111",
// "Activity: 4=2", "Picture: 8x6 /out/a.JPG". Can set m_cancel when a chosen call is made, and run
// any other action there (remove a file, move the clock).
class RecordingView : public RunView {
public:
    RecordingView(RunContext& context, CallLog& log) : m_context(context), m_log(log) {}

    // Forgets that a run began closing: the next run is to begin closing once too.
    void NewRun() { m_closing = false; }
    // Sets m_cancel right after the `occurrence`-th call whose line starts with `prefix` (from 1).
    void CancelAt(const std::string& prefix, int occurrence = 1);
    // Runs `action` right after the `occurrence`-th call whose line starts with `prefix`.
    void At(const std::string& prefix, int occurrence, std::function<void()> action);

    // A strip as wide as the tests' 64 x 48 pictures decoded at one eighth, and a scene.
    PictureNeeds pictures{8, true};
    // What ConfirmationAnswer returns: `pendingPolls` times Pending, then `answer`.
    ConfirmAnswer answer = ConfirmAnswer::Continue;
    int pendingPolls = 0;
    // The progress lines of the naming pass, apart from the log, since their order follows the file
    // system's listing.
    std::vector<std::string> namingTexts;
    // Every file's outcome, apart from the log, for the tests that ask what became of each file.
    std::vector<FileOutcome> outcomes;
    // The progress handed with each outcome, then the one at the end of the copy phase.
    std::vector<RunProgress> progress;

    PictureNeeds Pictures() const override { return pictures; }
    void TakeControlValues() override { Record("TakeControlValues"); }
    void BeginClosing() override;
    void UpdateControlStates() override;
    void CardsPolled(const StringList& cards) override { Record("CardsPolled: " + JoinList(cards, ",")); }
    void SetStatusText(const std::string& text) override { Record("Status: " + text); }
    void SetFileCountText(const std::string& text) override { Record("Count: " + text); }
    void SetProgressRange(int max) override { Record("Range: " + std::to_string(max)); }
    void SetProgressPosition(int position) override { Record("Position: " + std::to_string(position)); }
    void ShowCollectProgress(const std::string& searchText) override { Record("Collect: " + searchText); }
    void ShowNamingProgress(const std::string& text, int index, int count) override;
    void SetProgressTarget(double percent) override;
    void SetPulsePhase(int phase) override { Record("Pulse: " + std::to_string(phase)); }
    void SetFilesLeft(int count) override { Record("FilesLeft: " + std::to_string(count)); }
    void DrawProgressBar() override { Record("DrawBar"); }
    void ShowProgressBar() override { Record("ShowBar"); }
    void DrawCounterPanel() override { Record("DrawCounter"); }
    void PrepareStripForRun() override { Record("PrepareStrip"); }
    void EndStripRun() override { Record("EndStrip"); }
    void AppendSkipEntry(const std::string& destPath) override { Record("Skip: " + destPath); }
    void AppendMovieEntry(const std::string& destPath) override { Record("Movie: " + destPath); }
    void AppendPictureEntry(Image preview, const std::string& destPath) override;
    void AppendLoadError() override { Record("LoadError"); }
    void ShowStrip() override { Record("ShowStrip"); }
    void ResetStripToIdle() override { Record("IdleStrip"); }
    void BeginCopyPhase(const RunProgress& progress) override;
    void ReportFile(const FileOutcome& outcome, const RunProgress& progress) override;
    void EndCopyPhase(const RunProgress& progress) override;
    void ReportRunProblem(const RunProblem& problem) override;
    void SetDriveActivity(int driveIndex, double activity) override;
    void FeedPicture(Image picture, int width, int height, double aspect, int64_t shootingTime) override;
    void ShowCaption(const std::string& text) override { Record("Caption: " + text); }
    void ClearSceneRunFlag() override { Record("SceneStopped"); }
    void ShowConfirmation(std::vector<FileEntry> plan) override;
    ConfirmAnswer ConfirmationAnswer() override;
    void HideConfirmation() override { Record("ConfirmHide"); }
    void ShowMessageBox(const std::string& text, MessageIcon icon) override;
    void RequestClose() override { Record("Close"); }

private:
    struct Trigger {
        std::string prefix;
        int occurrence = 0;
        std::function<void()> action;
    };

    void Record(const std::string& line);

    RunContext& m_context;
    CallLog& m_log;
    std::vector<Trigger> m_triggers;
    bool m_closing = false;
};

}  // namespace kalvo::test
