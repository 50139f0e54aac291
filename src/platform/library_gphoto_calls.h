#pragma once

#include <mutex>

#include <gphoto2/gphoto2-abilities-list.h>
#include <gphoto2/gphoto2-port-info-list.h>

#include "platform/gphoto_calls.h"

namespace kalvo {

// The real libgphoto2. Its lists of drivers and ports are loaded once, at the first call that needs
// them (loading every driver takes a while); the calls may come from any thread.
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
    bool LoadLists();

    std::mutex m_lock;
    CameraAbilitiesList* m_drivers = nullptr;
    GPPortInfoList* m_ports = nullptr;
};

}  // namespace kalvo
