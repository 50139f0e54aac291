#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sd_bus_handles.h"
#include "platform/udisks_filesystem.h"

namespace kalvo {

// The few UDisks2 calls that mount a card or take it offline, over the system bus (or a bus at a given address).
class UDisksClient {
public:
    enum class Outcome {
        Done,
        Busy,    // a program still holds files open on the file system
        Failed,  // any other refusal, including UDisks2 missing from the bus
    };

    // Connects to the bus at `address` ("unix:path=..."), or to the system bus when it is empty;
    // null when no connection can be made.
    static std::unique_ptr<UDisksClient> Connect(const std::string& address);

    // The object path UDisks2 gives a block device by its kernel name ("sdb1").
    static std::string BlockObjectPath(const std::string& kernelName);

    Outcome Unmount(const std::string& blockObject);
    // Mounts the file system where UDisks2 mounts for the calling user (/media/<user>/<label>)
    // and answers that folder; empty when it refused. Never asks the user for a password: a
    // mount that needs one is refused.
    std::string Mount(const std::string& blockObject);
    // Every file system UDisks2 knows; empty when it cannot be asked.
    std::optional<std::vector<UDisksFilesystem>> Filesystems();
    // The drive object of a block device; empty when there is none.
    std::string DriveOf(const std::string& blockObject);
    bool EjectMedium(const std::string& driveObject);
    bool PowerOff(const std::string& driveObject);

private:
    explicit UDisksClient(SdBusPtr bus);
    Outcome CallWithOptions(const std::string& object, const char* interface, const char* method);

    SdBusPtr m_bus;
};

}  // namespace kalvo
