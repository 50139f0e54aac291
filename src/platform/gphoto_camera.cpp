/*
 * Carries out the calls of one camera through libgphoto2 and hands the library's result codes
 * back, negative for failure. Init makes the camera object on first use, gives it its abilities
 * and port, and connects; the calls that list, read or delete use m_camera without testing it, so
 * Init has to come first. Calls that talk to the camera take their context from m_context, which
 * carries the time limit. Output arguments such as names and facts are filled only after the
 * library reports success.
 */
#include "platform/gphoto_camera.h"

#include <cstdlib>

#include <gphoto2/gphoto2-list.h>
#include <gphoto2/gphoto2-result.h>
#include <gphoto2/gphoto2-widget.h>

#include "platform/gphoto_file.h"

namespace kalvo {

// The constants repeat the library's values so that their users need no libgphoto2 header; a value
// that differs stops the build here.
static_assert(gphoto::kNotSupported == GP_ERROR_NOT_SUPPORTED);
static_assert(gphoto::kCancelled == GP_ERROR_CANCEL);
static_assert(gphoto::kUsbFind == GP_ERROR_IO_USB_FIND);
static_assert(gphoto::kUsbClaim == GP_ERROR_IO_USB_CLAIM);
static_assert(gphoto::kIo == GP_ERROR_IO);
static_assert(gphoto::kModelNotFound == GP_ERROR_MODEL_NOT_FOUND);
static_assert(gphoto::kDirectoryNotFound == GP_ERROR_DIRECTORY_NOT_FOUND);
static_assert(gphoto::kFileNotFound == GP_ERROR_FILE_NOT_FOUND);

namespace {

// A libgphoto2 list, freed with its owner.
class GphotoList {
public:
    GphotoList() { gp_list_new(&m_list); }
    ~GphotoList() { gp_list_free(m_list); }
    // A copy would free the same list a second time.
    GphotoList(const GphotoList&) = delete;
    GphotoList& operator=(const GphotoList&) = delete;
    CameraList* Get() const { return m_list; }

    // Copies the names out, so they outlive the list. An entry without a readable name is skipped,
    // and a negative count, the library's sign of an error, gives an empty result.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        const int count = gp_list_count(m_list);
        for (int i = 0; i < count; ++i) {
            const char* name = nullptr;
            if (gp_list_get_name(m_list, i, &name) >= 0 && name != nullptr) names.emplace_back(name);
        }
        return names;
    }

private:
    CameraList* m_list = nullptr;
};

}  // namespace

// Takes over `ports`, which the destructor frees, so the caller must not free it. A GPPortInfo
// points to an entry the list owns, so the list has to live as long as m_port is used.
GphotoCamera::GphotoCamera(const CameraAbilities& abilities, GPPortInfoList* ports, GPPortInfo port,
                           std::chrono::milliseconds timeLimit)
    : m_abilities(abilities), m_ports(ports), m_port(port), m_context(timeLimit) {}

GphotoCamera::~GphotoCamera() {
    // Still null when Init was not called.
    if (m_camera != nullptr) gp_camera_unref(m_camera);
    gp_port_info_list_free(m_ports);
}

int GphotoCamera::Setup() const {
    int result = gp_camera_set_abilities(m_camera, m_abilities);
    if (result < 0) return result;
    return gp_camera_set_port_info(m_camera, m_port);
}

int GphotoCamera::Init() {
    // The object outlives Exit, so a later Init makes no new one and goes straight to
    // gp_camera_init.
    if (m_camera == nullptr) {
        const int made = gp_camera_new(&m_camera);
        if (made < 0) return made;
        const int set = Setup();
        if (set < 0) return set;
    }
    return gp_camera_init(m_camera, m_context.ForCall());
}

int GphotoCamera::Exit() {
    // With no camera object there is no connection to end, which counts as success.
    if (m_camera == nullptr) return gphoto::kOk;
    return gp_camera_exit(m_camera, m_context.ForCall());
}

int GphotoCamera::ListFolders(const std::string& folder, std::vector<std::string>& names) {
    GphotoList list;
    const int result = gp_camera_folder_list_folders(m_camera, folder.c_str(), list.Get(), m_context.ForCall());
    if (result >= 0) names = list.Names();
    return result;
}

int GphotoCamera::ListFiles(const std::string& folder, std::vector<std::string>& names) {
    GphotoList list;
    const int result = gp_camera_folder_list_files(m_camera, folder.c_str(), list.Get(), m_context.ForCall());
    if (result >= 0) names = list.Names();
    return result;
}

