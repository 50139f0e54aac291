/*
 * Keeps the progress scene's state and moves it one frame at a time. Calls between frames change
 * aims and flags or fill a picture slot; AdvanceFrame then steps camera, markers, pictures, clock
 * and caption and returns what to draw. A fed picture waits in its slot until a frame with
 * pictures on takes it, which starts its flight, turns the camera, rolls the clock and queues its
 * upload. SetUp has to come before the first frame that is to show anything.
 */
#include "scene/scene_state.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace kalvo {

namespace {

constexpr double kSpinStep = 0.01;
constexpr double kCameraRadius = 4.2;  // the camera stands inside the carousel, facing a new picture
constexpr int kFlashPeriod = 20;      // frames

// Takes upper case only: a small letter, or the 0 that means no drive, gives -1, which callers
// check before indexing the markers.
int IndexOf(char letter) { return letter >= 'A' && letter <= 'Z' ? letter - 'A' : -1; }

char UpperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCase(std::string text) {
    for (char& c : text) c = UpperCase(c);
    return text;
}

bool Holds(const std::vector<char>& letters, char letter) {
    return std::find(letters.begin(), letters.end(), letter) != letters.end();
}

// Grey at rest; while the worker holds the drive, a red that fades over each 20 frames after a dark
// start, so the card seems to blink.
SceneColour BodyColour(const DriveMarker& marker, int64_t frame) {
    if (!marker.Flashing()) return {0.3, 0.3, 0.3};
    const int f = static_cast<int>(frame % kFlashPeriod);
    if (f < 4) return {0.2, 0.2, 0.2};
    // f runs from 4 to 19 here, so red falls from 0.9 to 0.525. The cards share one frame count
    // and so blink together.
    return {1 - f / 40.0, 0.3, 0.3};
}

}  // namespace

// The check is an assert, so builds with NDEBUG do not make it.
void SceneState::CheckThread() const { assert(std::this_thread::get_id() == m_owner); }

SceneState::SceneState(SceneDrives drives, uint32_t seed, int64_t now)
    : m_drives(std::move(drives)), m_random(seed), m_clock(now) {
    for (PictureSlot& slot : m_slots) slot.SetTime(now);
}

void SceneState::SetUp(double aspect) {
    CheckThread();
    m_camera.aspect = aspect;
    m_caption.SetAspect(aspect);
    m_panelAspect = aspect;
    m_camera.PlaceAt({5, 0, 3}, {5, 0, 0});
    m_ready = true;
}

bool SceneState::Ready() const {
    CheckThread();
    return m_ready;
}

// A drive counts by its letter: a second folder on the same card changes nothing on the row.
void SceneState::SetDriveSet(const StringList& folders) {
    CheckThread();
    // The ignored set is not remembered, so it must be passed again after SetUp to take effect.
    if (!m_ready) return;
    std::string key = UpperCase(JoinList(folders, ","));
    if (key == m_driveSet) return;
    std::vector<char> letters = LettersOf(folders);
    for (char letter : letters) {
        const int index = IndexOf(letter);
        if (index < 0 || Holds(m_driveLetters, letter)) continue;
        m_markers[index].Arrive(index, letter, m_drives.labelOf ? m_drives.labelOf(letter) : std::string());
    }
    for (char letter : m_driveLetters) {
        const int index = IndexOf(letter);
        if (index >= 0 && !Holds(letters, letter)) m_markers[index].Leave(index);
    }
    // The view spans the sinking drives too, so that they are seen to go.
    std::vector<char> all = letters;
    // Repeated letters do no harm, as Spans looks only at the ends. Going from C and E to E and F
    // spans indexes 2 to 5: middle 3, distance 3.
    all.insert(all.end(), m_driveLetters.begin(), m_driveLetters.end());
    Spread spread{};
    if (Spans(all, spread)) m_camera.AimAt({1.0 * spread.middle, 0, 1.0 * spread.distance}, {1.0 * spread.middle, 0, 0});
    // Replaced last, because the loops above compare the new letters with the old.
    m_driveSet = std::move(key);
    m_driveLetters = std::move(letters);
}

