#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/file_entry.h"
#include "engine/file_outcome.h"
#include "engine/run_result.h"
#include "engine/string_list.h"
#include "platform/image.h"

namespace kalvo {

enum class MessageIcon { Error, Warning, Information };

// The answer of the confirmation step so far.
enum class ConfirmAnswer {
    Pending,   // the user has not answered yet
    Continue,  // copy the plan
    Stop,      // end the run as cancelled
};

// What a view shows of the copied pictures, so that the worker makes no picture nobody sees: a view
// without pictures (the terminal) spares it every preview.
struct PictureNeeds {
    int stripWidth = 0;  // the strip's width in pixels; 0 when the strip shows no pictures
    bool scene = false;  // the scene shows the copied pictures

    bool Any() const { return stripWidth > 0 || scene; }
};

// Everything through which RunImport reports a run and asks the user. Every call comes from the
// worker's thread, in the order the run makes them. The window carries each call out on its user
// interface thread, which never waits for the worker; the terminal prints; tests record.
//
// The contract of each call:
//   [waits]      the worker waits until the view has carried the call out (it needs an answer or
//                the user's click); the view must answer without waiting for the worker.
//   [hands over] the view takes the values and returns at once; it may show them later. Everything
//                such a call needs comes by value or as a reference valid during the call only, so
//                a view never touches the worker's objects afterwards.
class RunView {
public:
    virtual ~RunView() = default;

    // Constant for a view's life.
    virtual PictureNeeds Pictures() const = 0;

    // Settings and control states.
    // [waits] Takes the controls' current, cleaned values into the context's settings record, which
    // the run then copies once for its whole length.
    virtual void TakeControlValues() = 0;
    // [hands over] The run's work is done (the copies, the summary and the eject, or the cancel) and
    // its closing part begins: the closing message or blink and the automatic quit. Made once per
    // run, before the run's last UpdateControlStates; the window gives its controls back from here
    // on, though no new run starts until this one has returned.
    virtual void BeginClosing() = 0;
    // [hands over] Enables the controls again once the run has begun closing.
    virtual void UpdateControlStates() = 0;
    // [hands over] The card list the worker polled after its eject: the front end takes it as its own
    // card list and shows it (list, eject button, scene drive set). The run never writes the context's.
    virtual void CardsPolled(const StringList& cards) = 0;

    // [hands over] Status texts: the multi-line status (may hold line breaks) and the file count.
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void SetFileCountText(const std::string& text) = 0;

    // [hands over] The hidden progress control: range 0..max (the file count as a 16-bit value) and
    // position.
    virtual void SetProgressRange(int max) = 0;
    virtual void SetProgressPosition(int position) = 0;

    // [hands over] Progress hooks of collection (the search text of each folder, "<folder>*.*") and of
    // the naming pass (progress line, files named so far, files in all).
    virtual void ShowCollectProgress(const std::string& searchText) = 0;
    virtual void ShowNamingProgress(const std::string& text, int index, int count) = 0;

    // [hands over] Progress bar and counter panel: values the timers read, and explicit redraws.
    virtual void SetProgressTarget(double percent) = 0;
    virtual void SetPulsePhase(int phase) = 0;
    virtual void SetFilesLeft(int count) = 0;
    virtual void DrawProgressBar() = 0;
    // Copies the drawn bar to its window.
    virtual void ShowProgressBar() = 0;
    // Redraws the counter panel from the files-left value and copies it to its window.
    virtual void DrawCounterPanel() = 0;

    // [hands over] The copy phase: where it starts, what became of each file (after every other report
    // of that file: copied, skipped or failed, each failed step with its reason) and where it ended.
    // The progress is computed by the engine (counts, bytes, elapsed and remaining time).
    virtual void BeginCopyPhase(const RunProgress& progress) = 0;
    virtual void ReportFile(const FileOutcome& outcome, const RunProgress& progress) = 0;
    virtual void EndCopyPhase(const RunProgress& progress) = 0;

    // [waits] A failure of the run outside any one file (an input folder that cannot be opened, a
    // hand-off list that cannot be written), as it happens. The run's result counts it. The window
    // shows it in a message box, so the worker waits until the box was dismissed.
    virtual void ReportRunProblem(const RunProblem& problem) = 0;

    // [hands over] Picture strip. Text colours and the strip font for the run; EndStripRun puts back
    // what it replaced. The entries come in file order, but an entry may come after the reports of
    // the next three files: a picture's preview is made while the next files are copied.
    virtual void PrepareStripForRun() = 0;
    virtual void EndStripRun() = 0;
    virtual void AppendSkipEntry(const std::string& destPath) = 0;
    virtual void AppendMovieEntry(const std::string& destPath) = 0;
    // `preview` shows the copy as it is stored: decoded at one eighth of its size, or the thumbnail
    // the camera embedded when that is as wide as the strip (and resampled to the strip's width with
    // m_bilinear); an empty image when the strip shows no pictures, since the worker then makes none.
    virtual void AppendPictureEntry(Image preview, const std::string& destPath) = 0;
    // A copied JPEG of which no preview could be made.
    virtual void AppendLoadError() = 0;
    // Copies the strip's memory picture to its window.
    virtual void ShowStrip() = 0;
    virtual void ResetStripToIdle() = 0;

    // [hands over] Progress scene. A drive index is 0..25 for A..Z; the scene ignores other values.
    virtual void SetDriveActivity(int driveIndex, double activity) = 0;
    // A 128 x 128 picture of at least 24 bits per pixel, the aspect of the picture it was made from
    // and its shooting time.
    virtual void FeedPicture(Image picture, int width, int height, double aspect, int64_t shootingTime) = 0;
    virtual void ShowCaption(const std::string& text) = 0;
    virtual void ClearSceneRunFlag() = 0;

    // Confirmation step.
    // [hands over] Shows the plan, in order; the answer becomes Pending.
    virtual void ShowConfirmation(std::vector<FileEntry> plan) = 0;
    // [waits] The answer so far; the worker asks every 100 ms until it is not Pending.
    virtual ConfirmAnswer ConfirmationAnswer() = 0;
    // [hands over]
    virtual void HideConfirmation() = 0;

    // [waits] A modal message box with the title "Kalvo" and an OK button; returns once it was
    // dismissed.
    virtual void ShowMessageBox(const std::string& text, MessageIcon icon) = 0;

    // [hands over] Asks the window to close once the worker has returned (automatic quit).
    virtual void RequestClose() = 0;
};

}  // namespace kalvo
