#pragma once

#include <memory>
#include <string>

#include "platform/sd_bus_handles.h"

namespace kalvo {

// The few UDisks2 calls that take a card offline, over the system bus (or a bus at a given address).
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
