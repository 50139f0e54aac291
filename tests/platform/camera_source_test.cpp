// A camera as a run's source, on a fake of libgphoto2 that answers as a PTP camera would.

#include "platform/camera_source.h"

#include <gtest/gtest.h>

#include <numeric>
#include <thread>

#include "platform/camera_service.h"
#include "platform/pending_copy.h"
#include "support/fake_gphoto_calls.h"
#include "support/hang_guard.h"
#include "support/temp_dir.h"

namespace kalvo::test {
namespace {

// Model and port together identify the camera; PathOf() puts both in the brackets at the front of
// each path text.
const CameraAddress kCamera{"Canon EOS 5D", "usb:001,004"};
// Source() hands this text over, and the test of a held camera expects it back word for word as
// the error.
constexpr const char* kHeld = "held by the file manager";

// i * 7 alone would repeat every 256 bytes, so i / 251 shifts the pattern: with seed 1, offset 0
// holds 1 and offset 256 holds 2. Data read from the wrong offset therefore shows as a mismatch.
std::vector<uint8_t> Bytes(size_t size, uint8_t seed = 1) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + seed + i / 251);
    return bytes;
}

// Gives the path in the form the source takes, such as "[Canon EOS
// 5D@usb:001,004]/store_00010001/DCIM/", from a path as the camera itself knows it.
std::string PathOf(const std::string& inCamera) { return CameraPath{kCamera, inCamera}.Text(); }

// Owns a service that talks to a fake camera, and keeps a handle on that camera so a test can add
// files, script failures and count calls while the source is in use.
class CameraSourceTest : public ::testing::Test {
protected:
    // The camera must be added before the calls object is moved into the service, which owns it
    // from then on; m_camera is how the tests still reach the fake.
    CameraSourceTest() {
        auto calls = std::make_unique<FakeGphotoCalls>();
        m_camera = calls->Add(kCamera);
        m_service = std::make_unique<CameraService>(std::move(calls));
    }

    // The source is rooted at the DCIM folder, and its letter lookup answers 'F' for whatever path
    // it is asked about.
    CameraSource Source() {
        return CameraSource(PathOf("/store_00010001/DCIM/"), m_service->Connection(kCamera),
                            [](const std::string&) { return 'F'; }, kHeld);
    }

    // Shared with the fake calls inside the service, so a change made here takes effect on the
    // source's next call.
    std::shared_ptr<FakeCamera> m_camera;
    std::unique_ptr<CameraService> m_service;
};

TEST(CameraPathTest, TextsNameTheCameraAndItsFolderWhateverThePortHolds) {
    // The port may itself hold '@', ':' and '/', so the model ends at the first '@': "Directory
    // Browse@disk:/tmp/a@b/c" gives the port "disk:/tmp/a@b/c", not "b/c". A path to the camera's
    // top has the folder "/" and an empty name.
    const struct {
        const char* text;
        const char* model;
        const char* port;
        const char* folder;
        const char* name;
    } cases[] = {
        {"[Canon EOS 5D@usb:001,004]/store_00010001/DCIM/100CANON/IMG_0001.JPG", "Canon EOS 5D", "usb:001,004",
         "/store_00010001/DCIM/100CANON", "IMG_0001.JPG"},
        {"[Directory Browse@disk:/tmp/a@b/c]/DCIM/", "Directory Browse", "disk:/tmp/a@b/c", "/", "DCIM"},
        {"[Directory Browse@disk:/x]/", "Directory Browse", "disk:/x", "/", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<CameraPath> path = CameraPath::FromText(c.text);
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(path->camera, (CameraAddress{c.model, c.port}));
        EXPECT_EQ(path->Folder(), c.folder);
        EXPECT_EQ(path->Name(), c.name);
        // The text must survive the round trip, including the final slash that Folder() and Name()
        // do not show.
        EXPECT_EQ(path->Text(), c.text);
    }
    // In turn: an ordinary path, brackets without an '@' to split model from port, and a camera
    // with no path after the bracket.
    for (const char* notCamera : {"/media/card/DCIM/", "[no port]/DCIM/", "[Model@usb:1]"}) {
        SCOPED_TRACE(notCamera);
        EXPECT_FALSE(CameraPath::FromText(notCamera).has_value());
    }
}

// The camera's own time and protection stand in for the file system's; the metadata readers get the
// bytes they ask for, by ranges where the driver reads ranges, else from the file's start as far as
// they read: the head once, and the whole file once for a read near its end.
TEST_F(CameraSourceTest, StatusAndReadsComeFromTheCameraByRangesOrOneDownload) {
    const std::vector<uint8_t> bytes = Bytes(300000);
    // The last argument, false, comes back as status.readOnly being true; the number before it is
    // the write time.
    m_camera->AddFile("/store_00010001/DCIM/100CANON/IMG_0001.JPG", bytes, 1108375200, false);
    for (bool ranges : {true, false}) {
        SCOPED_TRACE(ranges ? "ranges" : "whole files");
        m_camera->ranges = ranges;
        // Counted afresh for each mode, since the fake camera lives through both rounds while the
        // source is made anew.
        m_camera->downloads = 0;
        CameraSource source = Source();
        const std::string path = PathOf("/store_00010001/DCIM/100CANON/IMG_0001.JPG");

        FileStatus status;
        ASSERT_TRUE(source.Status(path, status));
        EXPECT_EQ(status.type, PathType::File);
        EXPECT_EQ(status.size, bytes.size());
        EXPECT_EQ(status.writeTime, 1108375200);
        EXPECT_TRUE(status.readOnly);
        ASSERT_TRUE(source.Status(PathOf("/store_00010001/DCIM/100CANON/"), status));
        EXPECT_EQ(status.type, PathType::Folder);
        // A name the camera does not have is a plain failure, even after its neighbours were
        // found.
        EXPECT_FALSE(source.Status(PathOf("/store_00010001/DCIM/NONE.JPG"), status));

        const std::unique_ptr<SourceFile> file = source.Open(path);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->Size(), bytes.size());
        // The order matters: 0 needs the head, 299990 lies near the end and needs the whole file,
        // and 65536 and 12 must then be answered from what is already there.
        for (uint64_t offset : {uint64_t{0}, uint64_t{299990}, uint64_t{65536}, uint64_t{12}}) {
            std::vector<uint8_t> read(100);
            const size_t count = file->ReadAt(offset, read.data(), read.size());
            // The read at 299990 is cut short by the end of the file: 300000 - 299990 leaves 10
            // bytes of the 100 asked for.
            ASSERT_EQ(count, std::min<uint64_t>(100, bytes.size() - offset));
            EXPECT_TRUE(std::equal(read.begin(), read.begin() + static_cast<ptrdiff_t>(count),
                                   bytes.begin() + static_cast<ptrdiff_t>(offset)));
        }
        // With whole files, one download serves the read at 0 and a second the read at 299990; the
        // last two reads add none.
        EXPECT_EQ(m_camera->downloads.load(), ranges ? 0 : 2);
    }
}

