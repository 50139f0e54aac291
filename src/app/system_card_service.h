#pragma once

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "cards/camera_lister.h"
#include "cards/card_detection.h"
#include "cards/card_ejector.h"
#include "cards/card_messages.h"
#include "engine/model/card_service.h"
#include "engine/model/import_settings.h"
#include "platform/automounter.h"
#include "platform/desktop_camera_mounts.h"
#include "platform/camera_service.h"
#include "platform/drive_letter_table.h"
#include "platform/volume_service.h"

namespace kalvo {

// The cards on the real (or, with KALVO_VOLUMES, simulated) volumes, shared by a front end's thread
// and its copy worker, each showing the eject failures its own way.
//
// Threads: the volume service is asked under m_volumesLock only, by the polls, refreshes and ejects
// of either thread, one at a time. The queries (DriveLetterOf, CapacityLabel) read the snapshot the
// last poll or refresh took, under m_snapshotLock, which is held only to hand the snapshot over: a
// query never waits for the volumes.
//
// Cameras and phones that libgphoto2 finds with a DCIM folder are cards too: each gets a drive letter
// beside the volumes', its import folder is a CameraPath text, a run reads it through a CameraSource,
// and ejecting it lets the camera go. Their polls run under m_volumesLock as the volumes' do.
class SystemCardService : public CardService, private CardMessages {
public:
    using Warn = std::function<void(const std::string& text)>;

    // `ejectFailedText` is string 108 as the string table holds it, empty too. Takes the first
    // snapshot of the volumes.
    SystemCardService(std::unique_ptr<VolumeService> volumes, std::string ejectFailedText, Warn warn);
    // The same with the cameras of `cameras` as cards besides; `texts` are what the user is told of
    // them (each "%s" stands for the camera's model, then its port).
    struct CameraTexts {
        std::string held;      // another program holds the camera
        std::string released;  // the camera was let go and may be unplugged
    };
    SystemCardService(std::unique_ptr<VolumeService> volumes, std::string ejectFailedText, Warn warn,
                      std::unique_ptr<CameraService> cameras, CameraTexts texts);

    // Each failed drive's warning is shown with the volumes let go: it waits for the user, and the
    // thread that shows it may meanwhile poll or ask.
    int EjectCards(const StringList& folders) override;
    // Mounts, before each poll, the cards that nobody mounted; what it mounted is unmounted when the
    // service goes, unless an eject took it offline before. Without one, only mounted cards are found.
    void SetAutomounter(std::unique_ptr<Automounter> automounter);
    // Adds the phones and cameras the desktop mounted to the card list; without it, none is found.
    void SetDesktopCameras(std::unique_ptr<DesktopCameraMounts> cameras);
    // The drives' cards in letter order, then the desktop's cameras. Also takes a new snapshot.
    StringList PollCards(CardFolder folder, const StringList& extensions) override;
    // Takes a new snapshot without a card list: the letters and sizes of folders typed by hand
    // follow the volumes while no card is detected.
    void Refresh();

    char DriveLetterOf(const std::string& path) const override;
    // The folder the volume holding `path` is mounted on (its name is the volume's label where the
    // desktop mounts cards); empty for a path on no volume the last snapshot saw.
    std::string MountFolderOf(const std::string& path) const;
    // The size shown under drive `letter` in the progress scene; "N/A" for a drive the last snapshot
    // did not see.
    std::string CapacityLabel(char letter) const;
    // A camera's import folder gives a source that reads the camera.
    SourceRef SourceFor(const std::string& folder) override;
    // What the user is told of a camera another program holds.
    std::string HeldMessage(const CameraAddress& camera) const;

private:
    struct Snapshot {
        DriveLetterTable letters;
        std::array<std::string, 26> capacities;  // by letter from A; empty: no such drive
        std::vector<CameraCard> cameras;
    };

    void ShowWarning(const std::string& text) override;
    // Under m_volumesLock.
    void TakeSnapshot();
    std::shared_ptr<const Snapshot> Current() const;
    // Under m_volumesLock: the cameras' cards beside `volumeCards`, all in letter order; the held
    // cameras not told of yet in `newlyHeld`.
    StringList WithCameras(const StringList& volumeCards, CardFolder folder, std::vector<std::string>& newlyHeld);
    // Lets the cameras of `folders` go; the count released and the messages to show in `released`.
    int ReleaseCameras(const StringList& folders, std::vector<std::string>& released);

    std::unique_ptr<VolumeService> m_volumes;
    std::unique_ptr<Automounter> m_automounter;  // asked under m_volumesLock, as the volumes
    std::unique_ptr<DesktopCameraMounts> m_desktopCameras;  // asked under m_volumesLock; null: no camera
    CardEjector m_ejector;
    Warn m_warn;
    std::mutex m_volumesLock;
    // The eject's hold on m_volumesLock while an eject runs (on the thread that holds it), else null.
    std::unique_lock<std::mutex>* m_ejecting = nullptr;
    std::unique_ptr<CameraService> m_cameras;  // null: no cameras are looked for
    std::unique_ptr<CameraLister> m_cameraLister;
    CameraTexts m_cameraTexts;
    std::vector<CameraCard> m_cameraCards;  // the last camera poll's, under m_volumesLock
    std::vector<std::string> m_heldTold;    // held cameras already told of, under m_volumesLock
    mutable std::mutex m_snapshotLock;
    std::shared_ptr<const Snapshot> m_snapshot;
};

}  // namespace kalvo
