/*
 * Feeds made-up program states to EnabledControls and compares the result with the control ids
 * each state must turn on or off. No window is built: the function's two maps, one for controls
 * and one for menu commands, are looked up by id. A row names just the ids its state is about, so
 * an id in neither list goes unchecked for that row.
 */
#include "ui/control_states.h"

#include <gtest/gtest.h>

#include "ui/main_window_ids.h"

namespace kalvo {
namespace {

using namespace ids;

// The enabling rules as a table of states: each row the inputs and the controls it must enable or
// disable.
TEST(ControlStatesTest, EnablingRules) {
    struct Row {
        const char* name;
        // Filled by position: running, thumbnails wanted, size rule, automatic detection, manual
        // input, card listed. The first row is thus an idle window without thumbnails that detects
        // cards and has one listed.
        ControlInputs in;
        std::vector<int> on;
        std::vector<int> off;
    } rows[] = {
        {"idle, cards", {false, false, ThumbMethod::FixedWidth, true, false, true},
         {kExecute, kExit, kOutputFolder, kCardList, kAutoStart, kEject, kThumbnails},
         {kAbort, kInputFolders, kAddInput, kRemoveInput, kThumbnailPattern, kThumbnailWidth, kPadSwatch}},
        {"idle, no card listed", {false, false, ThumbMethod::FixedWidth, true, false, false}, {kCardList}, {kEject}},
        {"manual input", {false, false, ThumbMethod::FixedWidth, false, true, true},
         {kInputFolders, kAddInput, kRemoveInput}, {kCardList, kAutoStart, kEject}},
        {"thumbnails by width", {false, true, ThumbMethod::FixedWidth, true, false, true},
         {kThumbnailPattern, kThumbnailFolder, kSizeRule, kBrowseThumbnails, kThumbnailWidth},
         {kThumbnailHeight, kPadSwatch}},
        {"thumbnails by height", {false, true, ThumbMethod::FixedHeight, true, false, true}, {kThumbnailHeight}, {kThumbnailWidth, kPadSwatch}},
        {"thumbnails in a box", {false, true, ThumbMethod::Box, true, false, true}, {kThumbnailWidth, kThumbnailHeight, kPadSwatch}, {}},
        {"running", {true, true, ThumbMethod::Box, true, false, true}, {kAbort},
         {kExecute, kExit, kSave, kOptions, kOutputFolder, kThumbnails, kThumbnailWidth, kPadSwatch, kCardList,
          kEject, kAutoDetect, kManualInput, kAddSerial, kOverwrite}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ControlStates states = EnabledControls(row.in);
        // at() throws for an id that has no entry, so a control dropped from the rules fails the
        // test instead of passing as disabled.
        for (int id : row.on) EXPECT_TRUE(states.controls.at(id)) << id;
        for (int id : row.off) EXPECT_FALSE(states.controls.at(id)) << id;
        EXPECT_EQ(states.menu.at(kMenuExecute), !row.in.running);
        EXPECT_EQ(states.menu.at(kMenuAbort), row.in.running);
        // The help buttons and the displays are never in the rules.
        for (int id : {kHelp, kNamingHelp, kScene, kStrip}) EXPECT_EQ(states.controls.count(id), 0u) << id;
    }
}

}  // namespace
}  // namespace kalvo
