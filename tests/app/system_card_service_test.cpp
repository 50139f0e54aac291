#include "app/system_card_service.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "engine/model/import_settings.h"
#include "platform/camera_service.h"
#include "platform/linux_volume_fixture.h"
#include "platform/linux_volume_service.h"
#include "platform/simulated_volume_service.h"
#include "support/fake_gphoto_calls.h"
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
    EXPECT_EQ(cards.PollCards(CardFolder::Dcim, {"JPG"}), (StringList{Card('E'), Card('F')}));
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
    EXPECT_EQ(cards.PollCards(CardFolder::Dcim, {"JPG"}), (StringList{Card('E'), phone + "DCIM/"}));
    EXPECT_EQ(cards.PollCards(CardFolder::Root, {"JPG"}), (StringList{m_dir / "E/", phone}));
    EXPECT_EQ(cards.DriveLetterOf(phone), '\0');
}

// A volume without DCIM is a video camera's card only for the movies the extension list names: with
// the default list it is no card in either folder mode.
TEST_F(SimulatedCards, AVideoCamerasCardIsACardForTheMoviesOnTheList) {
    fs::create_directories(m_dir / "E/PRIVATE/AVCHD/BDMV/STREAM");
    fs::create_directories(m_dir / "F/PRIVATE/M4ROOT/CLIP");
    for (const char* drive : {"E.drive", "F.drive"}) ASSERT_TRUE(WriteTextFile(m_dir / drive, ""));
    const std::string stream = m_dir / "E/PRIVATE/AVCHD/BDMV/STREAM/";
    const std::string clips = m_dir / "F/PRIVATE/M4ROOT/CLIP/";
    const struct {
        const char* name;
        StringList extensions;
        StringList dcim, root;
    } kCases[] = {
        {"the default list", ImportSettings{}.m_extensions, {}, {}},
        {"MTS", {"JPG", "mts"}, {stream}, {m_dir / "E/"}},
        {"MP4", {"MP4"}, {clips}, {m_dir / "F/"}},
        {"both", {"M2TS", "MP4"}, {stream, clips}, {m_dir / "E/", m_dir / "F/"}},
    };
    SystemCardService cards(Volumes(), "", [](const std::string&) {});
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cards.PollCards(CardFolder::Dcim, c.extensions), c.dcim);
        EXPECT_EQ(cards.PollCards(CardFolder::Root, c.extensions), c.root);
    }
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
        polled.push_back(service->PollCards(CardFolder::Dcim, {"JPG"}));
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
            EXPECT_EQ(cards.PollCards(CardFolder::Dcim, {"JPG"}), StringList{card});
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

// Cameras and phones beside the volumes, on a fake of libgphoto2 that answers as PTP cameras would.
class CamerasAndCards : public SimulatedCards {
protected:
    CamerasAndCards() {
        auto calls = std::make_unique<FakeGphotoCalls>();
        m_camera = calls->Add(kCamera);
        m_camera->AddFolder("/store_00010001/DCIM/100CANON");
        m_camera->storages = {CameraStorage{true, 32'000'000'000}};
        m_fakeCalls = std::move(calls);
    }

    std::unique_ptr<SystemCardService> Service() {
        return std::make_unique<SystemCardService>(
            Volumes(), "", [this](const std::string& text) { m_told.push_back(text); },
            std::make_unique<CameraService>(std::move(m_fakeCalls)),
            SystemCardService::CameraTexts{"%s held on %s", "%s released"});
    }

    static constexpr const char* kDcim = "[Canon EOS 5D@usb:001,004]/store_00010001/DCIM/";
    const CameraAddress kCamera{"Canon EOS 5D", "usb:001,004"};
    std::shared_ptr<FakeCamera> m_camera;
    std::unique_ptr<FakeGphotoCalls> m_fakeCalls;
    std::vector<std::string> m_told;
};

// A camera with a DCIM folder is a card: the next letter no volume has, its storage's size, its
// folder in letter order among the cards; a volume put in later keeps the camera's letter free.
TEST_F(CamerasAndCards, CameraIsShownAsACardUnderTheNextFreeLetter) {
    Insert('D', "capacity=128000000\n");
    Insert('E', "capacity=128000000\n");
    const auto cards = Service();
    EXPECT_EQ(cards->PollCards(CardFolder::Dcim, {"JPG"}), (StringList{Card('D'), Card('E'), kDcim}));
    EXPECT_EQ(cards->DriveLetterOf(std::string(kDcim) + "100CANON/IMG_0001.JPG"), 'F');
    EXPECT_EQ(cards->CapacityLabel('F'), "32G");
    EXPECT_EQ(cards->PollCards(CardFolder::Root, {"JPG"}),
              (StringList{m_dir / "D/", m_dir / "E/", "[Canon EOS 5D@usb:001,004]/"}));

    Insert('G', "capacity=128000000\n");
    EXPECT_EQ(cards->PollCards(CardFolder::Dcim, {"JPG"}),
              (StringList{Card('D'), Card('E'), kDcim, Card('G')}));
    EXPECT_EQ(cards->DriveLetterOf(kDcim), 'F');
    EXPECT_TRUE(m_told.empty());
}

// A camera the desktop's file manager holds is no card; the user is told once while it stays held.
TEST_F(CamerasAndCards, HeldCameraIsToldOnceAndIsNoCard) {
    m_camera->initResult = gphoto::kUsbClaim;
    const auto cards = Service();
    EXPECT_TRUE(cards->PollCards(CardFolder::Dcim, {"JPG"}).Empty());
    EXPECT_TRUE(cards->PollCards(CardFolder::Dcim, {"JPG"}).Empty());
    EXPECT_EQ(m_told, (std::vector<std::string>{"Canon EOS 5D held on usb:001,004"}));
    m_camera->initResult = gphoto::kOk;
    EXPECT_EQ(cards->PollCards(CardFolder::Dcim, {"JPG"}), (StringList{kDcim}));
}

// Ejecting a camera lets it go and says it may be unplugged; it is an ejected card.
TEST_F(CamerasAndCards, EjectReleasesTheCamera) {
    const auto cards = Service();
    ASSERT_EQ(cards->PollCards(CardFolder::Dcim, {"JPG"}), (StringList{kDcim}));
    EXPECT_EQ(cards->EjectCards(StringList{kDcim}), 0);
    EXPECT_EQ(m_camera->exits.load(), 1);
    EXPECT_EQ(m_told, (std::vector<std::string>{"Canon EOS 5D released"}));
    EXPECT_TRUE(cards->PollCards(CardFolder::Dcim, {"JPG"}).Empty());
}

// A camera's folder is read through the camera.
TEST_F(CamerasAndCards, CameraFolderGivesACameraSource) {
    m_camera->AddFile("/store_00010001/DCIM/100CANON/IMG_0001.JPG", std::vector<uint8_t>(10, 1));
    const auto cards = Service();
    cards->PollCards(CardFolder::Dcim, {"JPG"});
    const SourceRef source = cards->SourceFor(kDcim);
    FileStatus status;
    ASSERT_TRUE(source->Status(std::string(kDcim) + "100CANON/IMG_0001.JPG", status));
    EXPECT_EQ(status.size, 10u);
    EXPECT_EQ(source->DriveLetterOf(std::string(kDcim) + "100CANON/IMG_0001.JPG"), 'D');
}

}  // namespace
}  // namespace kalvo::test
