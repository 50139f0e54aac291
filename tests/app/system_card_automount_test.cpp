#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "app/system_card_service.h"
#include "engine/run/recording_view.h"
#include "engine/run/run_fakes.h"
#include "engine/run/run_import.h"
#include "mkcard/mkcard.h"
#include "platform/automounter.h"
#include "platform/linux_volume_fixture.h"
#include "platform/linux_volume_service.h"
#include "platform/mock_udisks_bus.h"
#include "platform/udisks_client.h"

namespace kalvo::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStick = "/org/freedesktop/UDisks2/block_devices/sde1";
constexpr const char* kNikon = "/org/freedesktop/UDisks2/block_devices/sdb1";

std::string Call(const std::string& object, const char* method) { return object + " " + method; }

// The recorded laptop with UDisks2 played by a stand-in: the camera card in the USB reader (sdb1)
// was mounted by the desktop; a USB stick holding a camera's card folder (sde1) is in but not
// mounted, and mounting it writes its line into the mount table. What must never be mounted is there
// too, unmounted: the internal disk's system partition, a DVD, and an encrypted stick's container.
class AutomountLaptop : public LinuxVolumeFixture {
protected:
    void SetUp() override {
        const std::string missing = MockUDisksBus::MissingTools();
        if (!missing.empty()) GTEST_SKIP() << missing;
        LinuxVolumeFixture::SetUp();
        ASSERT_TRUE(mkcard::WriteSampleCard(Stick()));
    }

    std::string Stick() const { return Mounts() + "/media/kai/CARD"; }

    // `stickLater`: the stick is put in only when the test says so.
    void StartBus(bool stickLater = false) {
        const std::string line = "107 22 8:65 / " + Stick() + " rw,nosuid,nodev,relatime shared:400 - vfat /dev/sde1 rw";
        const std::string json = R"({"blocks": {"sde1": {"drive": "Stick", "mount_at": ")" + Stick() +
                                 R"(", "mountinfo": ")" + (m_dir / "mountinfo") + R"(", "mountline": ")" + line +
                                 R"(", "later": )" + (stickLater ? "true" : "false") + R"(},
                                 "sdb1": {"drive": "Reader", "mounted": ")" + Mounts() + R"(/media/kai/NIKON D750"},
                                 "nvme0n1p3": {"drive": "Nvme", "system": true},
                                 "sr0": {"drive": "Dvd"}, "sdf1": {"drive": "Vault", "usage": "crypto"}},
                      "drives": {"Stick": {"removable": true}, "Reader": {"removable": true}, "Nvme": {},
                                 "Dvd": {"removable": true, "optical": true}, "Vault": {"removable": true}}})";
        ASSERT_TRUE(m_bus.Start(json)) << m_bus.Error();
    }

    std::unique_ptr<SystemCardService> Cards() {
        auto cards = std::make_unique<SystemCardService>(std::make_unique<LinuxVolumeService>(Config(m_bus.Address())),
                                                         "%c", [this](const std::string& text) { m_warnings.push_back(text); });
        cards->SetAutomounter(std::make_unique<Automounter>(m_bus.Address()));
        return cards;
    }

    // A run from the detected cards into a fresh output folder, as the front ends start one.
    RunOutput Import(SystemCardService& cards, bool eject) {
        RunInput input = MachineRunInput();
        input.settings.b_auto_detect = 1;
        input.settings.b_manual_detect = 0;
        input.settings.b_eject = eject ? 1 : 0;
        input.settings.outdir = m_dir / "out/";
        input.settings.thumbdir = m_dir / "thumbs/";
        input.cards = cards.PollCards(CardFolder::Dcim, {"JPG"});
        EXPECT_EQ(input.cards, (StringList{Mounts() + "/media/kai/NIKON D750/DCIM/", Stick() + "/DCIM/"}));
        std::atomic<bool> cancel{false};
        CallLog log;
        RecordingView view(cancel, log);
        FakeTexts texts;
        FakeClock clock(log);
        return RunImport(input, RunServices{texts, cards, clock}, cancel, view, view);
    }

    size_t ImportedFiles() const {
        size_t files = 0;
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(m_dir / "out", ec)) files += entry.is_regular_file();
        return files;
    }

    MockUDisksBus m_bus;
    std::vector<std::string> m_warnings;
};

// The stick is mounted at the first poll, imported, and taken offline by the eject together with the
// desktop's card; the poll after the eject mounts nothing again, and nothing is left to unmount.
TEST_F(AutomountLaptop, CardNobodyMountedIsMountedImportedAndEjected) {
    StartBus();
    {
        std::unique_ptr<SystemCardService> cards = Cards();
        const RunOutput output = Import(*cards, true);
        EXPECT_TRUE(output.result.Succeeded());
        EXPECT_GE(ImportedFiles(), 20u);
        EXPECT_TRUE(m_warnings.empty());
    }
    EXPECT_EQ(m_bus.Calls(), (std::vector<std::string>{Call(kStick, "Mount"), Call(kNikon, "Unmount"),
                                                        "/org/freedesktop/UDisks2/drives/Reader Eject",
                                                        Call(kStick, "Unmount"),
                                                        "/org/freedesktop/UDisks2/drives/Stick Eject"}));
}

// Without the eject, the card we mounted is unmounted when the service goes (the program ends); the
// desktop's card stays as the desktop left it.
TEST_F(AutomountLaptop, WithoutEjectOnlyOurOwnMountIsUndoneAtTheEnd) {
    StartBus();
    {
        std::unique_ptr<SystemCardService> cards = Cards();
        EXPECT_TRUE(Import(*cards, false).result.Succeeded());
        EXPECT_GE(ImportedFiles(), 20u);
        EXPECT_EQ(m_bus.Calls(), std::vector<std::string>{Call(kStick, "Mount")});
    }
    EXPECT_EQ(m_bus.Calls(), (std::vector<std::string>{Call(kStick, "Mount"), Call(kStick, "Unmount")}));
}

// A card put in while the program runs gets one look's time for a desktop to mount it; then it is
// mounted, once: unmounted by someone else while in the reader, it is not mounted again, nor
// unmounted a second time at the end.
TEST_F(AutomountLaptop, CardPutInLaterIsMountedAtTheLookAfterOnlyOnce) {
    StartBus(true);
    {
        Automounter mounter(m_bus.Address());
        mounter.MountNewCards();
        ASSERT_TRUE(m_bus.InsertBlock("sde1"));
        mounter.MountNewCards();
        EXPECT_TRUE(m_bus.Calls().empty());
        mounter.MountNewCards();
        EXPECT_EQ(m_bus.Calls(), std::vector<std::string>{Call(kStick, "Mount")});

        ASSERT_EQ(UDisksClient::Connect(m_bus.Address())->Unmount(kStick), UDisksClient::Outcome::Done);
        mounter.MountNewCards();
        mounter.MountNewCards();
    }
    EXPECT_EQ(m_bus.Calls(), (std::vector<std::string>{Call(kStick, "Mount"), Call(kStick, "Unmount")}));
}

}  // namespace
}  // namespace kalvo::test
