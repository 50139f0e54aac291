/*
 * Walks a GetManagedObjects reply from objects to interfaces to properties and keeps the few facts
 * that matter in a map keyed by object path. A second pass then joins each block device to its
 * drive, which has to wait for the whole reply because the drive may be listed after the device.
 * The readers share one cursor in the message, so each must consume exactly its own value; one
 * left unread would make leaving the enclosing container fail.
 */
#include "platform/udisks_filesystem.h"

#include <cstring>
#include <map>

namespace kalvo {

namespace {

constexpr const char* kBlock = "org.freedesktop.UDisks2.Block";
constexpr const char* kFilesystem = "org.freedesktop.UDisks2.Filesystem";
constexpr const char* kDrive = "org.freedesktop.UDisks2.Drive";

// What one object's interfaces say, as far as telling a removable file system goes.
struct ObjectFacts {
    // One struct serves block devices and drives alike: the last three flags are filled on drive
    // objects, the others on block devices.
    bool block = false;
    bool filesystem = false;
    // The drive's object path, which is also its key in the map of objects.
    std::string drive;
    std::string usage;
    bool hintIgnore = false;
    // Starts as true, so that a device whose HintSystem is missing or of another type is not
    // offered.
    bool hintSystem = true;
    bool hintAuto = false;
    std::string mountPoint;
    bool removable = false;
    bool mediaRemovable = false;
    bool optical = false;
};

// Whether the variant at the reader holds a value of `type`; one of another type is passed over, so
// that a property of an unexpected type reads as missing.
bool VariantHolds(sd_bus_message* m, const char* type, bool& holds) {
    char kind = 0;
    const char* contents = nullptr;
    // For a variant, `contents` is the signature of the value inside. False means that the message
    // cannot be read on; a mere mismatch returns true with `holds` false and the variant already
    // skipped.
    if (sd_bus_message_peek_type(m, &kind, &contents) < 0 || contents == nullptr) return false;
    holds = std::strcmp(contents, type) == 0;
    return holds || sd_bus_message_skip(m, "v") >= 0;
}

// A text, an object path ("o") or a signature.
bool ReadText(sd_bus_message* m, const char* type, std::string& value) {
    bool holds = false;
    if (!VariantHolds(m, type, holds)) return false;
    // The variant has been passed over, so `value` keeps its default and reading goes on.
    if (!holds) return true;
    const char* text = nullptr;
    if (sd_bus_message_read(m, "v", type, &text) < 0) return false;
    value = text != nullptr ? text : "";
    return true;
}

bool ReadFlag(sd_bus_message* m, bool& value) {
    bool holds = false;
    if (!VariantHolds(m, "b", holds)) return false;
    if (!holds) return true;
    // sd-bus stores a "b" as an int, so reading into a bool would write past it.
    int flag = 0;
    if (sd_bus_message_read(m, "v", "b", &flag) < 0) return false;
    value = flag != 0;
    return true;
}

// MountPoints is an array of byte strings, each ending in a zero byte.
bool ReadFirstMountPoint(sd_bus_message* m, std::string& mountPoint) {
    bool holds = false;
    if (!VariantHolds(m, "aay", holds)) return false;
    if (!holds) return true;
    if (sd_bus_message_enter_container(m, 'v', "aay") < 0 || sd_bus_message_enter_container(m, 'a', "ay") < 0)
        return false;
    const void* bytes = nullptr;
    size_t size = 0;
    int r = 0;
    // The loop runs on after the first mount point is found, because a container can be left only
    // once it is read to its end.
    while ((r = sd_bus_message_read_array(m, 'y', &bytes, &size)) > 0) {
        if (!mountPoint.empty() || size == 0) continue;
        // The bytes end in a zero that does not belong to the path: the 11 bytes of "/media/sd1"
        // with its zero give 10 characters. The size bounds the search if no zero is there.
        mountPoint.assign(static_cast<const char*>(bytes), strnlen(static_cast<const char*>(bytes), size));
    }
    // Two containers were entered, so two are left: the array, then the variant.
    return r >= 0 && sd_bus_message_exit_container(m) >= 0 && sd_bus_message_exit_container(m) >= 0;
}

bool ReadProperty(sd_bus_message* m, const std::string& interface, const std::string& name, ObjectFacts& facts) {
    if (interface == kBlock) {
        if (name == "Drive") return ReadText(m, "o", facts.drive);
        if (name == "IdUsage") return ReadText(m, "s", facts.usage);
        if (name == "HintIgnore") return ReadFlag(m, facts.hintIgnore);
        if (name == "HintSystem") return ReadFlag(m, facts.hintSystem);
        if (name == "HintAuto") return ReadFlag(m, facts.hintAuto);
    }
    if (interface == kFilesystem && name == "MountPoints") return ReadFirstMountPoint(m, facts.mountPoint);
    if (interface == kDrive) {
        if (name == "Removable") return ReadFlag(m, facts.removable);
        if (name == "MediaRemovable") return ReadFlag(m, facts.mediaRemovable);
        if (name == "Optical") return ReadFlag(m, facts.optical);
    }
    // Properties of no interest must still be consumed, or the cursor would stay in front of their
    // value.
    return sd_bus_message_skip(m, "v") >= 0;
}

bool ReadInterface(sd_bus_message* m, ObjectFacts& facts) {
    const char* name = nullptr;
    if (sd_bus_message_read(m, "s", &name) < 0) return false;
    const std::string interface = name;
    // An object has several interfaces, read one after another; a later one must not clear what an
    // earlier one set.
    facts.block = facts.block || interface == kBlock;
    facts.filesystem = facts.filesystem || interface == kFilesystem;
    if (sd_bus_message_enter_container(m, 'a', "{sv}") < 0) return false;
    int r = 0;
    while ((r = sd_bus_message_enter_container(m, 'e', "sv")) > 0) {
        const char* property = nullptr;
        if (sd_bus_message_read(m, "s", &property) < 0) return false;
        if (!ReadProperty(m, interface, property, facts)) return false;
        if (sd_bus_message_exit_container(m) < 0) return false;
    }
    // 0 is the regular end of the array, a negative value a message that cannot be read.
    return r == 0 && sd_bus_message_exit_container(m) >= 0;
}

bool ReadObject(sd_bus_message* m, std::map<std::string, ObjectFacts>& objects) {
    const char* path = nullptr;
    if (sd_bus_message_read(m, "o", &path) < 0) return false;
    // A map keeps its elements in place, so the reference stays good while the interfaces are read
    // into it.
    ObjectFacts& facts = objects[path];
    if (sd_bus_message_enter_container(m, 'a', "{sa{sv}}") < 0) return false;
    int r = 0;
    while ((r = sd_bus_message_enter_container(m, 'e', "sa{sv}")) > 0) {
        if (!ReadInterface(m, facts) || sd_bus_message_exit_container(m) < 0) return false;
    }
    return r == 0 && sd_bus_message_exit_container(m) >= 0;
}

}  // namespace

bool ReadUDisksFilesystems(sd_bus_message* reply, std::vector<UDisksFilesystem>& filesystems) {
    std::map<std::string, ObjectFacts> objects;
    if (sd_bus_message_enter_container(reply, 'a', "{oa{sa{sv}}}") < 0) return false;
    int r = 0;
    while ((r = sd_bus_message_enter_container(reply, 'e', "oa{sa{sv}}")) > 0) {
        if (!ReadObject(reply, objects) || sd_bus_message_exit_container(reply) < 0) return false;
    }
    if (r < 0 || sd_bus_message_exit_container(reply) < 0) return false;
    // Cleared only now, so a reply that fails halfway leaves the caller's list as it was.
    filesystems.clear();
    for (const auto& [path, facts] : objects) {
        if (!facts.block || !facts.filesystem) continue;
        // A drive path that is not among the objects leaves removableDrive false.
        const auto drive = objects.find(facts.drive);
        const bool removableDrive = drive != objects.end() && (drive->second.removable || drive->second.mediaRemovable) &&
                                    !drive->second.optical;
        // A device that fails this test is still listed, with removableMedium false. With usage
        // "filesystem", HintAuto true, HintSystem and HintIgnore false and a drive with
        // MediaRemovable, the flag is true; if that drive is also Optical, it is false.
        const bool offered = facts.usage == "filesystem" && !facts.hintIgnore && !facts.hintSystem && facts.hintAuto;
        filesystems.push_back({path, facts.mountPoint, offered && removableDrive});
    }
    return true;
}

}  // namespace kalvo
