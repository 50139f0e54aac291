#include "platform/camera_service.h"

#include <algorithm>

namespace kalvo {

namespace {

constexpr const char* kDcim = "DCIM";

// The DCIM folder at the top, or in one of the top folders (a PTP camera shows each storage as one).
int FindDcim(CameraCalls& calls, std::string& dcim) {
    std::vector<std::string> top;
    const int result = calls.ListFolders("/", top);
    if (result < 0) return result;
    if (std::ranges::count(top, kDcim) > 0) {
        dcim = std::string("/") + kDcim;
        return result;
    }
    for (const std::string& storage : top) {
        std::vector<std::string> inside;
        if (calls.ListFolders("/" + storage, inside) >= 0 && std::ranges::count(inside, kDcim) > 0) {
            dcim = "/" + storage + "/" + kDcim;
            return result;
        }
    }
    return result;
}

}  // namespace

CameraService::CameraService(std::unique_ptr<GphotoCalls> calls, std::chrono::milliseconds timeLimit)
    : m_calls(std::move(calls)), m_timeLimit(timeLimit) {}

CameraConnectionRef CameraService::Connection(const CameraAddress& address) {
    std::lock_guard<std::mutex> lock(m_lock);
    CameraConnectionRef& connection = m_connections[address.Text()];
    if (!connection)
        connection = std::make_shared<CameraConnection>(address, m_calls->Camera(address, m_timeLimit), *m_calls);
    return connection;
}

DetectedCamera CameraService::Examine(const CameraAddress& address) {
    DetectedCamera camera;
    camera.address = address;
    const CameraConnectionRef connection = Connection(address);
    std::string dcim;
    std::vector<CameraStorage> storages;
    const int result = connection->WithCamera([&](CameraCalls& calls) {
        const int found = FindDcim(calls, dcim);
        // Not every driver tells its storages; the camera is a card all the same.
        if (found >= 0 && !dcim.empty() && calls.Storages(storages) < 0) storages.clear();
        return found;
    });
    if (result == gphoto::kUsbClaim) {
        camera.state = DetectedCamera::State::Held;
        // Let the next poll try again: the user may have unmounted it by then.
        connection->Release();
        return camera;
    }
    if (result < 0 || dcim.empty()) return camera;
    camera.state = DetectedCamera::State::Card;
    camera.dcimFolder = dcim;
    for (const CameraStorage& storage : storages) {
        if (storage.hasCapacity) camera.capacityBytes = camera.capacityBytes.value_or(0) + storage.capacityBytes;
    }
    return camera;
}

std::vector<DetectedCamera> CameraService::Detect() {
    std::vector<CameraAddress> found;
    if (m_calls->Autodetect(found) < 0) found.clear();
    // libgphoto2 offers every mounted folder holding DCIM as a mass-storage camera on a disk: port;
    // those are the volumes the volume service finds already, and would be imported twice.
    std::erase_if(found, [](const CameraAddress& address) { return address.port.starts_with("disk:"); });
    std::vector<DetectedCamera> cameras;
    std::vector<std::string> connected;
    for (const CameraAddress& address : found) {
        const std::string key = address.Text();
        connected.push_back(key);
        bool released = false;
        std::optional<DetectedCamera> known;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            released = std::ranges::count(m_released, key) > 0;
            const auto it = m_known.find(key);
            if (it != m_known.end()) known = it->second;
        }
        if (released) continue;
        // A camera that is a card stays one while it is plugged in; the others are asked again.
        DetectedCamera camera = known && known->state == DetectedCamera::State::Card ? *known : Examine(address);
        cameras.push_back(camera);
        std::lock_guard<std::mutex> lock(m_lock);
        m_known[key] = camera;
    }
    std::lock_guard<std::mutex> lock(m_lock);
    std::erase_if(m_released, [&](const std::string& key) { return std::ranges::count(connected, key) == 0; });
    std::erase_if(m_known, [&](const auto& item) { return std::ranges::count(connected, item.first) == 0; });
    return cameras;
}

bool CameraService::Release(const CameraAddress& address) {
    const CameraConnectionRef connection = Connection(address);
    const int result = connection->Release();
    std::lock_guard<std::mutex> lock(m_lock);
    if (std::ranges::count(m_released, address.Text()) == 0) m_released.push_back(address.Text());
    m_known.erase(address.Text());
    return result >= 0;
}

}  // namespace kalvo
