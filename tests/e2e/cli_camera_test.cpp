// kalvo-cli on a camera: libgphoto2's "Directory Browse" driver shows a folder as a camera, which
// kalvo-cli reads through the library as it reads a real camera, and which an -indir import of the
// same folder must name alike.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "e2e/cli_sandbox.h"
#include "e2e/pseudo_terminal.h"
#include "e2e/small_pictures.h"
#include "engine/naming/jst_time.h"
#include "mkcard/mkcard.h"

namespace kalvo::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class CliCamera : public JstTest {
protected:
    std::string Camera() const { return "Directory Browse@disk:" + m_box / "camera"; }

    // An import of `input` ("-camera" or "-indir" and its value) into `out`, named so that the source
    // name shows in every name.
    ChildOutcome Import(const std::vector<std::string>& input, const std::string& out,
                        const std::vector<std::string>& extra = {}) const {
        std::vector<std::string> arguments{"-autodetect", "off", "-outdir", m_box / (out + "/"), "-outfile",
                                           "%y%m%d_%H%M%S_%o", "-accept", "JPG,JPEG,CR3,MP4,AVI,MOV", "-confirm",
                                           "off"};
        arguments.insert(arguments.end(), input.begin(), input.end());
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return m_box.Run(arguments, {"TZ=JST-9"});
    }

    CliSandbox m_box;
};

// The files of a card, as a camera holds them: the sample card (several cameras, portrait pictures, a
// PREVIEW folder, two pictures shot in one second), a card whose names come from the metadata of
// JPEGs, RAWs and movies, and the odd places: a picture at the top outside DCIM, a lower-case
// extension, a deep folder, a name with blanks.
TEST_F(CliCamera, CameraImportNamesEveryFileAsTheImportOfItsFolder) {
    const std::string root = m_box / "camera";
    const struct {
        const char* name;
        std::function<bool()> write;
        std::vector<std::string> extra;
    } cases[] = {
        {"sample card", [&] { return mkcard::WriteSampleCard(root); }, {}},
        {"metadata of pictures, RAWs and movies", [&] { return mkcard::WriteMixedCard(root, 9, 20000); },
         {"-mediainfo", "on"}},
        {"odd places",
         [&] {
             return WriteSmallPicture(root + "/TOP.JPG", {"2005:02:14 10:00:00", 1}) &&
                    WriteSmallPicture(root + "/DCIM/100TEST/img_0002.jpg", {"2005:02:14 10:00:01", 1}) &&
                    WriteSmallPicture(root + "/DCIM/100TEST/A/B/C/IMG_0003.JPG", {"2005:02:14 10:00:02", 6}) &&
                    WriteSmallPicture(root + "/DCIM/101 MY/IMG 0004.JPG", {"2005:02:14 10:00:03", 1});
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        fs::remove_all(m_box / "from_camera");
        fs::remove_all(m_box / "from_folder");
        ASSERT_TRUE(c.write());

        const ChildOutcome camera = Import({"-camera", Camera()}, "from_camera", c.extra);
        const ChildOutcome folder = Import({"-indir", root + "/"}, "from_folder", c.extra);

        EXPECT_EQ(camera.exitCode, 0) << camera.err;
        EXPECT_EQ(folder.exitCode, 0) << folder.err;
        const std::vector<std::string> names = FilesUnder(m_box / "from_folder");
        EXPECT_FALSE(names.empty());
        EXPECT_EQ(FilesUnder(m_box / "from_camera"), names);
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            EXPECT_EQ(fs::file_size(m_box / ("from_camera/" + name)), fs::file_size(m_box / ("from_folder/" + name)));
            EXPECT_EQ(fs::last_write_time(m_box / ("from_camera/" + name)),
                      fs::last_write_time(m_box / ("from_folder/" + name)));
        }
    }
}

// Deleting the sources deletes them in the camera once each copy was verified; a picture protected in
// the camera stays there. Afterwards the camera is let go, and the user is told it may be unplugged.
TEST_F(CliCamera, DeletedSourcesLeaveTheCameraExceptProtectedOnesAndTheCameraIsReleased) {
    m_box.InstallEnglish();
    const std::string card = m_box / "camera/DCIM/100TEST/";
    ASSERT_TRUE(WriteSmallPicture(card + "IMG_0001.JPG", {"2005:02:14 10:00:00", 1}));
    ASSERT_TRUE(WriteSmallPicture(card + "IMG_0002.JPG", {"2005:02:14 10:00:01", 1}));
    ASSERT_EQ(chmod((card + "IMG_0002.JPG").c_str(), 0444), 0);

    const ChildOutcome run = Import({"-camera", Camera()}, "out", {"-deleteorg", "on", "-verify", "on"});

    EXPECT_THAT(FilesUnder(m_box / "out"),
                ::testing::ElementsAre("050214_100000_IMG_0001.JPG", "050214_100001_IMG_0002.JPG"));
    EXPECT_FALSE(fs::exists(card + "IMG_0001.JPG"));
    EXPECT_TRUE(fs::exists(card + "IMG_0002.JPG"));
    EXPECT_THAT(run.err, HasSubstr("Directory Browse has been released and may now be unplugged"));
}

// A camera whose files vanish after they were listed (its folder gone, as a camera unplugged) fails
// each remaining file with its reason, in bounded time, and deletes none of the sources.
TEST_F(CliCamera, CameraThatGoesAwayMidRunFailsTheRestWithReasonsAndKeepsEverySource) {
    m_box.InstallEnglish();
    ASSERT_TRUE(mkcard::WriteSampleCard(m_box / "camera"));
    const std::vector<std::string> sources = FilesUnder(m_box / "camera");
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.Valid());

    const std::unique_ptr<RunningChild> child =
        m_box.Start({"-autodetect", "off", "-camera", Camera(), "-outdir", m_box / "out/", "-confirm", "on",
                     "-deleteorg", "on"},
                    terminal.FarPath());
    ASSERT_TRUE(terminal.WaitToShow("[y/N] ")) << terminal.Shown();
    fs::rename(m_box / "camera", m_box / "unplugged");
    ASSERT_TRUE(terminal.Type("y\n"));
    const ChildOutcome run = child->Finish();

    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(FilesUnder(m_box / "out").empty());
    EXPECT_EQ(FilesUnder(m_box / "unplugged"), sources);
    const std::vector<std::string> lines = LinesOf(run.err);
    const auto failed = std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.starts_with("failed  [" + Camera() + "]/DCIM/") &&
               line.find(": copy: while reading [" + Camera() + "]/DCIM/") != std::string::npos;
    });
    // The PREVIEW folder's files are not imported.
    const auto imported = std::count_if(sources.begin(), sources.end(), [](const std::string& source) {
        return source.find("PREVIEW/") == std::string::npos;
    });
    EXPECT_EQ(failed, imported) << run.err;
}

