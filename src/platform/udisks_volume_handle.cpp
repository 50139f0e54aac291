#include "platform/udisks_volume_handle.h"

namespace kalvo {

UDisksVolumeHandle::UDisksVolumeHandle(std::unique_ptr<UDisksClient> client, std::string blockObject)
    : m_client(std::move(client)), m_blockObject(std::move(blockObject)) {}

bool UDisksVolumeHandle::Lock() {
    m_unmount = m_client->Unmount(m_blockObject);
    return m_unmount != UDisksClient::Outcome::Busy;
}

bool UDisksVolumeHandle::Dismount() { return m_unmount == UDisksClient::Outcome::Done; }

bool UDisksVolumeHandle::AllowRemoval() {
    m_driveObject = m_client->DriveOf(m_blockObject);
    return !m_driveObject.empty();
}

bool UDisksVolumeHandle::Eject() {
    if (m_driveObject.empty()) return false;
    if (m_client->EjectMedium(m_driveObject)) return true;
    return m_client->PowerOff(m_driveObject);
}

// The connection is closed with the client; there is no lock of our own to release.
bool UDisksVolumeHandle::Close() {
    m_client.reset();
    return true;
}

}  // namespace kalvo
