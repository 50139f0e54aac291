#include "app/system_card_service.h"

#include "cards/desktop_camera_cards.h"

namespace kalvo {

SystemCardService::SystemCardService(std::unique_ptr<VolumeService> volumes, std::string ejectFailedText, Warn warn)
    : m_volumes(std::move(volumes)), m_ejector(*m_volumes, *this), m_warn(std::move(warn)) {
    // Even when empty: a language module that lacks the text gives an empty text, as for every number.
    m_ejector.SetEjectFailedText(std::move(ejectFailedText));
    Refresh();
}

int SystemCardService::EjectCards(const StringList& folders) {
    std::unique_lock<std::mutex> lock(m_volumesLock);
    m_ejecting = &lock;
    const int result = m_ejector.EjectCards(folders);
    m_ejecting = nullptr;
    return result;
}

// Called by the ejector inside EjectCards, with m_volumesLock held through m_ejecting.
void SystemCardService::ShowWarning(const std::string& text) {
    std::unique_lock<std::mutex>* ejecting = m_ejecting;
    ejecting->unlock();
    m_warn(text);
    ejecting->lock();
    m_ejecting = ejecting;
}

void SystemCardService::SetAutomounter(std::unique_ptr<Automounter> automounter) {
    std::lock_guard<std::mutex> lock(m_volumesLock);
    m_automounter = std::move(automounter);
}

void SystemCardService::SetDesktopCameras(std::unique_ptr<DesktopCameraMounts> cameras) {
    std::lock_guard<std::mutex> lock(m_volumesLock);
    m_cameras = std::move(cameras);
}

StringList SystemCardService::PollCards(CardFolder folder) {
    std::lock_guard<std::mutex> lock(m_volumesLock);
    if (m_automounter) m_automounter->MountNewCards();
    StringList cards = kalvo::PollCards(*m_volumes, folder);
    if (m_cameras) {
        for (const std::string& camera : DesktopCameraCards(*m_cameras, folder)) cards.Append(camera);
    }
    TakeSnapshot();
    return cards;
}

void SystemCardService::Refresh() {
    std::lock_guard<std::mutex> lock(m_volumesLock);
    TakeSnapshot();
}

void SystemCardService::TakeSnapshot() {
    auto snapshot = std::make_shared<Snapshot>();
    snapshot->letters = m_volumes->DriveLetters();
    const uint32_t mask = m_volumes->DriveMask();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if ((mask & (1u << (letter - 'A'))) != 0)
            snapshot->capacities[static_cast<size_t>(letter - 'A')] = kalvo::CapacityLabel(*m_volumes, letter);
    }
    std::lock_guard<std::mutex> lock(m_snapshotLock);
    m_snapshot = std::move(snapshot);
}

std::shared_ptr<const SystemCardService::Snapshot> SystemCardService::Current() const {
    std::lock_guard<std::mutex> lock(m_snapshotLock);
    return m_snapshot;
}

char SystemCardService::DriveLetterOf(const std::string& path) const { return Current()->letters.LetterOf(path); }

std::string SystemCardService::MountFolderOf(const std::string& path) const {
    return Current()->letters.FolderOf(path);
}

std::string SystemCardService::CapacityLabel(char letter) const {
    if (letter < 'A' || letter > 'Z') return "N/A";
    const std::shared_ptr<const Snapshot> snapshot = Current();
    const std::string& label = snapshot->capacities[static_cast<size_t>(letter - 'A')];
    return label.empty() ? "N/A" : label;
}

}  // namespace kalvo
