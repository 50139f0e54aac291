/*
 * Talks to UDisks2 through blocking sd-bus calls on the one connection a client owns. Connect
 * opens that connection, and the methods then address objects by path: a block device path goes to
 * Mount, Unmount and DriveOf, and the drive path DriveOf answers goes to EjectMedium and PowerOff.
 * Bus errors come out as an empty result, false or an Outcome, in which Busy is the one reason
 * told apart.
 */
#include "platform/udisks_client.h"

namespace kalvo {

namespace {

constexpr const char* kService = "org.freedesktop.UDisks2";
constexpr const char* kFilesystem = "org.freedesktop.UDisks2.Filesystem";
constexpr const char* kBlock = "org.freedesktop.UDisks2.Block";
constexpr const char* kDrive = "org.freedesktop.UDisks2.Drive";
constexpr const char* kManagerObject = "/org/freedesktop/UDisks2";
constexpr const char* kObjectManager = "org.freedesktop.DBus.ObjectManager";
constexpr const char* kBusyError = "org.freedesktop.UDisks2.Error.DeviceBusy";

SdBusPtr OpenBus(const std::string& address) {
    sd_bus* raw = nullptr;
    if (address.empty()) {
        if (sd_bus_open_system(&raw) < 0) return nullptr;
        return SdBusPtr(raw);
    }
    // The address and the bus-client flag must be set before the start. The flag makes the
    // connection say Hello, without which a message bus would not accept its calls.
    if (sd_bus_new(&raw) < 0) return nullptr;
    SdBusPtr bus(raw);
    if (sd_bus_set_address(bus.get(), address.c_str()) < 0) return nullptr;
    if (sd_bus_set_bus_client(bus.get(), 1) < 0) return nullptr;
    if (sd_bus_start(bus.get()) < 0) return nullptr;
    return bus;
}

}  // namespace

UDisksClient::UDisksClient(SdBusPtr bus) : m_bus(std::move(bus)) {}

std::unique_ptr<UDisksClient> UDisksClient::Connect(const std::string& address) {
    SdBusPtr bus = OpenBus(address);
    if (!bus) return nullptr;
    // make_unique cannot reach the private constructor.
    return std::unique_ptr<UDisksClient>(new UDisksClient(std::move(bus)));
}

// UDisks2 keeps ASCII letters and digits of the kernel name and writes every other byte as "_" and two
// hex digits.
std::string UDisksClient::BlockObjectPath(const std::string& kernelName) {
    static const char kHex[] = "0123456789abcdef";
    std::string path = "/org/freedesktop/UDisks2/block_devices/";
    for (unsigned char c : kernelName) {
        // The underscore is escaped too, so two names cannot share a path. In "dm-0" the "-" is
        // 0x2d: 0x2d >> 4 gives "2" and 0x2d & 15 gives "d", so the path ends in "dm_2d0".
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain) {
            path += static_cast<char>(c);
            continue;
        }
        path += '_';
        path += kHex[c >> 4];
        path += kHex[c & 15];
    }
    return path;
}

UDisksClient::Outcome UDisksClient::CallWithOptions(const std::string& object, const char* interface,
                                                    const char* method) {
    sd_bus_message* raw = nullptr;
    if (sd_bus_message_new_method_call(m_bus.get(), &raw, kService, object.c_str(), interface, method) < 0) {
        return Outcome::Failed;
    }
    SdBusMessagePtr call(raw);
    // The options argument has to be sent even when there are none: a dictionary with zero
    // entries.
    if (sd_bus_message_append(call.get(), "a{sv}", 0) < 0) return Outcome::Failed;
    SdBusError error;
    sd_bus_message* reply = nullptr;
    // A timeout of 0 selects the library's default; the calling thread blocks until the answer or
    // that limit.
    int result = sd_bus_call(m_bus.get(), call.get(), 0, error.get(), &reply);
    SdBusMessagePtr replyHolder(reply);
    if (result >= 0) return Outcome::Done;
    return error.HasName(kBusyError) ? Outcome::Busy : Outcome::Failed;
}

UDisksClient::Outcome UDisksClient::Unmount(const std::string& blockObject) {
    return CallWithOptions(blockObject, kFilesystem, "Unmount");
}

// The mount is part of a card poll that nobody asked for: UDisks2 is told that nobody is there to
// answer a password dialog, and refuses where its rules want one.
std::string UDisksClient::Mount(const std::string& blockObject) {
    sd_bus_message* raw = nullptr;
    if (sd_bus_message_new_method_call(m_bus.get(), &raw, kService, blockObject.c_str(), kFilesystem, "Mount") < 0)
        return {};
    SdBusMessagePtr call(raw);
    // One entry follows the count: key, variant type, value. sd-bus takes a "b" as an int, so the
    // plain 1 fits.
    if (sd_bus_message_append(call.get(), "a{sv}", 1, "auth.no_user_interaction", "b", 1) < 0) return {};
    SdBusError error;
    sd_bus_message* reply = nullptr;
    int result = sd_bus_call(m_bus.get(), call.get(), 0, error.get(), &reply);
    SdBusMessagePtr replyHolder(reply);
    const char* folder = nullptr;
    // After a failed call the read is not tried, as there is no reply. The text belongs to the
    // reply, so it is copied into the returned string before replyHolder goes out of scope.
    if (result < 0 || sd_bus_message_read(reply, "s", &folder) < 0 || folder == nullptr) return {};
    return folder;
}

std::optional<std::vector<UDisksFilesystem>> UDisksClient::Filesystems() {
    SdBusError error;
    sd_bus_message* raw = nullptr;
    if (sd_bus_call_method(m_bus.get(), kService, kManagerObject, kObjectManager, "GetManagedObjects", error.get(),
                           &raw, "") < 0)
        return std::nullopt;
    SdBusMessagePtr reply(raw);
    std::vector<UDisksFilesystem> filesystems;
    // No value means that the question failed; an empty list means that UDisks2 answered without
    // naming a file system.
    if (!ReadUDisksFilesystems(reply.get(), filesystems)) return std::nullopt;
    return filesystems;
}

std::string UDisksClient::DriveOf(const std::string& blockObject) {
    SdBusError error;
    sd_bus_message* raw = nullptr;
    if (sd_bus_get_property(m_bus.get(), kService, blockObject.c_str(), kBlock, "Drive", error.get(), &raw, "o") < 0) {
        return {};
    }
    SdBusMessagePtr reply(raw);
    // The reply comes positioned inside the property's variant.
    const char* drive = nullptr;
    if (sd_bus_message_read(reply.get(), "o", &drive) < 0 || drive == nullptr) return {};
    // A block device without a drive (a loop device, for one) answers "/".
    std::string path = drive;
    return path == "/" ? std::string() : path;
}

bool UDisksClient::EjectMedium(const std::string& driveObject) {
    // Busy counts as false here, like any other refusal.
    return CallWithOptions(driveObject, kDrive, "Eject") == Outcome::Done;
}

bool UDisksClient::PowerOff(const std::string& driveObject) {
    return CallWithOptions(driveObject, kDrive, "PowerOff") == Outcome::Done;
}

}  // namespace kalvo
