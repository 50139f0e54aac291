/*
 * Presents volumes and cameras as one list of cards and answers questions about them from a copied
 * state. PollCards and Refresh ask the volumes and end in TakeSnapshot, which publishes a fresh
 * Snapshot that is not changed afterwards; the queries read whichever one is current.
 * m_snapshotLock may be taken while m_volumesLock is held, never the other way round. Texts reach
 * m_warn only with m_volumesLock released, since a std::mutex cannot be locked twice by one thread
 * and the receiver may poll.
 */
#include "app/system_card_service.h"

#include <algorithm>
#include <utility>

#include "app/text_format.h"
#include "cards/desktop_camera_cards.h"
#include "engine/model/camcorder_folders.h"
#include "platform/camera_path.h"
#include "platform/camera_source.h"

namespace kalvo {

namespace {

std::string CameraText(const std::string& text, const CameraAddress& camera) {
    return FormatText(text, {TextArg(camera.model), TextArg(camera.port)});
}

}  // namespace

// `volumes` must not be null. Members are initialised in declaration order, so m_volumes is filled
// before m_ejector is built from it.
SystemCardService::SystemCardService(std::unique_ptr<VolumeService> volumes, std::string ejectFailedText, Warn warn)
    : m_volumes(std::move(volumes)), m_ejector(*m_volumes, *this), m_warn(std::move(warn)) {
    // Even when empty: a language module that lacks the text gives an empty text, as for every number.
    m_ejector.SetEjectFailedText(std::move(ejectFailedText));
    Refresh();
}

// The delegated constructor has already taken the first snapshot, so that one holds no cameras.
// They enter with the first PollCards; Refresh only reuses the cards of the last camera poll.
SystemCardService::SystemCardService(std::unique_ptr<VolumeService> volumes, std::string ejectFailedText, Warn warn,
                                     std::unique_ptr<CameraService> cameras, CameraTexts texts)
    : SystemCardService(std::move(volumes), std::move(ejectFailedText), std::move(warn)) {
    m_cameras = std::move(cameras);
    if (m_cameras) m_cameraLister = std::make_unique<CameraLister>(*m_cameras);
    m_cameraTexts = std::move(texts);
}

int SystemCardService::EjectCards(const StringList& folders) {
    StringList volumeFolders;
    for (const std::string& folder : folders)
        if (!CameraPath::IsCameraPath(folder)) volumeFolders.Append(folder);
    std::vector<std::string> released;
    // Must come before the lock below, because ReleaseCameras takes m_volumesLock itself.
    const int cameras = ReleaseCameras(folders, released);
    for (const std::string& text : released) m_warn(text);
    std::unique_lock<std::mutex> lock(m_volumesLock);
    // Lets ShowWarning, called from inside the ejector, open this very lock around a warning.
    m_ejecting = &lock;
    const int result = m_ejector.EjectCards(volumeFolders);
    m_ejecting = nullptr;
    // A released camera counts as an ejected card.
    return result == -1 && cameras > 0 ? 0 : result;
}

// Folders that are not camera paths are passed over, and a camera is released once however many of
// its folders are listed: two folders of one camera give one message and a count of 1.
int SystemCardService::ReleaseCameras(const StringList& folders, std::vector<std::string>& released) {
    if (!m_cameras) return 0;
    std::lock_guard<std::mutex> lock(m_volumesLock);
    std::vector<std::string> done;
    for (const std::string& folder : folders) {
        const std::optional<CameraPath> path = CameraPath::FromText(folder);
        if (!path || std::ranges::count(done, path->camera.Text()) > 0) continue;
        done.push_back(path->camera.Text());
        m_cameras->Release(path->camera);
        released.push_back(CameraText(m_cameraTexts.released, path->camera));
    }
    return static_cast<int>(done.size());
}

// Called by the ejector inside EjectCards, with m_volumesLock held through m_ejecting.
void SystemCardService::ShowWarning(const std::string& text) {
    // Kept in a local because m_ejecting is shared: while the lock is open, another EjectCards may
    // set it to its own lock and then to null. It is put back only after relocking, so the next
    // warning of this eject finds the right lock.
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
    m_desktopCameras = std::move(cameras);
}

StringList SystemCardService::PollCards(CardFolder folder, const StringList& extensions) {
    std::vector<std::string> newlyHeld;
    StringList cards;
    {
        std::lock_guard<std::mutex> lock(m_volumesLock);
        // Mounting comes first so that a card mounted here is already found by this same poll.
        if (m_automounter) m_automounter->MountNewCards();
        cards =
            WithCameras(kalvo::PollCards(*m_volumes, folder, MovieFoldersFor(extensions)), folder, newlyHeld);
        if (m_desktopCameras) {
            for (const std::string& camera : DesktopCameraCards(*m_desktopCameras, folder)) cards.Append(camera);
        }
        // Last, so the snapshot includes the volumes just mounted and the m_cameraCards that
        // WithCameras just replaced.
        TakeSnapshot();
    }
    // With the volumes let go: the window's box waits for the user while its timer polls on.
    for (const std::string& text : newlyHeld) m_warn(text);
    return cards;
}

StringList SystemCardService::WithCameras(const StringList& volumeCards, CardFolder folder,
                                          std::vector<std::string>& newlyHeld) {
    if (!m_cameraLister) return volumeCards;
    const CameraPoll poll = m_cameraLister->Poll(folder, m_volumes->DriveMask());
    m_cameraCards = poll.cards;
    std::vector<std::string> held;
    for (const CameraAddress& camera : poll.held) {
        held.push_back(camera.Text());
        if (std::ranges::count(m_heldTold, camera.Text()) == 0) newlyHeld.push_back(HeldMessage(camera));
    }
    // Replaced rather than added to: a camera that is no longer held drops out, and the user is
    // told again if it is held once more later.
    m_heldTold = std::move(held);
    std::vector<std::pair<char, std::string>> lettered;
    const DriveLetterTable letters = m_volumes->DriveLetters();
    for (const std::string& card : volumeCards) lettered.emplace_back(letters.LetterOf(card), card);
    for (const CameraCard& camera : m_cameraCards) lettered.emplace_back(camera.letter, camera.folder);
    // A camera without a letter (all taken) comes last.
    std::stable_sort(lettered.begin(), lettered.end(), [](const auto& a, const auto& b) {
        // A missing letter is '\0', which would sort before 'A'; it counts as 91 instead, one past
        // 'Z' at 90. The stable sort keeps cards that share a letter in the order they were found.
        return (a.first == '\0' ? 'Z' + 1 : a.first) < (b.first == '\0' ? 'Z' + 1 : b.first);
    });
    StringList cards;
    for (const auto& item : lettered) cards.Append(item.second);
    return cards;
}

std::string SystemCardService::HeldMessage(const CameraAddress& camera) const {
    return CameraText(m_cameraTexts.held, camera);
}

SourceRef SystemCardService::SourceFor(const std::string& folder) {
    const std::optional<CameraPath> path = CameraPath::FromText(folder);
    if (!path || !m_cameras) return CardService::SourceFor(folder);
    // The callback keeps a plain pointer to this service, so the source may ask for letters only
    // while the service lives. Each call looks in the snapshot current at that moment, not the one
    // from when the source was made.
    return std::make_shared<CameraSource>(
        folder, m_cameras->Connection(path->camera), [this](const std::string& file) { return DriveLetterOf(file); },
        HeldMessage(path->camera));
}

void SystemCardService::Refresh() {
    std::lock_guard<std::mutex> lock(m_volumesLock);
    TakeSnapshot();
}

void SystemCardService::TakeSnapshot() {
    // Filled before m_snapshotLock is taken, so readers wait only for the pointer swap. A reader
    // still holding the previous snapshot keeps it alive and unchanged.
    auto snapshot = std::make_shared<Snapshot>();
    snapshot->letters = m_volumes->DriveLetters();
    const uint32_t mask = m_volumes->DriveMask();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        // Bit 0 stands for A, so drive C is bit 2 of the mask and slot 2 of the array.
        if ((mask & (1u << (letter - 'A'))) != 0)
            snapshot->capacities[static_cast<size_t>(letter - 'A')] = kalvo::CapacityLabel(*m_volumes, letter);
    }
    // After the volumes, so a camera's size wins its slot. One without a letter is left out, as
    // '\0' - 'A' would index outside the array.
    for (const CameraCard& camera : m_cameraCards)
        if (camera.letter != '\0') snapshot->capacities[static_cast<size_t>(camera.letter - 'A')] = camera.capacity;
    snapshot->cameras = m_cameraCards;
    std::lock_guard<std::mutex> lock(m_snapshotLock);
    m_snapshot = std::move(snapshot);
}

