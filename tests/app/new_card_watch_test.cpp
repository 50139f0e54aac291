#include "app/new_card_watch.h"

#include <gtest/gtest.h>

namespace kalvo {
namespace {

// A card folder's drive letter: the first byte after "/media/", as the volume service would answer.
char LetterOf(const std::string& folder) { return folder.size() > 7 ? folder[7] : '\0'; }

TEST(NewCardWatchTest, StartsOncePerCardThatAppearsInANewDrive) {
    NewCardWatch watch(LetterOf);
    const StringList e{"/media/E/DCIM/"};
    const StringList eg{"/media/E/DCIM/", "/media/g/DCIM/"};
    struct Step {
        StringList cards;
        bool newCard;
    } steps[] = {
        {{}, false},                          // nothing inserted
        {e, true},                            // the first look finds an inserted card new
        {e, false},                           // it stays: no second start
        {{"/media/E/"}, false},               // the same drive with another folder mode
        {eg, true},                           // a second card
        {e, false},                           // one taken out
        {{}, false},                          // both taken out
        {{"/media/e/DCIM/"}, true},           // inserted again after an eject
        {{"/media/E/DCIM/", ""}, false},      // an empty item is no card
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(watch.HasNewCard(steps[i].cards), steps[i].newCard);
    }
}

}  // namespace
}  // namespace kalvo
