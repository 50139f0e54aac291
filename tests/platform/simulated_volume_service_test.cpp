/*
 * Exercises a volume service that plays drives out of an ordinary folder, where a subfolder named
 * by one capital letter is a drive and `<letter>.drive` beside it holds its settings. The tests
 * lay this out in a TempDir, then either read the settings alone through ReadSimulatedDrive or
 * question a SimulatedVolumeService about it. Dismounting moves the drive's folder aside on disk,
 * so the same service then reports the drive gone. The last test selects the service through an
 * environment variable, which it puts back afterwards.
 */
#include "platform/simulated_volume_service.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/linux_volume_service.h"
#include "platform/simulated_drive.h"
#include "platform/volume_service_factory.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteTextFile;

TEST(SimulatedDrive, ReadsTheDriveFile) {
    struct Case {
        const char* file;  // nullptr: no drive file
        DriveType type;
        bool medium;
        std::optional<uint64_t> capacity;
        SimulatedEject eject;
    };
    // Spaces around keys and values, carriage returns and a missing final newline are all
    // tolerated. A capacity must be a whole number that fits 64 bits: `12MB` is not read as 12,
    // and the twenty nines exceed the limit of about 1.8e19, so both leave it unset.
    const Case cases[] = {
        {nullptr, DriveType::Removable, true, std::nullopt, SimulatedEject::Ok},
        {"type=fixed\nmedium=absent\ncapacity=950000000\neject=busy\n", DriveType::Fixed, false, 950000000,
         SimulatedEject::Busy},
        {"  type = cdrom \r\n eject = refuse\r\n", DriveType::CdRom, true, std::nullopt, SimulatedEject::Refuse},
        {"eject=fail\nmedium=present", DriveType::Removable, true, std::nullopt, SimulatedEject::Fail},
        // Unknown values and malformed lines keep the defaults.
        {"type=floppy\nmedium=maybe\ncapacity=12MB\neject=later\njunk\n", DriveType::Removable, true, std::nullopt,
         SimulatedEject::Ok},
        {"capacity=99999999999999999999\n", DriveType::Removable, true, std::nullopt, SimulatedEject::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "(none)");
        TempDir dir;
        if (c.file != nullptr) {
            ASSERT_TRUE(WriteTextFile(dir / "E.drive", c.file));
        }
        SimulatedDrive drive = ReadSimulatedDrive(dir.Path(), 'E');
        EXPECT_EQ(drive.type, c.type);
        EXPECT_EQ(drive.medium, c.medium);
        EXPECT_EQ(drive.capacity, c.capacity);
        EXPECT_EQ(drive.eject, c.eject);
    }
}

// Builds drives under a temporary folder. The service is made by each test itself, on the same
// folder.
class SimulatedVolumes : public ::testing::Test {
protected:
    // Empty settings write no file at all, so such a drive runs on the defaults: removable, with a
    // medium. A second call after an eject makes a new, empty drive folder.
    void Drive(char letter, const std::string& settings = "") {
        fs::create_directories(m_dir / std::string(1, letter));
        if (!settings.empty()) {
            ASSERT_TRUE(WriteTextFile(m_dir / (std::string(1, letter) + ".drive"), settings));
        }
    }
    // Ends with a slash, as the service's own RootPath does, so the two compare equal as text.
    std::string Root(char letter) const { return m_dir / (std::string(1, letter) + "/"); }

    TempDir m_dir;
};

