#pragma once

#include <mutex>

#include <gphoto2/gphoto2-abilities-list.h>
#include <gphoto2/gphoto2-port-info-list.h>

#include "platform/gphoto_calls.h"

namespace kalvo {

// The real libgphoto2. Its list of drivers is loaded once, at the first call that needs it (loading
// every driver takes a while); the ports are listed afresh by each call, since they are the devices
// plugged in now. The calls may come from any thread.
class LibraryGphotoCalls : public GphotoCalls {
public:
    LibraryGphotoCalls() = default;
    ~LibraryGphotoCalls() override;
    LibraryGphotoCalls(const LibraryGphotoCalls&) = delete;
    LibraryGphotoCalls& operator=(const LibraryGphotoCalls&) = delete;

    int Autodetect(std::vector<CameraAddress>& cameras) override;
    // Null when the library knows no such driver or port.
    std::unique_ptr<CameraCalls> Camera(const CameraAddress& address, std::chrono::milliseconds timeLimit) override;
    std::string Reason(int result) const override;

private:
    // Under m_lock.
    bool LoadDrivers();

    std::mutex m_lock;
    CameraAbilitiesList* m_drivers = nullptr;
};

}  // namespace kalvo
