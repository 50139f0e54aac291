#pragma once

#include <memory>
#include <string>

#include "platform/udisks_client.h"
#include "platform/volume_handle.h"

namespace kalvo {

// The eject steps carried out by UDisks2, which unmounts and ejects without the caller's privileges.
// One Filesystem.Unmount call stands for locking and dismounting: a "busy" answer is a lock that did
// not succeed yet (the caller retries), any other answer is final and decides Dismount. Removal and
// eject go to the block device's drive: Drive.Eject, or Drive.PowerOff where ejecting is refused.
class UDisksVolumeHandle : public VolumeHandle {
public:
    UDisksVolumeHandle(std::unique_ptr<UDisksClient> client, std::string blockObject);

    bool Lock() override;
    bool Dismount() override;
    bool AllowRemoval() override;
    bool Eject() override;
    bool Close() override;

private:
    std::unique_ptr<UDisksClient> m_client;
    std::string m_blockObject;
    UDisksClient::Outcome m_unmount = UDisksClient::Outcome::Failed;
    std::string m_driveObject;
};

}  // namespace kalvo