void SceneState::FaceDrives(const StringList& folders) {
    CheckThread();
    Spread spread{};
    if (!Spans(LettersOf(folders), spread)) return;
    // Each offset lies between -2 and 2. Spans gives a distance of at least 3, so the camera stays
    // 1 unit or more in front of the row. Separate statements fix the order of the draws, so a
    // seed repeats its view.
    const double jz = 2 - m_random.Next() * 4 / 32767.0;
    const double jx = 2 - m_random.Next() * 4 / 32767.0;
    m_camera.AimAt({spread.middle + jx, 0, spread.distance + jz}, {1.0 * spread.middle, 0, 0});
}

std::vector<char> SceneState::LettersOf(const StringList& folders) const {
    std::vector<char> letters;
    // Repeats are kept, and so is a 0 from letterOf, which IndexOf rejects later. Without a
    // letterOf the folder's first character counts.
    for (const std::string& folder : folders)
        if (!folder.empty()) letters.push_back(UpperCase(m_drives.letterOf ? m_drives.letterOf(folder) : folder[0]));
    return letters;
}

// The middle of the drives' row and how far back the camera stands: 3 units for a few neighbours,
// half the spread beyond a spread of 7.
bool SceneState::Spans(const std::vector<char>& letters, Spread& spread) {
    int highest = -1;
    int lowest = kDriveCount;
    for (char letter : letters) {
        const int index = IndexOf(letter);
        if (index < 0) continue;
        highest = std::max(highest, index);
        lowest = std::min(lowest, index);
    }
    if (highest < 0) return false;
    const int d = highest - lowest;
    // Integer division: C to L, indexes 2 to 11, has d = 9, so distance 4, and the middle 6.5
    // becomes 6.
    spread.distance = d > 7 ? d / 2 : 3;
    spread.middle = static_cast<int>((highest + lowest) * 0.5);
    return true;
}

void SceneState::SetRunning(bool running) {
    CheckThread();
    m_running = running;
}

void SceneState::Reseed(uint32_t seed) {
    CheckThread();
    m_random.Seed(seed);
}

void SceneState::MarkNewRun() {
    CheckThread();
    m_clock.FollowNow();
}

void SceneState::SetShowPictures(bool show) {
    CheckThread();
    m_showPictures = show;
}

void SceneState::SetDriveActivity(int driveIndex, double activity) {
    if (driveIndex < 0 || driveIndex >= kDriveCount) return;
    CheckThread();
    m_markers[driveIndex].SetActivity(activity);
}

// The slots alternate, so a picture fed while the frame takes the other one never disturbs it.
bool SceneState::FeedPicture(const uint8_t* rgb, int width, int height, double aspect, int64_t time) {
    CheckThread();
    // A refused picture leaves the count alone, so the next one tries the same slot.
    if (!m_slots[m_pictureCount % 2].Fill(rgb, width, height, aspect, time)) return false;
    ++m_pictureCount;
    return true;
}

void SceneState::SkipPicture() {
    CheckThread();
    // The count's parity picks the slot. From an even count, with three pictures waiting and the
    // first skipped, the second goes into slot 1 and the third into slot 0, the first one's place.
    ++m_pictureCount;
}

void SceneState::ShowCaption(const std::string& text) {
    CheckThread();
    m_caption.Show(text);
}