// The copy reads the file as the camera sends it; a copy that stops halfway lets the camera go.
TEST_F(CameraSourceTest, CopyGetsTheWholeFileAndACopyGivenUpDoesNotHoldTheCamera) {
    // The 17 bytes past 3 MiB make the last block a partial one.
    const std::vector<uint8_t> bytes = Bytes(3 * 1024 * 1024 + 17);
    m_camera->AddFile("/store_00010001/DCIM/100CANON/MVI_0001.MOV", bytes);
    CameraSource source = Source();
    const std::string path = PathOf("/store_00010001/DCIM/100CANON/MVI_0001.MOV");
    TempDir dir;
    // Covers the Status call at the end too, which would wait for good if the abandoned stream
    // kept the camera.
    HangGuard guard("a camera copy");

    PendingCopy copy;
    ASSERT_TRUE(copy.Make(source, path, dir / "MVI_0001.MOV", FlushMode::None, CopyPermissions::AsSource))
        << copy.Error();
    // The copy is made first and claimed second; the bytes are read back under the final name only
    // after the claim. NoReplace requires that name to be free.
    ASSERT_EQ(copy.Claim(dir / "MVI_0001.MOV", ClaimMode::NoReplace, FlushMode::None), ClaimResult::Claimed);
    // One byte more than expected, so that a copy that is too long also shows: fread then returns
    // more than bytes.size().
    std::vector<uint8_t> copied(bytes.size() + 1);
    FILE* file = std::fopen((dir / "MVI_0001.MOV").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    copied.resize(std::fread(copied.data(), 1, copied.size(), file));
    std::fclose(file);
    EXPECT_EQ(copied, bytes);

    {
        SourceStamp stamp;
        std::string error;
        std::unique_ptr<SourceFile> stream = source.OpenToCopy(path, stamp, error);
        ASSERT_NE(stream, nullptr) << error;
        std::vector<uint8_t> block(1000);
        // Only 1000 of more than 3 million bytes are taken; the end of the block then destroys the
        // stream in the middle of its transfer.
        EXPECT_EQ(stream->ReadBlock(block.data(), block.size()), 1000);
    }
    FileStatus status;
    // Needs the camera free again after the unfinished stream.
    EXPECT_TRUE(source.Status(path, status));
}

// A camera pulled out fails the calls after it at once, each with the reason, without asking the
// camera again, and deletes nothing.
TEST_F(CameraSourceTest, UnpluggedCameraFailsEveryLaterCallAtOnceWithItsReason) {
    for (int i = 0; i < 4; ++i) m_camera->AddFile("/store_00010001/DCIM/100CANON/IMG_000" + std::to_string(i) + ".JPG", Bytes(1000));
    CameraSource source = Source();
    FileStatus status;
    // Succeeds while the camera is still plugged in, so the failures below come from a camera that
    // had been answering.
    ASSERT_TRUE(source.Status(PathOf("/store_00010001/DCIM/100CANON/IMG_0000.JPG"), status));
    // Allows as many calls as were already made, so the very next one finds the camera gone.
    m_camera->unplugAfter = m_camera->calls;

    SourceStamp stamp;
    std::string error;
    EXPECT_EQ(source.OpenToCopy(PathOf("/store_00010001/DCIM/100CANON/IMG_0001.JPG"), stamp, error), nullptr);
    // Taken after the first failure, which may still reach the camera; the open and the delete
    // that follow must not raise it.
    const int asked = m_camera->calls;
    EXPECT_EQ(error, "while opening " + PathOf("/store_00010001/DCIM/100CANON/IMG_0001.JPG") +
                         ": Could not find the requested device on the USB port");
    // The reason is remembered but the file is not: this message has to name IMG_0002.JPG, not the
    // file that failed first.
    EXPECT_EQ(source.OpenToCopy(PathOf("/store_00010001/DCIM/100CANON/IMG_0002.JPG"), stamp, error), nullptr);
    EXPECT_NE(error.find("IMG_0002.JPG: Could not find the requested device"), std::string::npos) << error;
    EXPECT_FALSE(source.Delete(PathOf("/store_00010001/DCIM/100CANON/IMG_0003.JPG"), &error));
    EXPECT_NE(error.find("IMG_0003.JPG: Could not find the requested device"), std::string::npos) << error;
    EXPECT_EQ(m_camera->calls.load(), asked);
    // IMG_0003.JPG is still among the four, so the failed Delete removed nothing.
    EXPECT_EQ(m_camera->files["/store_00010001/DCIM/100CANON"].size(), 4u);
}

// The desktop's file manager holding the camera is said in its own words, the fix named; the files
// after the listing do not try to open the camera again, until it is released.
TEST_F(CameraSourceTest, CameraHeldByAnotherProgramListsNothingAndSaysWhy) {
    m_camera->AddFile("/store_00010001/DCIM/100CANON/IMG_0001.JPG", Bytes(1000));
    // Opening the camera now fails as it does when another program has claimed the USB device.
    m_camera->initResult = gphoto::kUsbClaim;
    CameraSource source = Source();
    std::string error;
    EXPECT_EQ(source.List(PathOf("/store_00010001/DCIM/"), &error), nullptr);
    EXPECT_EQ(error, kHeld);
    FileStatus status;
    SourceStamp stamp;
    EXPECT_FALSE(source.Status(PathOf("/store_00010001/DCIM/100CANON/IMG_0001.JPG"), status));
    EXPECT_EQ(source.OpenToCopy(PathOf("/store_00010001/DCIM/100CANON/IMG_0001.JPG"), stamp, error), nullptr);
    EXPECT_EQ(error, kHeld);
    // The one attempt was made by List; Status and OpenToCopy failed from the remembered result.
    EXPECT_EQ(m_camera->inits.load(), 1);

    m_camera->initResult = gphoto::kOk;
    // Making the camera available is not enough while the failed opening is remembered; after
    // Release the next call opens it again.
    m_service->Release(kCamera);
    EXPECT_TRUE(source.Status(PathOf("/store_00010001/DCIM/100CANON/IMG_0001.JPG"), status));
}

// The run's threads read, ask and delete at once; the camera sees one call at a time.
TEST_F(CameraSourceTest, CallsFromSeveralThreadsReachTheCameraOneAtATime) {
    for (int i = 0; i < 8; ++i)
        m_camera->AddFile("/store_00010001/DCIM/100CANON/IMG_000" + std::to_string(i) + ".JPG", Bytes(200000));
    // Without ranges, reading the head also has to go through a download, so reads and copies
    // compete for the same kind of call.
    m_camera->ranges = false;
    CameraSource source = Source();
    TempDir dir;
    std::vector<std::thread> threads;
    // Atomic because the threads raise it at the same time; it is checked after they have all been
    // joined.
    std::atomic<int> failures{0};
    for (int i = 0; i < 8; ++i) {
        // i is captured by value, since the loop changes it while the thread runs; the rest is
        // shared by reference and outlives the threads.
        threads.emplace_back([&, i] {
            const std::string path = PathOf("/store_00010001/DCIM/100CANON/IMG_000" + std::to_string(i) + ".JPG");
            FileStatus status;
            std::vector<uint8_t> head(64);
            const std::unique_ptr<SourceFile> file = source.Open(path);
            PendingCopy copy;
            // Evaluated from left to right with Delete last, because the steps before it need the
            // file. A failure skips the rest, so that thread's picture also stays on the camera.
            if (!source.Status(path, status) || !file || file->ReadAt(100, head.data(), head.size()) != 64 ||
                !copy.Make(source, path, dir / std::to_string(i), FlushMode::None, CopyPermissions::AsSource) ||
                !source.Delete(path, nullptr))
                ++failures;
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_FALSE(m_camera->overlapped.load());
    EXPECT_TRUE(m_camera->files["/store_00010001/DCIM/100CANON"].empty());
}

}  // namespace
}  // namespace kalvo::test
