#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/model/file_entry.h"
#include "engine/model/file_outcome.h"
#include "engine/model/import_stats.h"
#include "engine/model/run_result.h"
#include "platform/image.h"
#include "platform/string_list.h"

namespace kalvo {

// What a run reports as it goes, each a value that its listener takes and never answers. The run
// makes them in this order: RunStarted; status texts, FolderSearched and FileNamed while it collects
// and names; PlanToConfirm when the plan waits for a confirmation; CopyStarted; per file FileStarted,
// its status text, drive activity, strip entry and scene picture, FileFinished; CopyEnded; RunSummary
// and CardsPolled (a normal finish only); RunClosing; captions and status texts of the closing part;
// RunSettled; RunEnded last of all.

// The run has begun; it takes the settings next. Nothing is counted yet.
struct RunStarted {};

// The multi-line status text (it may hold line breaks); an empty one blanks the status (blinking).
// `paths` are the paths it shows, in their order, for a front end to shorten where room is short.
struct StatusText {
    std::string text;
    std::vector<std::string> paths = {};
};

// Collection is searching a folder: its search text, "<folder>*.*".
struct FolderSearched {
    std::string searchText;
};

// The naming pass's progress line for the file it reads, with the files named so far and in all.
struct FileNamed {
    std::string text;
    int index = 0;
    int count = 0;
};

// The plan, in order, waits for the user's confirmation (RunQuestions::ConfirmationAnswer).
struct PlanToConfirm {
    std::vector<FileEntry> plan;
};

// The copy phase begins: the plan is settled (confirmed or not asked for); nothing is handled yet.
struct CopyStarted {
    RunProgress progress;
};

// The file at `index` of `count` is handled next; `index` files are handled before it.
struct FileStarted {
    int index = 0;
    int count = 0;
};

// What became of a file, after every other report of it, and the progress with it handled.
struct FileFinished {
    FileOutcome outcome;
    RunProgress progress;
};

// The copy phase is over: `progress.handled` files were handled, fewer than all when cancelled.
struct CopyEnded {
    RunProgress progress;
};

enum class StripEntryKind {
    Picture,    // a copied JPEG with its preview
    Movie,      // a copied file that is not a JPEG
    Skip,       // a file the run did not copy
    LoadError,  // a copied JPEG of which no preview could be made
};

// A handled file's entry in the picture strip, as soon as its file is finished. The preview of a
// picture shows the copy as it is stored, at the size it was made: decoded at one eighth of its size,
// or the thumbnail the camera embedded when that is as wide as the listener asked for
// (PictureNeeds::previewWidth); the strip sizes it to itself. Invalid when the listener shows no
// previews, since the run then makes none.
struct StripEntry {
    StripEntryKind kind = StripEntryKind::Picture;
    std::string dest;  // the copy's final name (a skipped file's planned one)
    Image preview;
    PixelSize picture;  // the picture's own size, whatever the preview was made from; {0, 0} without one
};

// The run's work on the drive of a source, as it happens: the drive index is 0..25 for A..Z (-1 when
// the source lies on no lettered drive).
struct DriveActivity {
    static constexpr double kFailed = 0;  // the file's copy failed
    static constexpr double kIdle = 1;    // the file's bytes stopped moving
    static constexpr double kBusy = 2;    // the file's bytes started to move
    int driveIndex = -1;
    double activity = kIdle;
};

// A copied picture for the scene: its preview as made for the views (the scene reduces it to its
// own square, MakeScenePicture, only if a frame takes it), with the preview's aspect and the
// picture's shooting time.
struct ScenePicture {
    Image picture;
    double aspect = 1;
    int64_t shootingTime = 0;
};

// The summary of a run that was not cancelled: its counts, and the text the status shows of them.
struct RunSummary {
    ImportStats stats;
    std::string text;
};

// The cards the run polled after its eject: the front end takes the list as its own.
struct CardsPolled {
    StringList cards;
};

// How a run's work ended.
enum class RunEnding {
    Copied,         // files were copied: the closing message says how many
    NothingCopied,  // nothing was copied: the closing message says so
    Cancelled,      // cancelled (the abort, an interrupt, a stop at the confirmation)
};

// The run's work is done (copies, summary and eject, or the cancel) and its closing part begins: the
// closing message or blink. No new run starts until this one has ended.
struct RunClosing {
    RunEnding ending = RunEnding::Copied;
};

// Whether the closing message waits for a click or blinks in the status text.
enum class ClosingStyle {
    MessageBox,  // a box, asked for next as a question (RunQuestions::ShowMessage)
    Blink,       // blinked in the status text by the front end, at its own pace; the run goes on at once
};

// The run's closing message: how the run ended, what the message says and how it is shown. A
// cancelled run's message follows RunSettled (its controls come back first), a normal run's precedes
// it. With Blink the run settles and ends without waiting: a front end that blinks holds back what
// follows (the settle, the automatic quit) until its blink is over.
struct ClosingMessage {
    RunEnding ending = RunEnding::Copied;
    std::string text;
    ClosingStyle style = ClosingStyle::MessageBox;
};

// What the front end does once a run has settled.
enum class AfterRun {
    Stay,      // keep what the run showed (a cancelled run)
    ShowIdle,  // bring the idle picture back into the strip
    Quit,      // close once the run has ended (automatic quit)
};

// The closing message is over (a box dismissed; a blink only sent, which the front end finishes first;
// a cancelled run's message is about to be shown): the controls come back.
struct RunSettled {
    AfterRun next = AfterRun::ShowIdle;
};

// The run's last report: how it ended.
struct RunEnded {
    RunResult result;
};

using RunEvent = std::variant<RunStarted, StatusText, FolderSearched, FileNamed, PlanToConfirm, CopyStarted,
                              FileStarted, FileFinished, CopyEnded, StripEntry, DriveActivity, ScenePicture,
                              RunSummary, CardsPolled, RunClosing, ClosingMessage, RunSettled, RunEnded>;

// Lambdas joined into one visitor of a RunEvent: std::visit(Overloaded{...}, event).
template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace kalvo
