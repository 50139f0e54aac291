/*
 * Works out a full table of enabled states from the run flag and the inputs that steer the rules.
 * It touches no widget; MainWindow::UpdateControlStates gathers the inputs and applies the result.
 * Each rule also asks for an idle run, so a run turns off every entry here but the two for
 * aborting.
 */
#include "ui/control_states.h"

#include "ui/main_window_ids.h"

namespace kalvo {

namespace {

using namespace ids;

constexpr int kIdleControls[] = {kOutputFolder, kNamePattern, kThumbnails, kDeleteSources, kTurnPictures,
                                 kEjectAfter,   kQuitAfter,   kConfirm,    kExit,          kOptions,
                                 kSave,         kExecute,     kBrowseOutput, kAutoDetect,  kManualInput,
                                 kAddSerial,    kNoCopy,      kOverwrite};
constexpr int kThumbnailControls[] = {kThumbnailPattern, kThumbnailFolder, kSizeRule, kBrowseThumbnails};
constexpr int kCardControls[] = {kCardList, kAutoStart};
constexpr int kManualControls[] = {kInputFolders, kAddInput, kRemoveInput};

}  // namespace

ControlStates EnabledControls(const ControlInputs& in) {
    ControlStates states;
    const bool idle = !in.running;
    const bool thumbnails = in.thumbnails && idle;
    for (int id : kIdleControls) states.controls[id] = idle;
    for (int id : kThumbnailControls) states.controls[id] = thumbnails;
    const bool box = in.thumbMethod == ThumbMethod::Box;
    // FixedWidth opens the width alone, FixedHeight the height alone, and Box both together with
    // the pad swatch.
    states.controls[kThumbnailWidth] = thumbnails && (in.thumbMethod == ThumbMethod::FixedWidth || box);
    states.controls[kThumbnailHeight] = thumbnails && (in.thumbMethod == ThumbMethod::FixedHeight || box);
    states.controls[kPadSwatch] = thumbnails && box;
    states.controls[kAbort] = in.running;
    for (int id : kCardControls) states.controls[id] = in.autoDetect && idle;
    for (int id : kManualControls) states.controls[id] = in.manual && idle;
    // With auto-detect chosen and no run, eject still stays off until a card is listed.
    states.controls[kEject] = idle && in.autoDetect && in.cardsListed;
    for (int command : {kMenuOptions, kMenuSave, kMenuExecute}) states.menu[command] = idle;
    states.menu[kMenuAbort] = in.running;
    return states;
}

}  // namespace kalvo
