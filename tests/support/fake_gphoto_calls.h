#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gphoto_calls.h"

namespace kalvo::test {

// One camera of FakeGphotoCalls, held in memory: what a PTP camera or phone would answer, down to the
// results that only real devices give (storages, another program holding the device, unplugging).
struct FakeCamera {
    struct File {
        std::vector<uint8_t> bytes;
        int64_t writeTime = -1;
        bool deletable = true;
    };

    // A file at `path` ("/store_00010001/DCIM/100CANON/IMG_0001.JPG"), its folders made as needed.
    void AddFile(const std::string& path, std::vector<uint8_t> bytes, int64_t writeTime = 1108375200,
                 bool deletable = true);
    void AddFolder(const std::string& path);

    std::map<std::string, std::vector<std::string>> folders;   // by folder: its folders' names
    std::map<std::string, std::map<std::string, File>> files;  // by folder: its files by name
    std::vector<CameraStorage> storages;
    int initResult = gphoto::kOk;   // kUsbClaim: the desktop's file manager holds the device
    bool ranges = true;             // false: the driver reads whole files only
    int storagesResult = gphoto::kOk;
    std::string serialNumber;       // empty: the driver knows none
    // After this many calls every call answers kUsbFind, as a camera pulled off the bus; -1 never.
    int unplugAfter = -1;
    bool connected = true;          // found by Autodetect

    // What the camera was asked.
    std::atomic<int> calls{0};
    std::atomic<int> inits{0};
    std::atomic<int> exits{0};
    std::atomic<int> downloads{0};
    // Set when two calls ran at once, which libgphoto2 does not allow for one camera.
    std::atomic<bool> overlapped{false};
    std::atomic<int> inside{0};
};

// libgphoto2 with the cameras a test puts in. The fake cameras stay the test's to change.
class FakeGphotoCalls : public GphotoCalls {
public:
    std::shared_ptr<FakeCamera> Add(const CameraAddress& address);

    int Autodetect(std::vector<CameraAddress>& cameras) override;
    std::unique_ptr<CameraCalls> Camera(const CameraAddress& address, std::chrono::milliseconds timeLimit) override;
    std::string Reason(int result) const override;

private:
    std::vector<std::pair<CameraAddress, std::shared_ptr<FakeCamera>>> m_cameras;
};

}  // namespace kalvo::test
