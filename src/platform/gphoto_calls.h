#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/camera_path.h"

namespace kalvo {

// The few libgphoto2 results the program acts on, with the library's own values (checked where the
// library is called): 0 or more is success, anything below 0 a failure.
namespace gphoto {
constexpr int kOk = 0;
constexpr int kNotSupported = -6;
constexpr int kCancelled = -112;  // a call that ran past its time limit is cancelled through its context
constexpr int kUsbFind = -52;     // the USB device is gone (unplugged)
constexpr int kUsbClaim = -53;    // another program (the desktop's gphoto2/MTP mount) holds the device
constexpr int kIo = -7;
constexpr int kModelNotFound = -105;
constexpr int kDirectoryNotFound = -107;
constexpr int kFileNotFound = -108;
}  // namespace gphoto

// What a camera says about one of its files.
struct CameraFileFacts {
    bool hasSize = false;
    uint64_t size = 0;
    int64_t writeTime = -1;  // seconds since 1970 UTC; -1 when the camera gives none
    bool deletable = true;   // false for a picture protected in the camera
};

// One storage of a camera (a card slot, the phone's memory).
struct CameraStorage {
    bool hasCapacity = false;
    uint64_t capacityBytes = 0;
};

// The calls of one camera. Not safe for two threads at once: its users serialise them.
class CameraCalls {
public:
    virtual ~CameraCalls() = default;
    virtual int Init() = 0;
    virtual int Exit() = 0;
    virtual int ListFolders(const std::string& folder, std::vector<std::string>& names) = 0;
    virtual int ListFiles(const std::string& folder, std::vector<std::string>& names) = 0;
    virtual int FileInfo(const std::string& folder, const std::string& name, CameraFileFacts& facts) = 0;
    // Up to `size` bytes at `offset` into `buffer`, the count read in `size`; kNotSupported where the
    // driver reads only whole files.
    virtual int ReadRange(const std::string& folder, const std::string& name, uint64_t offset, uint8_t* buffer,
                          uint64_t& size) = 0;
    // The whole file written to the descriptor `fd` as it arrives; cancelled (kCancelled) once `stop`
    // is set, when given, where the driver looks.
    virtual int Download(const std::string& folder, const std::string& name, int fd,
                         const std::atomic<bool>* stop = nullptr) = 0;
    // The file's start written to `fd` as Download writes it, the driver stopped once `bytes` have
    // passed: more may come (as far as the driver sends before it looks), or the whole file.
    virtual int DownloadHead(const std::string& folder, const std::string& name, int fd, uint64_t bytes) = 0;
    virtual int Delete(const std::string& folder, const std::string& name) = 0;
    virtual int Storages(std::vector<CameraStorage>& storages) = 0;
    // The camera's serial number, as it tells it (a PTP camera's device info); kNotSupported where
    // the driver does not know one.
    virtual int SerialNumber(std::string& serial) = 0;
};

// The library itself: which cameras are connected, a camera's calls, and what a result means. The
// program has the real library (LibraryGphotoCalls); tests put a fake in its place.
class GphotoCalls {
public:
    virtual ~GphotoCalls() = default;
    // The cameras connected now (USB and the like; a folder shown as a camera is never found so).
    virtual int Autodetect(std::vector<CameraAddress>& cameras) = 0;
    // The calls of the camera at `address`; each call gives up after `timeLimit` without progress.
    virtual std::unique_ptr<CameraCalls> Camera(const CameraAddress& address,
                                                std::chrono::milliseconds timeLimit) = 0;
    // The library's words for a result.
    virtual std::string Reason(int result) const = 0;
};

}  // namespace kalvo
