#include "ui/card_list_box.h"

#include <gtest/gtest.h>

namespace kalvo {
namespace {

TEST(CardListBoxTest, ACardShowsAsItsVolumesNameAndItsFolderOnIt) {
    struct Case {
        const char* card;
        const char* mountFolder;
        const char* line;
    } cases[] = {
        {"/media/me/EOS_DIGITAL/DCIM/", "/media/me/EOS_DIGITAL", "EOS_DIGITAL/DCIM/"},
        {"/media/me/EOS_DIGITAL/DCIM/", "/media/me/EOS_DIGITAL/", "EOS_DIGITAL/DCIM/"},
        {"/media/me/EOS_DIGITAL/", "/media/me/EOS_DIGITAL", "EOS_DIGITAL/"},
        {"/run/media/me/Trip, Paris/DCIM/", "/run/media/me/Trip, Paris", "Trip, Paris/DCIM/"},
        // A mount folder that is no whole folder of the path, the root, or none: the path as it is.
        {"/media/me/EOS_DIGITAL/DCIM/", "/media/me/EOS", "/media/me/EOS_DIGITAL/DCIM/"},
        {"/media/me/CARD/DCIM/", "/", "/media/me/CARD/DCIM/"},
        {"/media/me/CARD/DCIM/", "", "/media/me/CARD/DCIM/"},
        // A camera by its model.
        {"[Canon EOS 5D@usb:001,004]/store_00010001/DCIM/", "", "Canon EOS 5D/store_00010001/DCIM/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.card) + " on " + c.mountFolder);
        EXPECT_EQ(CardListBox::LineOf(c.card, c.mountFolder), c.line);
    }
}

}  // namespace
}  // namespace kalvo
