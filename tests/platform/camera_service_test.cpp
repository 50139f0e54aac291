// Finding cameras and phones, on a fake of libgphoto2 that answers as PTP cameras would.

#include "platform/camera_service.h"

#include <gtest/gtest.h>

#include "support/fake_gphoto_calls.h"

namespace kalvo::test {
namespace {

const CameraAddress kCamera{"Canon EOS 5D", "usb:001,004"};

// Where the DCIM folder is, what the storages tell of their size, and a camera the desktop holds.
TEST(CameraServiceTest, CameraIsACardWithItsDcimFolderAndTheCapacityOfItsStorages) {
    const CameraStorage gigabytes16{true, 16'000'000'000}, gigabytes8{true, 8'000'000'000}, untold{false, 0};
    const struct {
        const char* name;
        const char* folder;  // made in the camera; empty for none
        std::vector<CameraStorage> storages;
        int initResult;
        DetectedCamera::State state;
        const char* dcim;
        std::optional<uint64_t> capacity;
    } cases[] = {
        {"PTP storage", "/store_00010001/DCIM/100CANON", {gigabytes16, gigabytes8}, gphoto::kOk,
         DetectedCamera::State::Card, "/store_00010001/DCIM", 24'000'000'000},
        {"DCIM at the top", "/DCIM/100CANON", {gigabytes8}, gphoto::kOk, DetectedCamera::State::Card, "/DCIM",
         8'000'000'000},
        {"storages without a size", "/DCIM", {untold}, gphoto::kOk, DetectedCamera::State::Card, "/DCIM",
         std::nullopt},
        {"no DCIM folder", "/store_00010001/Music", {gigabytes8}, gphoto::kOk, DetectedCamera::State::NoCard, "",
         std::nullopt},
        {"held by the file manager", "/DCIM", {gigabytes8}, gphoto::kUsbClaim, DetectedCamera::State::Held, "",
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto calls = std::make_unique<FakeGphotoCalls>();
        const std::shared_ptr<FakeCamera> camera = calls->Add(kCamera);
        camera->AddFolder(c.folder);
        camera->storages = c.storages;
        camera->initResult = c.initResult;
        CameraService service(std::move(calls));

        const std::vector<DetectedCamera> found = service.Detect();

        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].address, kCamera);
        EXPECT_EQ(found[0].state, c.state);
        EXPECT_EQ(found[0].dcimFolder, c.dcim);
        EXPECT_EQ(found[0].capacityBytes, c.capacity);
    }
}

// A mounted card is a volume, found by the volume service; libgphoto2 offers it as a camera too.
TEST(CameraServiceTest, MountedFolderOfferedAsADiskCameraIsNoCamera) {
    auto calls = std::make_unique<FakeGphotoCalls>();
    calls->Add({"Mass Storage Camera", "disk:/media/u/CARD"})->AddFolder("/DCIM/100CANON");
    calls->Add(kCamera)->AddFolder("/DCIM/100CANON");
    CameraService service(std::move(calls));

    const std::vector<DetectedCamera> found = service.Detect();

    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].address, kCamera);
}

// A held camera is asked again at the next poll: once the user unmounted it, it is a card.
TEST(CameraServiceTest, HeldCameraBecomesACardOnceTheFileManagerLetsItGo) {
    auto calls = std::make_unique<FakeGphotoCalls>();
    const std::shared_ptr<FakeCamera> camera = calls->Add(kCamera);
    camera->AddFolder("/DCIM");
    camera->initResult = gphoto::kUsbClaim;
    CameraService service(std::move(calls));
    EXPECT_EQ(service.Detect().at(0).state, DetectedCamera::State::Held);
    EXPECT_EQ(service.Detect().at(0).state, DetectedCamera::State::Held);
    camera->initResult = gphoto::kOk;
    EXPECT_EQ(service.Detect().at(0).state, DetectedCamera::State::Card);
}

// A released camera is let go and stays out of the polls while it is plugged in, so that no poll
// takes it again; plugged in anew, it is found again.
TEST(CameraServiceTest, ReleasedCameraStaysOutOfThePollsUntilItIsPluggedInAgain) {
    auto calls = std::make_unique<FakeGphotoCalls>();
    const std::shared_ptr<FakeCamera> camera = calls->Add(kCamera);
    camera->AddFolder("/DCIM");
    CameraService service(std::move(calls));
    ASSERT_EQ(service.Detect().size(), 1u);

    EXPECT_TRUE(service.Release(kCamera));
    EXPECT_EQ(camera->exits.load(), 1);
    EXPECT_TRUE(service.Detect().empty());
    EXPECT_TRUE(service.Detect().empty());
    camera->connected = false;
    EXPECT_TRUE(service.Detect().empty());
    camera->connected = true;
    EXPECT_EQ(service.Detect().size(), 1u);
}

}  // namespace
}  // namespace kalvo::test
