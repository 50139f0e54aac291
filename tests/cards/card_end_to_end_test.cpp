/*
 * Follows one sample card through the real chain: the factory makes the volume service, PollCards
 * finds the card, CardEjector takes it offline, and a second poll no longer lists it. The pictures
 * are counted at the end in the folder the card was moved to.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "cards/card_detection.h"
#include "cards/card_ejector.h"
#include "cards/message_recorder.h"
#include "mkcard/mkcard.h"
#include "platform/volume_service_factory.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

namespace fs = std::filesystem;

// With KALVO_VOLUMES set, the program's own volume service finds the sample card and takes it offline.
TEST(CardEndToEnd, SampleCardIsFoundThenEjected) {
    test::TempDir volumesFolder;
    ASSERT_TRUE(mkcard::WriteSampleCard(volumesFolder / "E"));
    ASSERT_TRUE(test::WriteTextFile(volumesFolder / "E.drive", "type=removable\ncapacity=2000000000\n"));

    const char* saved = std::getenv("KALVO_VOLUMES");
    // Copied into a string, because the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    std::string restore = saved ? saved : "";
    setenv("KALVO_VOLUMES", volumesFolder.Path().c_str(), 1);
    // The variable has to be set while the service is made. It is put back straight afterwards so
    // that other tests in this process see the old value.
    std::unique_ptr<VolumeService> volumes = MakeVolumeService();
    if (saved) setenv("KALVO_VOLUMES", restore.c_str(), 1);
    else unsetenv("KALVO_VOLUMES");

    StringList cardDirs;
    cardDirs = PollCards(*volumes, CardFolder::Dcim);
    EXPECT_EQ(cardDirs, StringList{volumesFolder / "E/DCIM/"});
    EXPECT_EQ(CapacityLabel(*volumes, 'E'), "2G");

    test::MessageRecorder messages;
    // The wait does nothing, so a retry would not slow the test down.
    CardEjector ejector(*volumes, messages, [](std::chrono::milliseconds) {});
    EXPECT_EQ(ejector.EjectCards(cardDirs), 0);
    EXPECT_TRUE(messages.warnings.empty());

    cardDirs = PollCards(*volumes, CardFolder::Dcim);
    EXPECT_TRUE(cardDirs.Empty());
    EXPECT_EQ(CapacityLabel(*volumes, 'E'), "N/A");
    // Taking the card offline never touches its pictures.
    size_t pictures = 0;
    // The eject leaves the folder E renamed to E.ejected; if it were missing, the iterator would
    // throw and fail the test.
    for (const auto& entry : fs::recursive_directory_iterator(volumesFolder / "E.ejected/DCIM")) {
        pictures += entry.is_regular_file() ? 1 : 0;
    }
    EXPECT_GE(pictures, 20u);
}

}  // namespace
}  // namespace kalvo