TEST_F(SimulatedVolumes, OnlySingleCapitalLetterFoldersAreDrives) {
    Drive('D');
    fs::create_directories(m_dir / "D/DCIM");
    Drive('E', "medium=absent\n");
    fs::create_directories(m_dir / "E/DCIM");
    Drive('F', "type=fixed\n");
    Drive('G');
    ASSERT_TRUE(WriteTextFile(m_dir / "G/DCIM", "not a folder"));
    fs::create_directories(m_dir / "e");
    fs::create_directories(m_dir / "AB");
    ASSERT_TRUE(WriteTextFile(m_dir / "H", "a file, not a drive"));
    ASSERT_TRUE(WriteTextFile(m_dir / "I.drive", "type=removable\n"));  // settings without a folder

    SimulatedVolumeService volumes(m_dir.Path());
    // Bit 0 stands for A, so D, E, F and G are bits 3 to 6. E counts although its medium is
    // absent: the mask tells which drives exist, not which are loaded.
    EXPECT_EQ(volumes.DriveMask(), (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6));
    EXPECT_EQ(volumes.TypeOf('D'), DriveType::Removable);
    EXPECT_EQ(volumes.TypeOf('F'), DriveType::Fixed);
    EXPECT_EQ(volumes.TypeOf('H'), DriveType::NoDrive);
    EXPECT_EQ(volumes.TypeOf('I'), DriveType::NoDrive);
    EXPECT_TRUE(volumes.HasDcimFolder('D'));
    EXPECT_FALSE(volumes.HasMedium('E'));
    EXPECT_FALSE(volumes.HasDcimFolder('E'));  // its DCIM folder cannot be read without a medium
    EXPECT_TRUE(volumes.HasMedium('G'));
    EXPECT_FALSE(volumes.HasDcimFolder('G'));
    EXPECT_EQ(volumes.RootPath('D'), Root('D'));
    EXPECT_EQ(volumes.RootPath('H'), "");
}

