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

}  // namespace

LibraryGphotoCalls::~LibraryGphotoCalls() {
    if (m_drivers != nullptr) gp_abilities_list_free(m_drivers);
    if (m_ports != nullptr) gp_port_info_list_free(m_ports);
}

bool LibraryGphotoCalls::LoadLists() {
    if (m_drivers != nullptr && m_ports != nullptr) return true;
    GphotoContext context(kDetectTimeLimit);
    if (m_drivers == nullptr && gp_abilities_list_new(&m_drivers) >= 0 &&
        gp_abilities_list_load(m_drivers, context.ForCall()) < 0) {
        gp_abilities_list_free(m_drivers);
        m_drivers = nullptr;
    }
    if (m_ports == nullptr && gp_port_info_list_new(&m_ports) >= 0 && gp_port_info_list_load(m_ports) < 0) {
        gp_port_info_list_free(m_ports);
        m_ports = nullptr;
    }
    return m_drivers != nullptr && m_ports != nullptr;
}

int LibraryGphotoCalls::Autodetect(std::vector<CameraAddress>& cameras) {
    CameraList* list = nullptr;
    int result = gp_list_new(&list);
    if (result < 0) return result;
    GphotoContext context(kDetectTimeLimit);
    result = gp_camera_autodetect(list, context.ForCall());
    cameras.clear();
    for (int i = 0; result >= 0 && i < gp_list_count(list); ++i) {
        const char* model = nullptr;
        const char* port = nullptr;
        if (gp_list_get_name(list, i, &model) >= 0 && gp_list_get_value(list, i, &port) >= 0 && model && port)
            cameras.push_back(CameraAddress{model, port});
    }
    gp_list_free(list);
    return result;
}

std::unique_ptr<CameraCalls> LibraryGphotoCalls::Camera(const CameraAddress& address,
                                                        std::chrono::milliseconds timeLimit) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!LoadLists()) return nullptr;
    const int driver = gp_abilities_list_lookup_model(m_drivers, address.model.c_str());
    const int port = gp_port_info_list_lookup_path(m_ports, address.port.c_str());
    if (driver < 0 || port < 0) return nullptr;
    CameraAbilities abilities{};
    GPPortInfo portInfo{};
    if (gp_abilities_list_get_abilities(m_drivers, driver, &abilities) < 0 ||
        gp_port_info_list_get_info(m_ports, port, &portInfo) < 0)
        return nullptr;
    return std::make_unique<GphotoCamera>(abilities, portInfo, timeLimit);
}

std::string LibraryGphotoCalls::Reason(int result) const {
    const char* text = gp_result_as_string(result);
    return text != nullptr ? text : std::to_string(result);
}

}  // namespace kalvo
