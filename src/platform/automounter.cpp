/*
 * Each look compares the removable file systems UDisks2 lists with the previous look's records and
 * mounts the unmounted ones that are due. The new records are built in locals and replace the old
 * ones together at the end. Unmounting checks the recorded folders against a fresh list.
 */
#include "platform/automounter.h"

#include <memory>

#include "platform/udisks_client.h"

namespace kalvo {

Automounter::Automounter(std::string busAddress) : m_busAddress(std::move(busAddress)) {}

Automounter::~Automounter() { UnmountOwnMounts(); }

void Automounter::MountNewCards() {
    std::unique_ptr<UDisksClient> client = UDisksClient::Connect(m_busAddress);
    if (!client) return;
    const auto filesystems = client->Filesystems();
    // Leaving before the records change keeps a failed query from making present cards look newly
    // inserted.
    if (!filesystems) return;
    std::set<std::string> present;
    std::set<std::string> waiting;
    std::map<std::string, std::string> own;
    for (const UDisksFilesystem& filesystem : *filesystems) {
        if (!filesystem.removableMedium) continue;
        const std::string& object = filesystem.object;
        present.insert(object);
        // Ours only while it stays mounted where we mounted it: an eject or the user may have
        // unmounted it since, and someone else may have mounted it again.
        const auto mounted = m_own.find(object);
        if (mounted != m_own.end() && mounted->second == filesystem.mountPoint) own.insert(*mounted);
        if (!filesystem.mountPoint.empty()) continue;
        if (m_looked && m_present.count(object) == 0) {
            waiting.insert(object);
            continue;
        }
        // A card first seen at look 2 waits and is tried at look 3; by look 4 it has left
        // m_waiting, so a failed mount is not retried.
        if (m_looked && m_waiting.count(object) == 0) continue;
        std::string folder = client->Mount(object);
        if (!folder.empty()) own[object] = std::move(folder);
    }
    m_present = std::move(present);
    m_waiting = std::move(waiting);
    m_own = std::move(own);
    m_looked = true;
}

void Automounter::UnmountOwnMounts() {
    if (m_own.empty()) return;
    std::unique_ptr<UDisksClient> client = UDisksClient::Connect(m_busAddress);
    const auto filesystems = client ? client->Filesystems() : std::nullopt;
    if (filesystems) {
        for (const UDisksFilesystem& filesystem : *filesystems) {
            const auto mounted = m_own.find(filesystem.object);
            if (mounted != m_own.end() && mounted->second == filesystem.mountPoint) client->Unmount(filesystem.object);
        }
    }
    // Cleared even if UDisks2 gave no list, so the destructor's call after an explicit one does
    // nothing.
    m_own.clear();
}

}  // namespace kalvo