// A camera imported again is known again by the ledger, by its model and the folder it shows, and its
// files by the camera's own paths: the second run skips them all by their place, size and time
// alone (their bytes, changed in the meantime, would no longer match a record), and --imported lists
// them under the camera.
TEST_F(CliCamera, CameraImportedAgainIsSkippedByItsPlacesAndListedUnderItsName) {
    m_box.InstallEnglish();
    const std::string card = m_box / "camera/DCIM/100TEST/";
    const std::vector<std::string> names{"IMG_0001.JPG", "IMG_0002.JPG"};
    for (size_t i = 0; i < names.size(); ++i)
        ASSERT_TRUE(WriteSmallPicture(card + names[i], {"2005:02:14 10:00:0" + std::to_string(i), 1}));
    const std::vector<std::string> skip{"-skipimported", "on"};

    const ChildOutcome first = Import({"-camera", Camera()}, "out", skip);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(FilesUnder(m_box / "out").size(), names.size());
    for (const std::string& name : names) {
        // The last byte before the picture's end marker: the same size and time, other bytes.
        const std::string path = card + name;
        const fs::file_time_type written = fs::last_write_time(path);
        std::string bytes = ReadTextFile(path);
        bytes[bytes.size() - 3] = static_cast<char>(bytes[bytes.size() - 3] ^ 0x55);
        ASSERT_TRUE(WriteTextFile(path, bytes));
        fs::last_write_time(path, written);
    }
    const ChildOutcome second = Import({"-camera", Camera()}, "out", skip);

    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_THAT(second.err, HasSubstr("Skipped 2 files imported before")) << second.out;
    EXPECT_EQ(FilesUnder(m_box / "out").size(), names.size());
    const ChildOutcome listed = m_box.Run({"--imported"});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    const std::vector<std::string> lines = LinesOf(listed.out);
    ASSERT_EQ(lines.size(), 4u) << listed.out;
    EXPECT_EQ(lines[0], "Card Directory Browse " + m_box / "camera");
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_THAT(lines[2 + i], ::testing::StartsWith("    /DCIM/100TEST/" + names[i] + " -> "));
}

// A camera that is not there is no empty camera: the run says why nothing was imported.
TEST_F(CliCamera, CameraThatCannotBeOpenedIsAFailureWithItsReason) {
    m_box.InstallEnglish();
    const ChildOutcome run = Import({"-camera", "No Such Camera@usb:999,999"}, "out");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_THAT(run.out + run.err, HasSubstr("[No Such Camera@usb:999,999]/"));
    EXPECT_TRUE(FilesUnder(m_box / "out").empty());
}

}  // namespace
}  // namespace kalvo::test
