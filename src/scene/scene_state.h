#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/string_list.h"
#include "scene/drive_marker.h"
#include "scene/flying_thumbnail.h"
#include "scene/picture_slot.h"
#include "scene/scene_camera.h"
#include "scene/scene_caption.h"
#include "scene/scene_clock.h"
#include "scene/scene_frame.h"
#include "scene/scene_random.h"

namespace kalvo {

// How the scene learns about drives: the letter of the drive holding a folder (0 when none) and the
// capacity label shown under a drive.
struct SceneDrives {
    std::function<char(const std::string& folder)> letterOf;
    std::function<std::string(char letter)> labelOf;
};

// Number of drive letters A to Z, the drive indexes 0 to 25.
constexpr int kDriveCount = 26;

// Everything the 3D progress scene knows and how it moves, without GL: the drive markers, the main
// camera, the flying pictures and the slots they come from, the clock panel, the caption and the
// frame-counted animation. AdvanceFrame works out one frame for the renderer. Used on the thread that
// made it only (the user interface thread), which the run's events reach as values.
class SceneState {
public:
    SceneState(SceneDrives drives, uint32_t seed, int64_t now);

    // The scene can draw: the cameras get the area's aspect and the main camera looks at the row of
    // drives. Before, drive sets are ignored and frames draw nothing.
    void SetUp(double aspect);
    bool Ready() const;

    // The drives of `folders` become the drive set: new drives rise, gone ones sink, and the camera
    // turns to the middle of all of them from a distance that grows with their spread.
    void SetDriveSet(const StringList& folders);
    // Turns the camera to the drives of `folders` from a little aside, at random.
    void FaceDrives(const StringList& folders);
    void SetRunning(bool running);
    // The random numbers start again from `seed` (each run does so).
    void Reseed(uint32_t seed);
    // The next run's clock starts from the current time.
    void MarkNewRun();
    void SetShowPictures(bool show);
    // Index 0 to 25; others are ignored.
    void SetDriveActivity(int driveIndex, double activity);
    // A picture of RGB bytes, rows bottom first, into the next of the two slots; false when it is
    // larger than 128 × 128.
    bool FeedPicture(const uint8_t* rgb, int width, int height, double aspect, int64_t time);
    // A picture replaced before any frame could take it: the next one goes into the slot after its.
    void SkipPicture();
    void ShowCaption(const std::string& text);

    // Advances every animation by one frame and says what the frame draws; `now` is the current time.
    SceneFrame AdvanceFrame(int64_t now);

    // What the scene holds, for looking at.
    SceneCamera MainCamera() const;
    DriveMarker Marker(int index) const;
    FlyingThumbnail Thumbnail(int slot) const;
    double CarouselAngle() const;
    int PictureCount() const;
    SceneClock Clock() const;
    SceneCaption Caption() const;
    int64_t FrameCount() const;

private:
    struct Spread {
        int middle;
        int distance;
    };
    std::vector<char> LettersOf(const StringList& folders) const;
    static bool Spans(const std::vector<char>& letters, Spread& spread);
    void TakePicture(int slot, SceneFrame& frame);
    std::vector<MarkerView> StepMarkers();

    void CheckThread() const;

    std::thread::id m_owner = std::this_thread::get_id();
    SceneDrives m_drives;
    SceneRandom m_random;
    bool m_ready = false;
    std::string m_driveSet;  // the last drive set's folders, joined and upper-cased
    std::vector<char> m_driveLetters;
    std::array<DriveMarker, kDriveCount> m_markers;
    SceneCamera m_camera;
    std::array<FlyingThumbnail, 2> m_thumbnails;
    std::array<PictureSlot, 2> m_slots;
    bool m_running = false;
    bool m_showPictures = true;
    int m_pictureCount = 0;
    double m_panelAspect = 1.0;
    SceneClock m_clock;
    SceneCaption m_caption;
    double m_spin = 2.5;        // g: drives the light's circling
    double m_carouselAngle = 0;  // θ, radians
    int64_t m_frameCount = 0;
};

}  // namespace kalvo
