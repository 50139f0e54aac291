/*
 * Answers three questions through libgphoto2: which cameras are connected, how to get an object
 * that drives one of them, and what a result code means in words. Autodetect and Camera both take
 * m_lock first and then have LoadDrivers fill m_drivers, which they share until the destructor
 * frees it. The model and port path that Autodetect puts in a CameraAddress are the keys by which
 * Camera looks up the driver and the port again.
 */
#include "platform/library_gphoto_calls.h"

#include <gphoto2/gphoto2-camera.h>
#include <gphoto2/gphoto2-list.h>
#include <gphoto2/gphoto2-result.h>

#include "platform/gphoto_camera.h"
#include "platform/gphoto_context.h"

namespace kalvo {

namespace {

// Finding the cameras asks the USB bus only, which answers at once when it answers at all.
constexpr std::chrono::milliseconds kDetectTimeLimit{5000};

// The ports there are now; null when they cannot be listed.
GPPortInfoList* CurrentPorts() {
    // The caller owns the list returned; one that was made but could not be loaded is freed here.
    GPPortInfoList* ports = nullptr;
    if (gp_port_info_list_new(&ports) < 0) return nullptr;
    if (gp_port_info_list_load(ports) >= 0) return ports;
    gp_port_info_list_free(ports);
    return nullptr;
}

}  // namespace

LibraryGphotoCalls::~LibraryGphotoCalls() {
    if (m_drivers != nullptr) gp_abilities_list_free(m_drivers);
}

bool LibraryGphotoCalls::LoadDrivers() {
    if (m_drivers != nullptr) return true;
    GphotoContext context(kDetectTimeLimit);
    // A non-null m_drivers means "loaded", so both failure paths set it back to null and the next
    // call starts again from nothing.
    if (gp_abilities_list_new(&m_drivers) < 0) {
        m_drivers = nullptr;
        return false;
    }
    if (gp_abilities_list_load(m_drivers, context.ForCall()) >= 0) return true;
    gp_abilities_list_free(m_drivers);
    m_drivers = nullptr;
    return false;
}

int LibraryGphotoCalls::Autodetect(std::vector<CameraAddress>& cameras) {
    cameras.clear();
    std::lock_guard<std::mutex> lock(m_lock);
    if (!LoadDrivers()) return GP_ERROR;
    GPPortInfoList* ports = CurrentPorts();
    if (ports == nullptr) return GP_ERROR;
    CameraList* list = nullptr;
    int result = gp_list_new(&list);
    if (result >= 0) {
        GphotoContext context(kDetectTimeLimit);
        result = gp_abilities_list_detect(m_drivers, ports, list, context.ForCall());
        // A negative detection result skips the loop, while an entry whose model or port cannot be
        // read is passed over without failing the rest.
        for (int i = 0; result >= 0 && i < gp_list_count(list); ++i) {
            const char* model = nullptr;
            const char* port = nullptr;
            if (gp_list_get_name(list, i, &model) >= 0 && gp_list_get_value(list, i, &port) >= 0 && model && port)
                cameras.push_back(CameraAddress{model, port});
        }
        gp_list_free(list);
    }
    gp_port_info_list_free(ports);
    return result;
}

std::unique_ptr<CameraCalls> LibraryGphotoCalls::Camera(const CameraAddress& address,
                                                        std::chrono::milliseconds timeLimit) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!LoadDrivers()) return nullptr;
    const int driver = gp_abilities_list_lookup_model(m_drivers, address.model.c_str());
    CameraAbilities abilities{};
    if (driver < 0 || gp_abilities_list_get_abilities(m_drivers, driver, &abilities) < 0) return nullptr;
    GPPortInfoList* ports = CurrentPorts();
    if (ports == nullptr) return nullptr;
    const int port = gp_port_info_list_lookup_path(ports, address.port.c_str());
    GPPortInfo portInfo{};
    if (port < 0 || gp_port_info_list_get_info(ports, port, &portInfo) < 0) {
        gp_port_info_list_free(ports);
        return nullptr;
    }
    // The port list is not freed on this path: portInfo points into it, so both go to the camera
    // together.
    return std::make_unique<GphotoCamera>(abilities, ports, portInfo, timeLimit);
}

std::string LibraryGphotoCalls::Reason(int result) const {
    const char* text = gp_result_as_string(result);
    return text != nullptr ? text : std::to_string(result);
}

}  // namespace kalvo