int GphotoCamera::FileInfo(const std::string& folder, const std::string& name, CameraFileFacts& facts) {
    CameraFileInfo info{};
    const int result = gp_camera_file_get_info(m_camera, folder.c_str(), name.c_str(), &info, m_context.ForCall());
    if (result < 0) return result;
    // Starts from the defaults, so a camera that tells no time leaves -1 and one that tells no
    // permissions leaves the file deletable.
    facts = CameraFileFacts{};
    // `fields` marks which members the driver filled in; a member without its bit must not be read
    // as a fact.
    facts.hasSize = (info.file.fields & GP_FILE_INFO_SIZE) != 0;
    facts.size = facts.hasSize ? info.file.size : 0;
    if ((info.file.fields & GP_FILE_INFO_MTIME) != 0) facts.writeTime = info.file.mtime;
    if ((info.file.fields & GP_FILE_INFO_PERMISSIONS) != 0)
        facts.deletable = (info.file.permissions & GP_FILE_PERM_DELETE) != 0;
    return result;
}

int GphotoCamera::ReadRange(const std::string& folder, const std::string& name, uint64_t offset,
                            uint8_t* buffer, uint64_t& size) {
    // `size` goes in as the room in `buffer` and comes back as the count read.
    return gp_camera_file_read(m_camera, folder.c_str(), name.c_str(), GP_FILE_TYPE_NORMAL, offset,
                               reinterpret_cast<char*>(buffer), &size, m_context.ForCall());
}

int GphotoCamera::Download(const std::string& folder, const std::string& name, int fd,
                           const std::atomic<bool>* stop) {
    GphotoFile file(fd);
    // Without a file object there is nowhere for the library to write, so the call ends before the
    // camera is asked.
    if (file.Get() == nullptr) return GP_ERROR_NO_MEMORY;
    return gp_camera_file_get(m_camera, folder.c_str(), name.c_str(), GP_FILE_TYPE_NORMAL, file.Get(),
                              m_context.ForCall(stop));
}

// A cancelled transfer counts as success only when enough has arrived. With `bytes` at 65536, a
// cancel after 70000 written bytes gives GP_OK, while one after 3000 stays GP_ERROR_CANCEL.
int GphotoCamera::DownloadHead(const std::string& folder, const std::string& name, int fd, uint64_t bytes) {
    GphotoFile file(fd);
    if (file.Get() == nullptr) return GP_ERROR_NO_MEMORY;
    const int result = gp_camera_file_get(m_camera, folder.c_str(), name.c_str(), GP_FILE_TYPE_NORMAL, file.Get(),
                                          m_context.ForHead(fd, bytes));
    // Stopped for having sent enough: no fault of the camera, which stays usable.
    if (result == GP_ERROR_CANCEL && GphotoContext::Written(fd) >= bytes) return GP_OK;
    return result;
}

int GphotoCamera::Delete(const std::string& folder, const std::string& name) {
    return gp_camera_file_delete(m_camera, folder.c_str(), name.c_str(), m_context.ForCall());
}

int GphotoCamera::Storages(std::vector<CameraStorage>& storages) {
    CameraStorageInformation* information = nullptr;
    int count = 0;
    const int result = gp_camera_get_storageinfo(m_camera, &information, &count, m_context.ForCall());
    if (result < 0) return result;
    storages.clear();
    for (int i = 0; i < count; ++i) {
        CameraStorage storage;
        storage.hasCapacity = (information[i].fields & GP_STORAGEINFO_MAXCAPACITY) != 0;
        // The library counts in units of 1024 bytes: 2000 becomes 2048000. Without the field's bit
        // the capacity is 0 and hasCapacity tells that it is unknown.
        storage.capacityBytes = storage.hasCapacity ? information[i].capacitykbytes * 1024 : 0;
        storages.push_back(storage);
    }
    // The library hands the array over to its caller.
    std::free(information);
    return result;
}

int GphotoCamera::SerialNumber(std::string& serial) {
    CameraWidget* widget = nullptr;
    int result = gp_camera_get_single_config(m_camera, "serialnumber", &widget, m_context.ForCall());
    if (result < 0) return result;
    CameraWidgetType type{};
    const char* value = nullptr;
    // From here on the steps are skipped after a failure instead of returning, so that the widget
    // is freed on every path.
    result = gp_widget_get_type(widget, &type);
    // gp_widget_get_value writes a string pointer only for text-like widgets; for a number it
    // would store something else in `value`.
    if (result >= 0 && type != GP_WIDGET_TEXT) result = GP_ERROR_NOT_SUPPORTED;
    if (result >= 0) result = gp_widget_get_value(widget, &value);
    // The text belongs to the widget, so it is copied before the widget is freed. When there is no
    // text, `serial` keeps what it held.
    if (result >= 0 && value != nullptr) serial = value;
    gp_widget_free(widget);
    return result;
}

}  // namespace kalvo
