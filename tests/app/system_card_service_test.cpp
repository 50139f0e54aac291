#include "app/system_card_service.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/linux_volume_fixture.h"
#include "platform/linux_volume_service.h"
#include "platform/simulated_volume_service.h"
#include "support/hang_guard.h"
#include "support/temp_dir.h"

namespace kalvo::test {
namespace {

namespace fs = std::filesystem;

// Simulated drives in a temporary folder, each a card with a DCIM folder.
class SimulatedCards : public ::testing::Test {
protected:
    void Insert(char letter, const std::string& driveFile) {
        const std::string name(1, letter);
        fs::create_directories(m_dir / (name + "/DCIM"));
        ASSERT_TRUE(WriteTextFile(m_dir / (name + ".drive"), driveFile));
    }
    std::string Card(char letter) const { return m_dir / (std::string(1, letter) + "/DCIM/"); }
    std::unique_ptr<VolumeService> Volumes() const { return std::make_unique<SimulatedVolumeService>(m_dir.Path()); }

    TempDir m_dir;
};

// The queries never look at the volumes: a card put in is known from the next poll on, and one
// pulled out keeps its letter and size until then.
TEST_F(SimulatedCards, QueriesAnswerFromTheLastPoll) {
    Insert('E', "capacity=949499999\n");
    SystemCardService cards(Volumes(), "", [](const std::string&) {});
    EXPECT_EQ(cards.DriveLetterOf(Card('E')), 'E');
    EXPECT_EQ(cards.CapacityLabel('E'), "949");

    Insert('F', "capacity=128000000\n");
    EXPECT_EQ(cards.DriveLetterOf(Card('F')), '\0');
    EXPECT_EQ(cards.CapacityLabel('F'), "N/A");
    EXPECT_EQ(cards.PollCards(CardFolder::Dcim), (StringList{Card('E'), Card('F')}));
    EXPECT_EQ(cards.DriveLetterOf(Card('F')), 'F');
    EXPECT_EQ(cards.CapacityLabel('F'), "128");

    fs::remove_all(m_dir / "F");
    EXPECT_EQ(cards.DriveLetterOf(Card('F')), 'F');
    cards.Refresh();
    EXPECT_EQ(cards.DriveLetterOf(Card('F')), '\0');
    EXPECT_EQ(cards.CapacityLabel('F'), "N/A");
}

// A phone the desktop mounted joins the drives' cards, in both folder modes, and has no letter.
TEST_F(SimulatedCards, DesktopCamerasFollowTheDrivesCards) {
    Insert('E', "");
    TempDir session;
    const std::string phone = session / "gvfs/mtp:host=Phone/Internal shared storage/";
    fs::create_directories(phone + "DCIM");
    ASSERT_TRUE(WriteTextFile(
        session / "mountinfo",
        "93 22 0:55 / " + session / "gvfs" + " rw,nosuid shared:50 - fuse.gvfsd-fuse gvfsd-fuse rw\n"));
    SystemCardService cards(Volumes(), "", [](const std::string&) {});
    cards.SetDesktopCameras(
        std::make_unique<DesktopCameraMounts>(DesktopCameraConfig{session.Path(), session / "mountinfo"}));
    EXPECT_EQ(cards.PollCards(CardFolder::Dcim), (StringList{Card('E'), phone + "DCIM/"}));
    EXPECT_EQ(cards.PollCards(CardFolder::Root), (StringList{m_dir / "E/", phone}));
    EXPECT_EQ(cards.DriveLetterOf(phone), '\0');
}

// A failed eject's warning waits for the user, and the window's timers go on meanwhile on the same
// thread: a poll from inside the warning does not wait for the eject that shows it.
TEST_F(SimulatedCards, PollWhileAnEjectWarningWaitsGoesThrough) {
    Insert('E', "eject=fail\n");
    HangGuard guard("a poll inside an eject warning");
    SystemCardService* service = nullptr;
    std::vector<StringList> polled;
    SystemCardService cards(Volumes(), "%c", [&](const std::string& text) {
        EXPECT_EQ(text, "E");
        polled.push_back(service->PollCards(CardFolder::Dcim));
    });
    service = &cards;
    EXPECT_EQ(cards.EjectCards({Card('E')}), 1);
    EXPECT_EQ(polled, std::vector<StringList>{{Card('E')}});
}

class SharedLaptopCards : public LinuxVolumeFixture {};

// The copy worker ejects and polls while the user interface thread asks which drive holds a folder
// and how large it is, on the recorded laptop (its eject fails: there is no bus). The answers stay
// those of the polls; run under ThreadSanitizer (make tsan), nothing is reported.
TEST_F(SharedLaptopCards, WorkerPollsAndEjectsWhileQueriesAreAnswered) {
    const std::string card = Mounts() + "/media/kai/NIKON D750/DCIM/";
    std::atomic<int> warnings{0};
    SystemCardService cards(std::make_unique<LinuxVolumeService>(Config()), "%c", [&](const std::string& text) {
        EXPECT_EQ(text, "D");
        ++warnings;
    });
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(cards.PollCards(CardFolder::Dcim), StringList{card});
            EXPECT_EQ(cards.EjectCards({card}), 1);
        }
        done = true;
    });
    int asked = 0;
    while (!done || asked == 0) {
        EXPECT_EQ(cards.DriveLetterOf(card), 'D');
        EXPECT_NE(cards.CapacityLabel('D'), "N/A");
        ++asked;
    }
    worker.join();
    EXPECT_EQ(warnings, 20);
}

}  // namespace
}  // namespace kalvo::test
