#include "platform/camera_connection.h"

#include <string_view>

namespace kalvo {

namespace {

// Results after which the camera answers nothing more until it is opened anew: the device left the
// bus, stopped answering in time, or another program took it.
bool LosesCamera(int result) {
    return result == gphoto::kUsbFind || result == gphoto::kIo || result == gphoto::kCancelled ||
           result == gphoto::kModelNotFound;
}

// What tells a camera from others of its model: its serial number, or the folder a disk port shows.
std::string SerialOf(const CameraAddress& address, CameraCalls& calls) {
    constexpr std::string_view kDiskPort = "disk:";
    if (address.port.starts_with(kDiskPort)) return address.port.substr(kDiskPort.size());
    std::string serial;
    if (calls.SerialNumber(serial) < 0) return {};
    return serial;
}

}  // namespace

CameraConnection::CameraConnection(CameraAddress address, std::unique_ptr<CameraCalls> calls,
                                   const GphotoCalls& library)
    : m_address(std::move(address)), m_calls(std::move(calls)), m_library(library) {}

int CameraConnection::Opened() {
    if (m_lost < 0) return m_lost;
    if (m_open) return gphoto::kOk;
    if (!m_calls) return gphoto::kModelNotFound;
    const int result = m_calls->Init();
    m_open = result >= 0;
    return result;
}

void CameraConnection::Note(int result, std::string* reason) {
    if (reason != nullptr) *reason = m_library.Reason(result);
    // A camera that would not open is not tried again by every file of a run: each try may take the
    // whole time limit. Release lets the next use try again.
    if (!m_open || LosesCamera(result)) m_lost = result;
}

int CameraConnection::Release() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_lost = gphoto::kOk;
    if (!m_open) return gphoto::kOk;
    m_open = false;
    return m_calls->Exit();
}

std::string CameraConnection::Identity() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_identity.empty()) return m_identity;
    }
    // A camera that does not answer now is not known by its model alone for good.
    std::string identity = m_address.model;
    WithCamera([&](CameraCalls& calls) {
        const std::string serial = SerialOf(m_address, calls);
        m_identity = serial.empty() ? m_address.model : m_address.model + " " + serial;
        identity = m_identity;
        return gphoto::kOk;
    });
    return identity;
}

CameraConnection::Ranges CameraConnection::RangeSupport() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_ranges;
}

void CameraConnection::SetRangeSupport(Ranges ranges) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_ranges = ranges;
}

}  // namespace kalvo
