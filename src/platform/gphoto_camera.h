#pragma once

#include <chrono>
#include <memory>

#include <gphoto2/gphoto2-abilities-list.h>
#include <gphoto2/gphoto2-camera.h>
#include <gphoto2/gphoto2-port-info-list.h>

#include "platform/gphoto_calls.h"
#include "platform/gphoto_context.h"

namespace kalvo {

// One libgphoto2 camera, made for a driver's abilities and a port, with a context of its own. Its
// calls are those of CameraCalls; not for two threads at once.
class GphotoCamera : public CameraCalls {
public:
    // `port` is an entry of `ports`, a list the camera takes over: the entry lives as long as its list.
    GphotoCamera(const CameraAbilities& abilities, GPPortInfoList* ports, GPPortInfo port,
                 std::chrono::milliseconds timeLimit);
    ~GphotoCamera() override;
    GphotoCamera(const GphotoCamera&) = delete;
    GphotoCamera& operator=(const GphotoCamera&) = delete;

    int Init() override;
    int Exit() override;
    int ListFolders(const std::string& folder, std::vector<std::string>& names) override;
    int ListFiles(const std::string& folder, std::vector<std::string>& names) override;
    int FileInfo(const std::string& folder, const std::string& name, CameraFileFacts& facts) override;
    int ReadRange(const std::string& folder, const std::string& name, uint64_t offset, uint8_t* buffer,
                  uint64_t& size) override;
    int Download(const std::string& folder, const std::string& name, int fd,
                 const std::atomic<bool>* stop = nullptr) override;
    int DownloadHead(const std::string& folder, const std::string& name, int fd, uint64_t bytes) override;
    int Delete(const std::string& folder, const std::string& name) override;
    int Storages(std::vector<CameraStorage>& storages) override;
    int SerialNumber(std::string& serial) override;

private:
    int Setup() const;

    Camera* m_camera = nullptr;
    CameraAbilities m_abilities;
    GPPortInfoList* m_ports;
    GPPortInfo m_port;
    GphotoContext m_context;
};

}  // namespace kalvo
