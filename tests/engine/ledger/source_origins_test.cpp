// Where the ledger says a camera's file came from: the camera by what stays the same when it is
// plugged in again, and the camera's own path of the file.

#include "engine/ledger/source_origins.h"

#include <gtest/gtest.h>

#include "platform/camera_service.h"
#include "platform/camera_source.h"
#include "support/fake_gphoto_calls.h"

namespace kalvo::test {
namespace {

constexpr const char* kFile = "/store_00010001/DCIM/100CANON/IMG_0001.JPG";

// What the ledger records for kFile of a camera of `model` telling `serial`, plugged into `port`.
SourceIdentity CameraOrigin(const std::string& model, const std::string& port, const std::string& serial) {
    const CameraAddress address{model, port};
    auto calls = std::make_unique<FakeGphotoCalls>();
    const std::shared_ptr<FakeCamera> camera = calls->Add(address);
    camera->serialNumber = serial;
    camera->AddFile(kFile, std::vector<uint8_t>(10, 1));
    CameraService service(std::move(calls));
    FileEntry entry;
    entry.source = std::make_shared<CameraSource>(CameraPath{address, "/store_00010001/DCIM/"}.Text(),
                                                  service.Connection(address), nullptr, "held");
    entry.sourceFolder = CameraPath{address, "/store_00010001/DCIM/100CANON/"}.Text();
    entry.sourceName = "IMG_0001.JPG";
    entry.size = 10;
    entry.fileTime = 1108375200;
    SourceOrigins origins;
    return origins.Of(entry);
}

TEST(SourceOriginsTest, CameraIsKnownByModelAndSerialOnEveryPortAndItsFilesByTheirPathInIt) {
    const struct {
        const char* name;
        const char* port;
        const char* serial;
        const char* card;
    } cases[] = {
        {"serial number", "usb:001,004", "0123456789", "Canon EOS 5D 0123456789"},
        {"the same camera on another port", "usb:002,011", "0123456789", "Canon EOS 5D 0123456789"},
        {"no serial number", "usb:001,004", "", "Canon EOS 5D"},
        {"a folder shown as a camera", "disk:/media/user/card", "", "Canon EOS 5D /media/user/card"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SourceIdentity origin = CameraOrigin("Canon EOS 5D", c.port, c.serial);
        EXPECT_EQ(origin.card, c.card);
        EXPECT_EQ(origin.path, kFile);
        EXPECT_EQ(origin.size, 10u);
        EXPECT_EQ(origin.time, 1108375200);
    }
}

}  // namespace
}  // namespace kalvo::test
