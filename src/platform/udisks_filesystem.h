#pragma once

#include <string>
#include <vector>

#include <systemd/sd-bus.h>

namespace kalvo {

// A block device with a file system, as UDisks2 lists it.
struct UDisksFilesystem {
    std::string object;        // its block device object path
    std::string mountPoint;    // the first of its mount points; empty when it is not mounted
    // UDisks2 would offer it to a desktop for mounting on its own: a file system that is neither
    // hidden nor a system device, marked for automatic handling, on a drive whose medium or drive
    // itself is removable and not optical. Internal disks never are.
    bool removableMedium = false;
};

// The file systems of a GetManagedObjects reply (a{oa{sa{sv}}}), read to its end; false when the
// reply is not of that shape.
bool ReadUDisksFilesystems(sd_bus_message* reply, std::vector<UDisksFilesystem>& filesystems);

}  // namespace kalvo