std::shared_ptr<const SystemCardService::Snapshot> SystemCardService::Current() const {
    std::lock_guard<std::mutex> lock(m_snapshotLock);
    return m_snapshot;
}

char SystemCardService::DriveLetterOf(const std::string& path) const {
    const std::shared_ptr<const Snapshot> snapshot = Current();
    const std::optional<CameraPath> inCamera = CameraPath::FromText(path);
    if (!inCamera) return snapshot->letters.LetterOf(path);
    // Matched by camera address, so any path inside the camera gets its letter; a camera the
    // snapshot lacks, or one without a letter, gives '\0'.
    for (const CameraCard& camera : snapshot->cameras)
        if (camera.address == inCamera->camera) return camera.letter;
    return '\0';
}

std::string SystemCardService::MountFolderOf(const std::string& path) const {
    return Current()->letters.FolderOf(path);
}

std::string SystemCardService::CapacityLabel(char letter) const {
    // Also guards the array index below, which is valid for A to Z only.
    if (letter < 'A' || letter > 'Z') return "N/A";
    const std::shared_ptr<const Snapshot> snapshot = Current();
    const std::string& label = snapshot->capacities[static_cast<size_t>(letter - 'A')];
    return label.empty() ? "N/A" : label;
}

}  // namespace kalvo