SceneFrame SceneState::AdvanceFrame(int64_t now) {
    CheckThread();
    SceneFrame frame;
    if (!m_ready) return frame;
    frame.drawn = true;
    m_spin += kSpinStep;
    frame.running = m_running;
    m_camera.Step();
    // Copied before any picture is taken below, so a new picture's camera aim first shows in the
    // next frame.
    frame.camera = m_camera;
    const SceneVector& eye = m_camera.eye;
    frame.light = {eye.x + 3 * std::sin(m_spin), eye.y + 3 * std::cos(m_spin), eye.z + std::cos(2 * m_spin)};
    frame.markers = StepMarkers();
    frame.showPictures = m_showPictures;
    // With pictures off, a filled slot keeps waiting and the flights stand still.
    if (m_showPictures) {
        for (int slot = 0; slot < 2; ++slot) {
            // Taking comes before stepping, so a new picture can move in the same frame that
            // carries its upload.
            if (m_slots[slot].NewPicture()) TakePicture(slot, frame);
            FlyingThumbnail& thumbnail = m_thumbnails[slot];
            if (!thumbnail.Active()) continue;
            thumbnail.Step();
            frame.thumbnails.push_back({slot, thumbnail.Position(), thumbnail.Turn(), thumbnail.Aspect(), thumbnail.Bins()});
        }
    }
    frame.panelAspect = m_panelAspect;
    // Comes after the pictures, so a roll started by one of them already counts in this frame.
    frame.clock = m_clock.Step(m_running, m_showPictures, now);
    if (m_caption.Active()) {
        frame.caption = m_caption.Step();
        const SceneVector& captionEye = frame.caption.camera.eye;
        frame.captionLight = {captionEye.x, captionEye.y + 5 * std::cos(m_spin), captionEye.z};
    }
    ++m_frameCount;
    return frame;
}

std::vector<MarkerView> SceneState::StepMarkers() {
    std::vector<MarkerView> views;
    for (int index = 0; index < kDriveCount; ++index) {
        DriveMarker& marker = m_markers[index];
        // Hidden markers are stepped too, and visibility is tested on the state this step leaves.
        marker.Step();
        if (!marker.Visible()) continue;
        views.push_back({index, marker.Position(), marker.Letter(), marker.Label(), BodyColour(marker, m_frameCount)});
    }
    return views;
}

// Each picture lands 0.9 to 1.2 radians further round the carousel at a random height, and the
// camera turns to stand between the axis and the picture.
void SceneState::TakePicture(int slot, SceneFrame& frame) {
    PictureSlot& pending = m_slots[slot];
    // The angle keeps growing past a full turn, which takes about five to seven pictures. The
    // order of the four draws must stay fixed for a reseeded run to repeat.
    m_carouselAngle += m_random.Between(0.9, 1.2);
    const double height = m_random.Between(5, 10);
    const double inward = m_random.Between(0, 1.3);
    const double rise = m_random.Between(-3, 3);
    m_thumbnails[slot].TakePicture(pending, {m_carouselAngle, height, inward, rise});
    const SceneVector landing = m_thumbnails[slot].Target();
    m_camera.AimAt({kCameraRadius * std::cos(m_carouselAngle), height, kCameraRadius * std::sin(m_carouselAngle)},
                   landing);
    m_clock.RollTo(pending.Time());
    frame.uploads.push_back({slot, pending.Pixels()});
    // Called last, once the flight, the clock and the upload have read the slot.
    pending.Taken();
}

SceneCamera SceneState::MainCamera() const {
    CheckThread();
    return m_camera;
}

DriveMarker SceneState::Marker(int index) const {
    CheckThread();
    // An index outside 0 to 25 throws std::out_of_range. The result is a copy, so changing it
    // leaves the scene alone.
    return m_markers.at(index);
}

FlyingThumbnail SceneState::Thumbnail(int slot) const {
    CheckThread();
    return m_thumbnails.at(slot);
}

double SceneState::CarouselAngle() const {
    CheckThread();
    return m_carouselAngle;
}

int SceneState::PictureCount() const {
    CheckThread();
    return m_pictureCount;
}

SceneClock SceneState::Clock() const {
    CheckThread();
    return m_clock;
}

SceneCaption SceneState::Caption() const {
    CheckThread();
    return m_caption;
}

int64_t SceneState::FrameCount() const {
    CheckThread();
    // Frames asked for before SetUp are not counted.
    return m_frameCount;
}

}  // namespace kalvo
