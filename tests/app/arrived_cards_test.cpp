#include "app/arrived_cards.h"

#include <gtest/gtest.h>

namespace kalvo {
namespace {

// One watch through a sequence of polls: what each poll finds, and what it must call new.
TEST(ArrivedCardsTest, ACardIsNewOnceWhileItStaysIn) {
    const std::string e = "/media/kai/EOS_DIGITAL/DCIM/";
    const std::string f = "/media/kai/NIKON D750/DCIM/";
    const std::string phone = "/run/user/1000/gvfs/mtp:host=Pixel/Internal shared storage/DCIM/";
    struct Poll {
        StringList cards;
        StringList arrived;
    } polls[] = {
        {{}, {}},
        {{e}, {e}},
        {{e}, {}},
        {{e, f}, {f}},
        {{f, phone}, {phone}},
        {{f, phone}, {}},
        {{}, {}},
        {{f}, {f}},  // taken out and put back
        {{e, f}, {e}},
    };
    ArrivedCards watch;
    int step = 0;
    for (const Poll& poll : polls) {
        SCOPED_TRACE(step++);
        EXPECT_EQ(watch.Arrived(poll.cards), poll.arrived);
    }
    ArrivedCards fresh;
    EXPECT_EQ(fresh.Arrived({e, f}), (StringList{e, f})) << "the first poll finds every card new";
}

}  // namespace
}  // namespace kalvo
