#pragma once

#include <cstdint>
#include <string>

#include "engine/file_outcome.h"

namespace kalvo {

class FileList;
class Image;

enum class MessageIcon { Error, Warning, Information };

// The answer of the confirmation step so far.
enum class ConfirmAnswer {
    Pending,   // the user has not answered yet
    Continue,  // copy the plan
    Stop,      // end the run as cancelled
};

// Whether a view shows pictures. A view without pictures (the terminal) spares the worker the
// preview decode of every copied JPEG and the scene's reduced picture.
enum class PictureMode { Shown, NotShown };

// Everything through which RunImport reports a run and asks the user. The window implements it by
// handing each call to its user interface thread (waiting where the call is synchronous; that thread
// never waits for the worker), the terminal prints, tests record. Every call comes from the
// worker's thread, in the order the run makes them.
class RunView {
public:
    virtual ~RunView() = default;

    virtual PictureMode Pictures() const = 0;

    // Settings and control states.
    // Takes the controls' current, cleaned values into the run's settings record.
    virtual void TakeControlValues() = 0;
    // Enables the controls again once the run flag is clear.
    virtual void UpdateControlStates() = 0;
    // Shows the card list the worker polled after its eject (list, eject button, scene drive set).
    virtual void RefreshCardDisplay() = 0;

    // Status texts: the multi-line status (may hold line breaks) and the file count.
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void SetFileCountText(const std::string& text) = 0;

    // The hidden progress control: range 0..max (the file count as a 16-bit value) and position.
    virtual void SetProgressRange(int max) = 0;
    virtual void SetProgressPosition(int position) = 0;

    // Progress hooks of collection (the search text of each folder, "<folder>*.*") and of the
    // naming pass (progress line, files named so far, files in all).
    virtual void ShowCollectProgress(const std::string& searchText) = 0;
    virtual void ShowNamingProgress(const std::string& text, int index, int count) = 0;

    // Progress bar and counter panel: plain values the timers read, and explicit redraws.
    virtual void SetProgressTarget(double percent) = 0;
    virtual void SetPulsePhase(int phase) = 0;
    virtual void SetFilesLeft(int count) = 0;
    virtual void DrawProgressBar() = 0;
    // Copies the drawn bar to its window.
    virtual void ShowProgressBar() = 0;
    // Redraws the counter panel from the files-left value and copies it to its window.
    virtual void DrawCounterPanel() = 0;

    // Picture strip. Each append waits for the strip as the strip's hand-over rule says.
    // Text colours and the strip font for the run; EndStripRun puts back what it replaced.
    virtual void PrepareStripForRun() = 0;
    virtual void EndStripRun() = 0;
    virtual void AppendSkipEntry(const std::string& destPath) = 0;
    virtual void AppendMovieEntry(const std::string& destPath) = 0;
    // `preview` is the copy decoded at one eighth of its size; an empty image when Pictures() is
    // NotShown, since the worker then decodes nothing.
    virtual void AppendPictureEntry(const Image& preview, const std::string& destPath) = 0;
    // A copied JPEG whose preview did not decode.
    virtual void AppendLoadError() = 0;
    // Copies the strip's memory picture to its window.
    virtual void ShowStrip() = 0;
    virtual void ResetStripToIdle() = 0;

    // What happened to one file of the copy phase, after every other report of that file: copied,
    // skipped or failed, and each failed step with its reason.
    virtual void ReportFile(const FileOutcome& outcome) = 0;

    // Progress scene. A drive index is 0..25 for A..Z; the scene ignores other values.
    virtual void SetDriveActivity(int driveIndex, double activity) = 0;
    // A 128 x 128 picture of at least 24 bits per pixel, the aspect of the picture it was made from
    // and its shooting time.
    virtual void FeedPicture(const Image& picture, int width, int height, double aspect, int64_t shootingTime) = 0;
    virtual void ShowCaption(const std::string& text) = 0;
    virtual void ClearSceneRunFlag() = 0;

    // Confirmation step: show the plan (the answer becomes Pending), read the answer, hide.
    virtual void ShowConfirmation(const FileList& plan) = 0;
    virtual ConfirmAnswer ConfirmationAnswer() = 0;
    virtual void HideConfirmation() = 0;

    // A modal message box with the title "Kalvo" and an OK button; returns once it was dismissed.
    virtual void ShowMessageBox(const std::string& text, MessageIcon icon) = 0;

    // Asks the window to close once the worker has returned (automatic quit).
    virtual void RequestClose() = 0;
};

}  // namespace kalvo