TEST_F(SimulatedVolumes, DriveLettersNameTheDriveFolderHoldingAPath) {
    Drive('E');
    Drive('G');
    SimulatedVolumeService volumes(m_dir.Path());
    struct Case {
        std::string path;
        char letter;
    };
    // The test makes just the folders E and G, so a letter is found even though the DCIM part does
    // not exist. The `..` steps are resolved before the letter is taken: the third path starts in
    // G but ends in E.
    const Case cases[] = {
        {Root('E') + "DCIM/", 'E'},
        {Root('G'), 'G'},
        {m_dir / "G/DCIM/../../E/DCIM/", 'E'},
        {m_dir / "F/DCIM/", '\0'},  // no such drive
        {m_dir.Path(), '\0'},
        {"/elsewhere/E/DCIM/", '\0'},
        {"", '\0'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(volumes.DriveLetters().LetterOf(c.path), c.letter);
    }
}

TEST_F(SimulatedVolumes, CapacityFromTheDriveFileOrTheFolder) {
    // E has a stated capacity, F has none and falls back to the real folder's space, and G states
    // one that must not be reported because its medium is absent.
    Drive('E', "capacity=949499999\n");
    Drive('F');
    Drive('G', "medium=absent\ncapacity=128000000\n");
    SimulatedVolumeService volumes(m_dir.Path());
    ASSERT_TRUE(volumes.SpaceOf('E').has_value());
    EXPECT_EQ(volumes.SpaceOf('E')->totalBytes, 949499999u);
    ASSERT_TRUE(volumes.SpaceOf('F').has_value());
    // The real size depends on the machine, so the test asks only that it is not zero.
    EXPECT_GT(volumes.SpaceOf('F')->totalBytes, 0u);
    EXPECT_FALSE(volumes.SpaceOf('G').has_value());
    EXPECT_FALSE(volumes.SpaceOf('H').has_value());
}

TEST_F(SimulatedVolumes, EjectStepsFollowTheDriveFile) {
    struct Case {
        const char* settings;
        bool locks, dismounts, ejects;
    };
    // Each setting stops the sequence at another step: `busy` at the lock, `fail` at the dismount,
    // `refuse` at the removal after a successful dismount.
    const Case cases[] = {
        {"eject=ok\n", true, true, true},
        {"eject=busy\n", false, false, false},
        {"eject=fail\n", true, false, false},
        {"eject=refuse\n", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        TempDir dir;
        fs::create_directories(dir / "E/DCIM");
        ASSERT_TRUE(WriteTextFile(dir / "E.drive", c.settings));
        SimulatedVolumeService volumes(dir.Path());
        std::unique_ptr<VolumeHandle> volume = volumes.OpenVolume('E');
        ASSERT_NE(volume, nullptr);
        EXPECT_EQ(volume->Lock(), c.locks);
        // Later steps are tried only when the earlier one was expected to succeed, the order in
        // which a volume is really ejected.
        if (c.locks) {
            EXPECT_EQ(volume->Dismount(), c.dismounts);
        }
        if (c.dismounts) {
            EXPECT_EQ(volume->AllowRemoval(), c.ejects);
            EXPECT_EQ(volume->Eject(), c.ejects);
        }
        // Closing succeeds however far the sequence got.
        EXPECT_TRUE(volume->Close());
        // A dismounted card is gone from the drives, its files kept aside.
        EXPECT_EQ(volumes.DriveMask() != 0, !c.dismounts);
        // Both checks depend on the dismount and not on the eject. With `refuse` the eject fails,
        // yet the folder has already become `E.ejected` and the drive mask is 0.
        EXPECT_EQ(fs::is_directory(dir / "E.ejected/DCIM"), c.dismounts);
    }
}

TEST_F(SimulatedVolumes, EachEjectKeepsTheEarlierCardAside) {
    Drive('E');
    ASSERT_TRUE(WriteTextFile(m_dir / "E/first.txt", "1"));
    SimulatedVolumeService volumes(m_dir.Path());
    // The handle is a temporary that ends with this statement, so nothing holds the first card
    // when the second takes its letter.
    ASSERT_TRUE(volumes.OpenVolume('E')->Dismount());
    Drive('E');
    ASSERT_TRUE(WriteTextFile(m_dir / "E/second.txt", "2"));
    ASSERT_TRUE(volumes.OpenVolume('E')->Dismount());
    EXPECT_TRUE(fs::exists(m_dir / "E.ejected/first.txt"));
    // The second card gets a numbered name because `E.ejected` is taken; reusing that name would
    // mix or lose the first card's files.
    EXPECT_TRUE(fs::exists(m_dir / "E.ejected-2/second.txt"));
    EXPECT_EQ(volumes.DriveMask(), 0u);
    EXPECT_EQ(volumes.OpenVolume('E'), nullptr);
}

TEST(VolumeServiceFactory, SimulatedWheneverKalvoVolumesIsSet) {
    const char* saved = std::getenv("KALVO_VOLUMES");
    // Copied before the first setenv, which may invalidate the text getenv pointed to. Later
    // `saved` serves only to tell whether the variable was set at all.
    std::string restore = saved ? saved : "";
    TempDir dir;
    fs::create_directories(dir / "E");

    setenv("KALVO_VOLUMES", dir.Path().c_str(), 1);
    std::unique_ptr<VolumeService> simulated = MakeVolumeService();
    EXPECT_NE(dynamic_cast<SimulatedVolumeService*>(simulated.get()), nullptr);
    EXPECT_EQ(simulated->RootPath('E'), dir / "E/");

    unsetenv("KALVO_VOLUMES");
    EXPECT_NE(dynamic_cast<LinuxVolumeService*>(MakeVolumeService().get()), nullptr);
    // An empty value counts as not set and gives the real service. The choice is made anew at each
    // MakeVolumeService call, so the variable must be in place before it.
    setenv("KALVO_VOLUMES", "", 1);
    EXPECT_NE(dynamic_cast<LinuxVolumeService*>(MakeVolumeService().get()), nullptr);

    // Restores the difference between unset and empty too, so that later tests in this process see
    // the caller's environment.
    if (saved) setenv("KALVO_VOLUMES", restore.c_str(), 1);
    else unsetenv("KALVO_VOLUMES");
}

}  // namespace
}  // namespace kalvo
