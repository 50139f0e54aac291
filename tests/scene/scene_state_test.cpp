/*
 * Runs a SceneState frame by frame at a fixed time and with fixed seeds, and checks both what it
 * aims for and what each returned SceneFrame would show. Calls such as SetDriveSet, FeedPicture
 * and ShowCaption set targets, and AdvanceFrame moves the scene towards them. The tests therefore
 * look at targets right after a call and at positions only after enough frames. A scene takes
 * drives only once SetUp has run, and it belongs to one thread. The dot font of the clock is
 * checked on its own near the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "platform/system_info.h"
#include "scene/clock_font.h"
#include "scene/scene_state.h"

namespace kalvo {
namespace {

// The frames here all get this same time, so a clock that follows the present stands still and can
// be compared exactly.
constexpr int64_t kNow = 1700000000;

// Windows-style folders name their drive by their first character, which is all these tests need.
SceneDrives FirstCharacterDrives() {
    // An empty folder gives the character '\0', since reading index 0 of an empty const string is
    // allowed; it stands for no drive.
    return {[](const std::string& folder) { return folder[0]; },
            [](char letter) { return std::string(1, letter) == "E" ? "32G" : "N/A"; }};
}

// Scene that is already set up, so a test can name drives at once; the tests that need the time
// before SetUp build their own.
struct SceneStateTest : ::testing::Test {
    SceneStateTest() : scene(FirstCharacterDrives(), 12345, kNow) { scene.SetUp(4.0); }

    // Advances `count` frames and returns the last one only. Whatever is handed out in a single
    // frame, such as an upload, is lost to the caller if an earlier frame carried it.
    SceneFrame Frames(int count) {
        SceneFrame frame;
        for (int i = 0; i < count; ++i) frame = scene.AdvanceFrame(kNow);
        return frame;
    }

    SceneState scene;
};

void ExpectAt(const SceneVector& got, const SceneVector& want, double tolerance = 1e-9) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// Drives stand along x by letter, A at 0. D and Z are at 3 and 25, so the camera looks at their
// middle, 14, from half their spread, 11. E and G spread by only 1 to each side, and there the
// distance stays at 3. Folders without a drive letter do not count, so the last row is E alone at
// 4.
TEST_F(SceneStateTest, CameraLooksAtTheMiddleOfTheDrivesFromTheirSpread) {
    const struct {
        StringList folders;
        SceneVector eye;
        SceneVector center;
    } rows[] = {
        {{}, {5, 0, 3}, {5, 0, 0}},
        {{"D:\\DCIM\\", "Z:\\DCIM\\"}, {14, 0, 11}, {14, 0, 0}},
        {{"E:\\DCIM\\", "G:\\DCIM\\"}, {5, 0, 3}, {5, 0, 0}},
        {{"e:\\pictures", "", "/home/pictures"}, {4, 0, 3}, {4, 0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(JoinList(row.folders, ","));
        SceneState fresh(FirstCharacterDrives(), 1, kNow);
        fresh.SetUp(4.0);
        fresh.SetDriveSet(row.folders);
        ExpectAt(fresh.MainCamera().targetEye, row.eye);
        ExpectAt(fresh.MainCamera().targetCenter, row.center);
        // The targets are right at once, while the camera itself takes many frames to get there;
        // the wider tolerance allows for a remainder of that approach.
        SceneFrame frame;
        for (int i = 0; i < 200; ++i) frame = fresh.AdvanceFrame(kNow);
        ExpectAt(frame.camera.eye, row.eye, 1e-6);
        ExpectAt(frame.camera.center, row.center, 1e-6);
        EXPECT_EQ(frame.markers.empty(), row.folders.Empty());
    }
}

TEST_F(SceneStateTest, FacingTheDrivesAimsNearTheirMiddleAndLeavesTheSetAlone) {
    const StringList drives{"D:\\DCIM\\", "Z:\\DCIM\\"};
    scene.SetDriveSet(drives);
    Frames(100);
    scene.FaceDrives(drives);
    const SceneCamera camera = scene.MainCamera();
    ExpectAt(camera.targetCenter, {14, 0, 0});
    // The eye is moved off the exact spot, by at most 2 along x and along z, and its height is
    // left alone. The seed is fixed, so this inequality comes out the same on each run.
    EXPECT_NE(camera.targetEye, (SceneVector{14, 0, 11}));
    EXPECT_LE(std::abs(camera.targetEye.x - 14), 2);
    EXPECT_LE(std::abs(camera.targetEye.z - 11), 2);
    EXPECT_EQ(camera.targetEye.y, 0);
    // The same set again is no change: the camera keeps the aim, the markers stay at rest.
    scene.SetDriveSet({"d:\\dcim\\", "z:\\dcim\\"});
    EXPECT_EQ(scene.MainCamera().targetEye, camera.targetEye);
    // Index 3 is D, counted from A. The folders differ from the first set in letter case only, so
    // a comparison by case would take them for new ones.
    EXPECT_EQ(scene.Marker(3).GetState(), DriveMarker::State::Present);
    // Nothing to face: the aim stays.
    scene.FaceDrives({"/home/pictures"});
    EXPECT_EQ(scene.MainCamera().targetEye, camera.targetEye);
}

TEST_F(SceneStateTest, DriveSetIsIgnoredBeforeSetUp) {
    // A set named too early is dropped, not kept for later: after SetUp the marker of E is still
    // not visible.
    SceneState early(FirstCharacterDrives(), 1, kNow);
    early.SetDriveSet({"E:\\DCIM\\"});
    EXPECT_FALSE(early.AdvanceFrame(kNow).drawn);
    early.SetUp(4.0);
    EXPECT_FALSE(early.Marker(4).Visible());
    EXPECT_TRUE(early.AdvanceFrame(kNow).drawn);
}

TEST_F(SceneStateTest, ArrivingMarkerRisesIntoPlaceWithItsLabel) {
    scene.SetDriveSet({"E:\\DCIM\\"});
    // This is a copy and does not follow the scene, so it must be fetched again after the frames
    // have run.
    DriveMarker marker = scene.Marker(4);
    EXPECT_EQ(marker.GetState(), DriveMarker::State::Arriving);
    ExpectAt(marker.Position(), {4, -5, 0});
    EXPECT_EQ(marker.Letter(), 'E');
    EXPECT_EQ(marker.Label(), "32G");
    const SceneFrame frame = Frames(60);
    marker = scene.Marker(4);
    EXPECT_EQ(marker.GetState(), DriveMarker::State::Present);
    ExpectAt(marker.Position(), {4, 0, 0});
    ASSERT_EQ(frame.markers.size(), 1u);
    EXPECT_EQ(frame.markers[0].letter, 'E');
}

TEST_F(SceneStateTest, RemovedCardSinksSlowlyAndIsGone) {
    scene.SetDriveSet({"E:\\DCIM\\"});
    Frames(60);
    scene.SetDriveSet({});
    EXPECT_EQ(scene.Marker(4).GetState(), DriveMarker::State::Leaving);
    ExpectAt(scene.Marker(4).Target(), {4, -10, 0});
    Frames(1);
    EXPECT_NEAR(scene.Marker(4).Position().y, -0.05, 1e-12);
    // 10 units at 0.5 % a frame: gone at the first n with 10 × 0.995^n < 0.1, shown one frame before.
    int gone = 1;
    for (double left = 10 * 0.995; left >= 0.1; left *= 0.995) ++gone;
    // The loop stops at 919: after 918 frames about 0.1004 units are left, after 919 about 0.0999.
    // One frame has run above, so 917 more lead to the last frame that shows the marker.
    SceneFrame frame = Frames(gone - 2);
    EXPECT_EQ(frame.markers.size(), 1u);
    EXPECT_EQ(scene.Marker(4).GetState(), DriveMarker::State::Leaving);
    frame = Frames(1);
    EXPECT_TRUE(frame.markers.empty());
    EXPECT_EQ(scene.Marker(4).GetState(), DriveMarker::State::Absent);
    // The last tenth of a unit is not travelled: on going absent the marker is put exactly on its
    // target.
    ExpectAt(scene.Marker(4).Position(), {4, -10, 0});
}

TEST_F(SceneStateTest, ActivityFlashesTheCardAndFadesOnceReleased) {
    scene.SetDriveSet({"E:\\DCIM\\"});
    Frames(60);
    const SceneColour grey{0.3, 0.3, 0.3};
    EXPECT_EQ(Frames(1).markers[0].body, grey);
    scene.SetDriveActivity(4, 2);
    // The flash changes between a dark and a red body, so both are collected over 20 frames; at no
    // moment in between may the body look idle.
    bool dark = false;
    bool red = false;
    for (int i = 0; i < 20; ++i) {
        const SceneColour body = Frames(1).markers[0].body;
        dark = dark || body == SceneColour{0.2, 0.2, 0.2};
        red = red || (body.red > 0.5 && body.green == 0.3);
        EXPECT_NE(body, grey);
    }
    EXPECT_TRUE(dark && red);
    EXPECT_EQ(scene.Marker(4).Activity(), 2);
    // The worker lets go: grey in the very next frame.
    scene.SetDriveActivity(4, 1);
    EXPECT_EQ(Frames(1).markers[0].body, grey);
    // An activity of 1 loses 5 % in a frame, while the 2 above held its value for as long as it
    // was set.
    EXPECT_NEAR(scene.Marker(4).Activity(), 0.95, 1e-12);
    // A failure's 0 stays 0; indexes off the row change nothing.
    scene.SetDriveActivity(4, 0);
    Frames(3);
    EXPECT_EQ(scene.Marker(4).Activity(), 0);
    // The row runs from 0 for A to 25 for Z, so 26 is the first index past it.
    for (int index : {-1, 26, 200}) scene.SetDriveActivity(index, 2);
    EXPECT_EQ(Frames(1).markers[0].body, grey);
}

// A 128 × 128 picture of one colour.
std::vector<uint8_t> Plain(uint8_t red, uint8_t green, uint8_t blue) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 128 * 128; ++i) pixels.insert(pixels.end(), {red, green, blue});
    return pixels;
}

TEST_F(SceneStateTest, PicturesAlternateSlotsAndLandFurtherRoundTheCarousel) {
    scene.SetRunning(true);
    const std::vector<uint8_t> pictures[] = {Plain(255, 255, 255), Plain(100, 50, 30), Plain(0, 0, 12)};
    const int slots[] = {0, 1, 0};
    // The bin is the mean of the three channels divided by 4: 255 gives 63, (100 + 50 + 30) / 3 =
    // 60 gives 15, and 12 / 3 = 4 gives 1. The last picture tells a plain mean from a weighted
    // brightness, which would put so dark a blue in bin 0.
    const int bins[] = {63, 15, 1};
    double angle = scene.CarouselAngle();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Each picture gets a time of its own, so the clock's target below shows that it was taken
        // from this picture and not from the one before.
        ASSERT_TRUE(scene.FeedPicture(pictures[i].data(), 128, 128, 1.5, kNow - i));
        const SceneFrame frame = scene.AdvanceFrame(kNow);
        ASSERT_EQ(frame.uploads.size(), 1u);
        EXPECT_EQ(frame.uploads[0].slot, slots[i]);
        EXPECT_EQ(frame.uploads[0].pixels, pictures[i]);
        const FlyingThumbnail thumbnail = scene.Thumbnail(slots[i]);
        EXPECT_TRUE(thumbnail.Active());
        EXPECT_EQ(thumbnail.Aspect(), 1.5);
        for (int bin = 0; bin < kHistogramBins; ++bin) EXPECT_EQ(thumbnail.Bins()[bin], bin == bins[i] ? 16384 : 0) << bin;
        // Angles are in radians here; only the thumbnail's turn is in degrees.
        const double step = scene.CarouselAngle() - angle;
        EXPECT_GE(step, 0.9);
        EXPECT_LE(step, 1.2);
        angle = scene.CarouselAngle();
        // On the circle of radius 6.3 at the new angle, between heights 5 and 10, the camera on it.
        const SceneVector landing = thumbnail.Target();
        EXPECT_NEAR(landing.x, 6.3 * std::cos(angle), 1e-9);
        EXPECT_NEAR(landing.z, 6.3 * std::sin(angle), 1e-9);
        EXPECT_GE(landing.y, 5);
        EXPECT_LE(landing.y, 10);
        EXPECT_EQ(scene.MainCamera().targetCenter, landing);
        EXPECT_NEAR(thumbnail.Turn(), 270 - angle * 180 / M_PI, 1e-9);
        EXPECT_EQ(scene.Clock().Target(), kNow - i);
        // The pixels are handed over once: the next frame must not ask for the same upload again.
        EXPECT_TRUE(scene.AdvanceFrame(kNow).uploads.empty());
    }
    // The third picture took slot 0 over from the first, so three pictures leave two thumbnails.
    EXPECT_EQ(scene.AdvanceFrame(kNow).thumbnails.size(), 2u);
    // Nothing larger than a slot is taken.
    const std::vector<uint8_t> large(129 * 128 * 3);
    EXPECT_FALSE(scene.FeedPicture(large.data(), 129, 128, 1, kNow));
    EXPECT_EQ(scene.PictureCount(), 3);
}

// Each side is held to the slot's: a long thin picture of a slot's area would be laid out wrongly,
// and sides whose product overflows an int would copy far past the slot.
TEST_F(SceneStateTest, PicturesWiderOrHigherThanASlotAreRefused) {
    // The buffer holds one slot's worth of pixels, less than several of the sizes below claim, so
    // a refusal has to come before any pixel is read.
    const std::vector<uint8_t> bytes(kSlotSide * kSlotSide * 3);
    const struct {
        int width;
        int height;
    } sizes[] = {{256, 64}, {64, 256}, {129, 1}, {1, 129}, {65536, 65536}, {131072, 32768}};
    // 256 x 64 has the 16384 pixels of a full slot, and 129 x 1 has far fewer, so a check of the
    // area would let both pass. 65536 x 65536 and 131072 x 32768 are both 2^32, of which 32 bits
    // keep 0.
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        EXPECT_FALSE(scene.FeedPicture(bytes.data(), size.width, size.height, 1, kNow));
        EXPECT_EQ(scene.PictureCount(), 0);
    }
    EXPECT_TRUE(scene.FeedPicture(bytes.data(), kSlotSide, kSlotSide, 1, kNow));
}

TEST_F(SceneStateTest, SameSeedLandsPicturesAtTheSamePlaces) {
    // The seed must be the fixture's, and both scenes must get the same calls in the same order,
    // for the results to be equal to the last bit.
    SceneState twin(FirstCharacterDrives(), 12345, kNow);
    twin.SetUp(4.0);
    const std::vector<uint8_t> picture = Plain(1, 2, 3);
    for (SceneState* state : {&scene, &twin}) {
        state->FeedPicture(picture.data(), 128, 128, 1, kNow);
        state->AdvanceFrame(kNow);
    }
    EXPECT_EQ(scene.Thumbnail(0).Position(), twin.Thumbnail(0).Position());
    EXPECT_EQ(scene.CarouselAngle(), twin.CarouselAngle());
}

TEST_F(SceneStateTest, ClockFollowsNowThenRollsToAPicturesTimeAndHidesAfterTheRun) {
    scene.SetRunning(true);
    scene.MarkNewRun();
    SceneFrame frame = Frames(20);
    ASSERT_TRUE(frame.clock.shown);
    EXPECT_TRUE(frame.clock.face.sweep.empty());
    EXPECT_EQ(scene.Clock().Shown(), kNow);

    // Built as local time, so the date and the hands expected below do not depend on the time zone
    // of the machine.
    const int64_t shot = MakeLocalTime(2009, 1, 18, 10, 20, 30);
    const std::vector<uint8_t> picture = Plain(9, 9, 9);
    scene.FeedPicture(picture.data(), 128, 128, 1, shot);
    frame = Frames(1);
    EXPECT_FALSE(scene.Clock().FollowsNow());
    EXPECT_NE(scene.Clock().Shown(), kNow);
    EXPECT_NE(scene.Clock().Shown(), shot);
    int frames = 1;
    // The limit of 100 makes a clock that never arrives fail the test instead of hanging it.
    while (scene.Clock().Shown() != shot && frames < 100) {
        frame = Frames(1);
        ++frames;
    }
    EXPECT_LE(frames, 30);
    frame = Frames(1);
    EXPECT_EQ(frame.clock.face.date, "09.01.18");
    // Clockwise is negative: 30 seconds at 6 degrees are 180, 20.5 minutes at 6 degrees are 123,
    // and the hour hand moves on with minutes and seconds to 310.25.
    EXPECT_DOUBLE_EQ(frame.clock.face.secondAngle, -180);
    EXPECT_DOUBLE_EQ(frame.clock.face.minuteAngle, -123);
    EXPECT_DOUBLE_EQ(frame.clock.face.hourAngle, -(20 / 60.0 + 10 + 30 / 3600.0) * 30);
    EXPECT_FALSE(frame.clock.face.sweep.empty());

    // The next new run starts from the current time again; after the run the panel slides away.
    scene.MarkNewRun();
    Frames(1);
    EXPECT_EQ(scene.Clock().Shown(), kNow);
    scene.SetRunning(false);
    EXPECT_FALSE(Frames(20).clock.shown);
}

TEST_F(SceneStateTest, CaptionShownAgainRestartsAndFadesOverItsLastFrames) {
    scene.ShowCaption("FINISHED");
    Frames(10);
    EXPECT_EQ(scene.Caption().FramesLeft(), 20);
    scene.ShowCaption("CANCELED");
    EXPECT_EQ(scene.Caption().FramesLeft(), 30);
    ExpectAt(scene.Caption().Camera().eye, {-0.99, 0.127, 0.5799});
    std::vector<double> alphas;
    // Frame i leaves 29 - i frames. Alpha is the frames left over 15, held at 1, so 14 left give
    // 28/30. The thirtieth frame still counts as shown although its alpha is 0.
    for (int i = 0; i < 30; ++i) {
        const SceneFrame frame = Frames(1);
        ASSERT_TRUE(frame.caption.shown) << i;
        EXPECT_EQ(frame.caption.text, "CANCELED");
        alphas.push_back(frame.caption.alpha);
    }
    EXPECT_FALSE(scene.Caption().Active());
    EXPECT_FALSE(Frames(1).caption.shown);
    EXPECT_EQ(alphas[14], 1);               // 15 frames left
    EXPECT_NEAR(alphas[15], 28 / 30.0, 1e-12);  // 14 left
    EXPECT_EQ(alphas[29], 0);
    ExpectAt(scene.Caption().Camera().targetEye, {0, 0, 4});
}

TEST(ClockFontTest, ColumnsBecomeRowsBottomRowEmpty) {
    const ClockFont font;
    // "0": columns 3E 41 41 41 3E; its top dot row has the three middle columns.
    const uint8_t* zero = font.Glyph('0');
    // In a column byte bit 0 is the top dot; in a row byte the leftmost column is bit 7, and rows
    // count from the bottom. The three 41 columns have bit 0 set, which gives 0x70 in row 7.
    EXPECT_EQ(zero[7], 0x70);
    EXPECT_EQ(zero[6], 0x88);
    EXPECT_EQ(zero[1], 0x70);
    EXPECT_EQ(zero[0], 0);
    // ":" has two dots in the middle column.
    const uint8_t* colon = font.Glyph(':');
    EXPECT_EQ(colon[6], 0x20);
    EXPECT_EQ(colon[3], 0x20);
    EXPECT_EQ(colon[5] | colon[4] | colon[2] | colon[7], 0);
    // Codes without a glyph, even negative ones, must still give eight readable rows. The int{}
    // around the characters lets the list have a single type.
    for (int code : {int{'A'}, int{' '}, 200, -1}) {
        const uint8_t* blank = font.Glyph(code);
        for (int row = 0; row < 8; ++row) EXPECT_EQ(blank[row], 0) << code;
    }
}

// The scene names its owner thread and checks it; the check is live in the builds the tests run in,
// so a call from another thread ends the process there instead of racing the owner.
TEST(SceneStateDeathTest, ACallFromAnotherThreadIsCaught) {
    // The statement under test starts a thread, so the child process runs the test binary anew
    // instead of going on from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SceneState scene(FirstCharacterDrives(), 1, kNow);
    // The pattern must appear in what the dying process prints, so an end for some other reason
    // does not pass. The call happens in the child only, which leaves this process's scene free
    // for SetUp below.
    EXPECT_DEATH(std::thread([&scene] { scene.SetUp(4.0); }).join(), "m_owner");
    scene.SetUp(4.0);
    EXPECT_TRUE(scene.Ready());
}

}  // namespace
}  // namespace kalvo
