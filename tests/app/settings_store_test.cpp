/*
 * Takes settings, window settings and run counters through SettingsStore into a Kalvo.ini in a
 * temporary folder and back, looking at the file's bytes in between. Loading turns the file's text
 * into typed values and fills the gaps from the defaults; saving writes the values into the text
 * that is already there, so foreign lines and other sections stay. Several tests check when a save
 * must refuse: a read-only file, a file that cannot be read, and one longer than the read limit.
 * The last tests cover how the default folders are worked out and when stored values take their
 * place.
 */
#include "app/settings_store.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <vector>

#include "platform/system_info.h"
#include "platform/text_file.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using test::ReadTextFile;
using test::TempDir;
using test::WriteTextFile;

// The order in which SaveSettings adds keys to a fresh file. A key added to the store needs its
// entry here at the same position, because the test compares both the number of lines and the name
// on each line.
const std::vector<std::string> kKeysInSaveOrder = {"indir",
                                                   "outdir",
                                                   "thumbdir",
                                                   "naming",
                                                   "thumbnaming",
                                                   "thumbwidth",
                                                   "thumbheight",
                                                   "thumbpad",
                                                   "thumb_method",
                                                   "b_thumb",
                                                   "b_deleteok",
                                                   "b_orientation",
                                                   "b_eject",
                                                   "b_autoquit",
                                                   "b_auto_detect",
                                                   "b_manual_detect",
                                                   "b_add_serial",
                                                   "b_nocopy",
                                                   "b_overwrite",
                                                   "b_confirm",
                                                   "m_detect_time",
                                                   "m_gl_time",
                                                   "m_picbar_time",
                                                   "m_thumb_jpeg_q",
                                                   "m_jpeg_q",
                                                   "m_bilinear",
                                                   "m_serialChar",
                                                   "m_serialColumn",
                                                   "m_glPicture",
                                                   "m_extensions",
                                                   "m_ex_upper",
                                                   "m_SMARTREPLACE",
                                                   "m_CHECK_LUMRA_SUPPORT",
                                                   "m_EDIT_LUMRA_DIR",
                                                   "m_ALWAYSSN",
                                                   "m_CHECK_OTHERTHANDCIM",
                                                   "m_counter_byday",
                                                   "m_counter_odd",
                                                   "m_counter_exec",
                                                   "m_last_exec",
                                                   "b_auto_start",
                                                   "b_media_info",
                                                   "b_verify",
                                                   "m_backup_dir",
                                                   "b_skip_imported",
                                                   "m_time_shift",
                                                   "m_time_zone",
                                                   "b_companions"};

// Splits at LF and drops it, so the line end that closes the file gives no empty last item and
// lines.back() is the last key. Blank lines in the middle are kept as empty items.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Fixed folders, so that the expected values do not depend on the user who runs the tests. The
// patterns such as %Y%m are stored and compared as they are; nothing here expands them.
const DefaultFolders kDefaults{"/media/u/", "/home/u/Pictures/%Y%m/", "/home/u/Pictures/%Y%m/thumb_out/%Y%m/",
                               "/home/u/.local/share/lumra"};

// GoogleTest builds a new fixture for each test, so a test starts with its own folder and no
// Kalvo.ini in it.
class SettingsStoreTest : public ::testing::Test {
protected:
    // Must stay above m_store: members are initialised in the order of their declaration, and the
    // store's path is made from this folder.
    TempDir m_dir;
    SettingsStore m_store{m_dir / "Kalvo.ini"};
    WindowSettings m_window;  // the window's settings, for the tests that are not about them
};

TEST_F(SettingsStoreTest, MissingFileGivesEveryDefault) {
    ImportSettings settings;
    // These three are set to something other than their defaults first, so the test fails if
    // loading leaves a field alone when its key is missing.
    settings.naming = "changed";
    settings.indir = {"changed"};
    settings.collision_rule = CollisionRule::Overwrite;
    RunCounters counters;
    m_store.LoadSettings(settings, m_window, counters, kDefaults);
    // The folder defaults come from kDefaults, handed in by the caller; the values checked below
    // without it, such as the naming pattern and the extensions, are the store's own.
    ImportSettings expected;
    expected.indir = {kDefaults.indir};
    expected.outdir = kDefaults.outdir;
    expected.thumbdir = kDefaults.thumbdir;
    EXPECT_EQ(settings.indir, expected.indir);
    EXPECT_EQ(settings.outdir, expected.outdir);
    EXPECT_EQ(settings.thumbdir, expected.thumbdir);
    EXPECT_EQ(settings.naming, "%y%m%d_%H%M%S");
    EXPECT_EQ(settings.m_EDIT_LUMRA_DIR, kDefaults.viewer);
    EXPECT_EQ(settings.collision_rule, CollisionRule::NoCopy);
    EXPECT_EQ(settings.m_extensions, StringList({"JPG", "JPEG", "AVI", "MOV"}));
    EXPECT_TRUE(settings.b_eject);
    EXPECT_TRUE(settings.m_bilinear);
    EXPECT_EQ(m_window.m_detect_time, 1500);
    EXPECT_EQ(counters.m_last_exec, 0);
    EXPECT_EQ(m_store.ReadWindowSizeMode(), WindowSizeMode::Normal);
}

TEST_F(SettingsStoreTest, FreshFileHoldsTheKeysInSaveOrderAndReadsBack) {
    ImportSettings settings;
    settings.indir = {"/media/a/", "/media/b/"};
    settings.naming = "IMG_%o";
    settings.thumbwidth = 5000;  // out of range, stored as it is
    settings.b_thumb = true;
    settings.b_media_info = true;
    settings.b_verify = true;
    settings.m_backup_dir = "/media/backup/%Y/";
    settings.b_companions = true;
    WindowSettings window;
    window.b_auto_start = true;
    window.m_gl_time = 16;
    // The fields are, in order, the counter by day, the odd counter, the run counter and the last
    // start. Four different numbers make a swap of two fields visible when they are read back.
    RunCounters counters{3, 120, 7, 1700000000};
    ASSERT_TRUE(m_store.SaveSettings(settings, window, counters));

    std::vector<std::string> lines = Lines(ReadTextFile(m_dir / "Kalvo.ini"));
    // One line for the section header and one for each key. This is asserted, not just expected,
    // because the loop below indexes lines by the length of the key list.
    ASSERT_EQ(lines.size(), kKeysInSaveOrder.size() + 1);
    EXPECT_EQ(lines[0], "[ProgramData]");
    for (size_t i = 0; i < kKeysInSaveOrder.size(); ++i) {
        SCOPED_TRACE(kKeysInSaveOrder[i]);
        // Compares the part before the equals sign, since the values are checked by loading them
        // again below.
        EXPECT_EQ(lines[i + 1].substr(0, lines[i + 1].find('=')), kKeysInSaveOrder[i]);
    }
    EXPECT_EQ(lines.back(), "b_companions=1");

    // Loads into fresh objects, and into m_window instead of the window that was saved, so the
    // values checked below can only have come from the file.
    ImportSettings loaded;
    RunCounters loadedCounters;
    m_store.LoadSettings(loaded, m_window, loadedCounters, kDefaults);
    EXPECT_EQ(loaded.indir, settings.indir);
    EXPECT_EQ(loaded.naming, "IMG_%o");
    EXPECT_EQ(loaded.thumbwidth, 5000);
    EXPECT_TRUE(loaded.b_thumb);
    EXPECT_TRUE(m_window.b_auto_start);
    EXPECT_EQ(m_window.m_gl_time, 16);
    EXPECT_TRUE(loaded.b_media_info);
    EXPECT_TRUE(loaded.b_verify);
    EXPECT_EQ(loaded.m_backup_dir, "/media/backup/%Y/");
    EXPECT_TRUE(loaded.b_companions);
    EXPECT_EQ(loadedCounters.m_counter_byday, 3);
    EXPECT_EQ(loadedCounters.m_counter_odd, 120);
    EXPECT_EQ(loadedCounters.m_counter_exec, 7);
    EXPECT_EQ(loadedCounters.m_last_exec, 1700000000);
}

// Lines of "ProgramData" become typed settings and are written back. A list holds its items (a folder
// whose name holds a comma in quotes), and every text that was ever stored comes back byte for byte;
// a flag or radio group stored in another form than the one the store writes comes back in that form.
TEST_F(SettingsStoreTest, FileTextToSettingsAndBack) {
    using Check = std::function<void(const ImportSettings&)>;
    // Each case is loaded, checked, saved and loaded again. A quote that is never closed is plain
    // text, so "/a,/b/ with one leading quote still splits at its comma. The three collision flags
    // become one rule: b_add_serial is looked at first, then b_nocopy, and Overwrite is what
    // remains. So 1,1,0 gives AddSerial, 0,2,1 gives NoCopy and 0,0,0 gives Overwrite, and the
    // save writes back exactly one flag as 1.
    const struct Case {
        const char* lines;
        Check check;
        const char* written;  // the same lines after a save; nullptr when they are unchanged
    } cases[] = {
        {"indir=/media/a/,/media/b/\n",
         [](const ImportSettings& s) { EXPECT_EQ(s.indir, StringList({"/media/a/", "/media/b/"})); },
         nullptr},
        {"indir=/a/,,/b/,\n",
         [](const ImportSettings& s) { EXPECT_EQ(s.indir, StringList({"/a/", "", "/b/", ""})); }, nullptr},
        {"indir=\n", [](const ImportSettings& s) { EXPECT_TRUE(s.indir.Empty()); }, nullptr},
        {"indir=/a/,\"/Trip, Paris/\"\n",
         [](const ImportSettings& s) { EXPECT_EQ(s.indir, StringList({"/a/", "/Trip, Paris/"})); }, nullptr},
        // The profile takes one pair of quotes off a value, so a lone quoted item has two.
        {"indir=\"\"/Trip, Paris/\"\"\n",
         [](const ImportSettings& s) { EXPECT_EQ(s.indir, StringList{"/Trip, Paris/"}); }, nullptr},
        {"indir=\"/in/\"\n", [](const ImportSettings& s) { EXPECT_EQ(s.indir, StringList{"/in/"}); },
         "indir=/in/\n"},
        {"indir=\"/a,/b/\n", [](const ImportSettings& s) { EXPECT_EQ(s.indir, StringList({"\"/a", "/b/"})); },
         nullptr},
        {"m_extensions=jpg, mov ,*.x\n",
         [](const ImportSettings& s) { EXPECT_EQ(s.m_extensions, StringList({"jpg", " mov ", "*.x"})); },
         nullptr},
        {"b_add_serial=0\nb_nocopy=0\nb_overwrite=1\n",
         [](const ImportSettings& s) { EXPECT_EQ(s.collision_rule, CollisionRule::Overwrite); }, nullptr},
        {"b_add_serial=1\nb_nocopy=1\nb_overwrite=0\n",
         [](const ImportSettings& s) { EXPECT_EQ(s.collision_rule, CollisionRule::AddSerial); },
         "b_add_serial=1\nb_nocopy=0\nb_overwrite=0\n"},
        {"b_add_serial=0\nb_nocopy=2\nb_overwrite=1\n",
         [](const ImportSettings& s) { EXPECT_EQ(s.collision_rule, CollisionRule::NoCopy); },
         "b_add_serial=0\nb_nocopy=1\nb_overwrite=0\n"},
        {"b_add_serial=0\nb_nocopy=0\nb_overwrite=0\n",
         [](const ImportSettings& s) { EXPECT_EQ(s.collision_rule, CollisionRule::Overwrite); },
         "b_add_serial=0\nb_nocopy=0\nb_overwrite=1\n"},
        // A missing b_nocopy is 1, its default, and wins over b_overwrite.
        {"b_overwrite=1\n",
         [](const ImportSettings& s) { EXPECT_EQ(s.collision_rule, CollisionRule::NoCopy); },
         "b_overwrite=0\n"},
        {"b_thumb=2\nb_eject=0\nb_confirm=-1\nm_glPicture=0\n",
         [](const ImportSettings& s) {
             // Flags count as on for a number other than 0, so 2 and -1 both read as true and are
             // saved as 1. This differs from m_bilinear in the next case.
             EXPECT_TRUE(s.b_thumb);
             EXPECT_FALSE(s.b_eject);
             EXPECT_TRUE(s.b_confirm);
             EXPECT_FALSE(s.m_glPicture);
         },
         "b_thumb=1\nb_eject=0\nb_confirm=1\nm_glPicture=0\n"},
        // Only 1 switches smooth resampling on.
        {"m_bilinear=2\n", [](const ImportSettings& s) { EXPECT_FALSE(s.m_bilinear); }, "m_bilinear=0\n"},
        {"b_auto_detect=0\nb_manual_detect=0\n",
         [](const ImportSettings& s) {
             // The two detection flags are independent, unlike the collision flags: both may be
             // off, and the save must not switch one of them on.
             EXPECT_FALSE(s.b_auto_detect);
             EXPECT_FALSE(s.b_manual_detect);
         },
         nullptr},
        // The numbered settings get their types; a number without a name of its own comes back as it
        // was, as does a quality out of range.
        {"thumb_method=1\nm_ex_upper=0\n",
         [](const ImportSettings& s) {
             // Here 0 stands for Upper, 1 for Lower and 2 for Unchanged, so 0 is not the "leave
             // it" value. The numbers are what the file stores, and renumbering the enumerators
             // would change the meaning of files already written.
             EXPECT_EQ(s.thumb_method, ThumbMethod::FixedHeight);
             EXPECT_EQ(s.m_ex_upper, ExtensionCase::Upper);
         },
         nullptr},
        {"thumb_method=2\nm_ex_upper=1\n",
         [](const ImportSettings& s) {
             EXPECT_EQ(s.thumb_method, ThumbMethod::Box);
             EXPECT_EQ(s.m_ex_upper, ExtensionCase::Lower);
         },
         nullptr},
        {"thumb_method=0\nm_ex_upper=2\n",
         [](const ImportSettings& s) {
             EXPECT_EQ(s.thumb_method, ThumbMethod::FixedWidth);
             EXPECT_EQ(s.m_ex_upper, ExtensionCase::Unchanged);
         },
         nullptr},
        {"thumb_method=-1\nm_ex_upper=7\n",
         [](const ImportSettings& s) {
             // The numbers have no enumerator, so the check casts back to the integer. Code that
             // switches over these types has to expect such values, because loading does not
             // replace them with a default.
             EXPECT_EQ(static_cast<int32_t>(s.thumb_method), -1);
             EXPECT_EQ(static_cast<int32_t>(s.m_ex_upper), 7);
         },
         nullptr},
        {"m_thumb_jpeg_q=-5\nm_jpeg_q=300\n",
         [](const ImportSettings& s) {
             EXPECT_EQ(s.m_thumb_jpeg_q, JpegQuality(-5));
             // 300 reaches the encoder as 44, which is 300 - 256, while the settings and the file
             // go on holding 300. The limiting therefore belongs in ForEncoder and not in the
             // load, or the saved line would change.
             EXPECT_EQ(s.m_jpeg_q.ForEncoder(), 44);
         },
         nullptr},
    };
    const std::string path = m_dir / "Kalvo.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // The whole file is written anew for each case, so keys that the previous case's save
        // added cannot leak into this one.
        ASSERT_TRUE(WriteTextFile(path, std::string("[ProgramData]\n") + c.lines));
        ImportSettings settings;
        RunCounters counters;
        m_store.LoadSettings(settings, m_window, counters, kDefaults);
        c.check(settings);
        ASSERT_TRUE(m_store.SaveSettings(settings, m_window, counters));
        // The keys that were there keep their lines, in place; the others follow them.
        const std::string expected = std::string("[ProgramData]\n") + (c.written ? c.written : c.lines);
        const std::string saved = ReadTextFile(path);
        // Only the beginning is compared, because a save adds the keys that were missing after the
        // lines that were there. For "b_overwrite=1" the file then starts with the header and
        // "b_overwrite=0", and b_add_serial and b_nocopy come further down.
        EXPECT_EQ(saved.substr(0, expected.size()), expected);
        // What was saved reads as what was loaded.
        ImportSettings again;
        // Loading the saved file once more catches a written form that looks right but reads as
        // something else, such as a folder with a comma that lost its quotes and became two
        // folders.
        m_store.LoadSettings(again, m_window, counters, kDefaults);
        EXPECT_EQ(again.indir, settings.indir);
        EXPECT_EQ(again.m_extensions, settings.m_extensions);
        EXPECT_EQ(again.collision_rule, settings.collision_rule);
    }
}

// A folder list written from the settings reads back item for item, whatever its folders are called.
TEST_F(SettingsStoreTest, FolderListsReadBackAsWritten) {
    // Items that carry quotes of their own must not lose them to the reader. Joined by a comma,
    // '/a/ and /b/' make a value that starts and ends with a single quote although neither item is
    // quoted as a whole. The last two lists must stay apart: an empty list is stored as a bare
    // "indir=", so a list of one empty item needs another form.
    const StringList lists[] = {
        {"/Trip, Paris/"},
        {"/a/", "/Trip, Paris/", ""},
        {"\"/quoted/\""},
        {"'/single/'"},
        {"'/a/", "/b/'"},
        {""},
        {},
    };
    for (const StringList& list : lists) {
        // Joined with a bar and not a comma, so that a comma inside a folder name can be told from
        // the border between two items in a failure message.
        SCOPED_TRACE(JoinList(list, "|"));
        ImportSettings settings;
        settings.indir = list;
        // The same items go through the extension list, so both lists are held to the same rules
        // for quoting and splitting.
        settings.m_extensions = list;
        ASSERT_TRUE(m_store.SaveSettings(settings, m_window, RunCounters{}));
        ImportSettings loaded;
        RunCounters counters;
        m_store.LoadSettings(loaded, m_window, counters, kDefaults);
        EXPECT_EQ(loaded.indir, list);
        EXPECT_EQ(loaded.m_extensions, list);
    }
}

TEST_F(SettingsStoreTest, SavingKeepsForeignLinesAndReplacesValuesInPlace) {
    ASSERT_TRUE(WriteTextFile(m_dir / "Kalvo.ini",
                              "; written by hand\n"
                              "[PROGRAMDATA]\n"
                              "NAMING=old\n"
                              "my_own_key=stays\n"
                              "[ProgramData2]\n"
                              "bMiniSize=1\n"));
    ImportSettings settings;
    settings.naming = "new";
    ASSERT_TRUE(m_store.SaveSettings(settings, m_window, RunCounters{}));
    std::vector<std::string> lines = Lines(ReadTextFile(m_dir / "Kalvo.ini"));
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "; written by hand");
    // The header was found although its case differs from the store's own spelling, and it is kept
    // as written. A second [ProgramData] section would not be read.
    EXPECT_EQ(lines[1], "[PROGRAMDATA]");
    EXPECT_EQ(lines[2], "NAMING=new");
    EXPECT_EQ(lines[3], "my_own_key=stays");
    EXPECT_EQ(lines[4], "indir=");  // the other keys follow the last line of the section
    // The added keys went in before the next header. Put at the end of the file they would belong
    // to ProgramData2 and would not be found on the next load.
    EXPECT_EQ(lines[lines.size() - 2], "[ProgramData2]");
    EXPECT_EQ(lines.back(), "bMiniSize=1");
    EXPECT_EQ(m_store.ReadWindowSizeMode(), WindowSizeMode::Compact);
}

// The general shift and the shift of a single camera are separate settings: m_time_shift lives in
// ProgramData, while [TimeShift] has one key per camera, named as the camera is, blanks included.
TEST_F(SettingsStoreTest, CamerasOwnClockShiftsLiveInTheirOwnSection) {
    ASSERT_TRUE(WriteTextFile(m_dir / "Kalvo.ini",
                              "[ProgramData]\n"
                              "m_time_shift=+00:05:00\n"
                              "[TimeShift]\n"
                              "; the old camera\n"
                              "Canon EOS 5D=-0:01:00:00\n"));
    ASSERT_TRUE(m_store.WriteCameraTimeShift("NIKON D850", "+00:00:30"));
    // This camera already has a line, so its value is replaced in place, below the comment. The
    // other camera is new and goes to the end of the section, although it was written first.
    ASSERT_TRUE(m_store.WriteCameraTimeShift("Canon EOS 5D", "+01:00:00"));
    ImportSettings settings;
    RunCounters counters;
    // The call without default folders works them out from the user's environment, so this test
    // compares no folder.
    m_store.LoadSettings(settings, m_window, counters);
    EXPECT_EQ(settings.m_time_shift, "+00:05:00");
    const std::map<std::string, std::string> expected{{"Canon EOS 5D", "+01:00:00"}, {"NIKON D850", "+00:00:30"}};
    EXPECT_EQ(settings.m_camera_time_shifts, expected);
    // Saving the other settings leaves the section as it is.
    ASSERT_TRUE(m_store.SaveSettings(settings, m_window, counters));
    const std::string text = ReadTextFile(m_dir / "Kalvo.ini");
    EXPECT_NE(text.find("[TimeShift]\n; the old camera\nCanon EOS 5D=+01:00:00\nNIKON D850=+00:00:30\n"),
              std::string::npos)
        << text;
}

// Saving the counters writes their four keys and nothing else. The other settings stay missing
// from the file, so a later load still gives their defaults and not values frozen by a start of
// the program.
TEST_F(SettingsStoreTest, CountersAloneOnAFreshFile) {
    ASSERT_TRUE(m_store.SaveRunCounters(RunCounters{1, 0, 1, 1234567890}));
    EXPECT_EQ(
        ReadTextFile(m_dir / "Kalvo.ini"),
        "[ProgramData]\nm_counter_byday=1\nm_counter_odd=0\nm_counter_exec=1\nm_last_exec=1234567890\n");
}

TEST_F(SettingsStoreTest, LastStartKeepsItsLow32BitsAsUnsigned) {
    // 2040-01-01: beyond the signed 32-bit range, so its low bits are written as a negative number.
    const int64_t after2038 = 2208988800;
    ASSERT_TRUE(m_store.SaveRunCounters(RunCounters{1, 0, 1, after2038}));
    // 2208988800 - 4294967296 = -2085978496, the same 32 bits read as a signed number.
    EXPECT_NE(ReadTextFile(m_dir / "Kalvo.ini").find("m_last_exec=-2085978496\n"), std::string::npos);
    ImportSettings settings;
    RunCounters counters;
    m_store.LoadSettings(settings, m_window, counters, kDefaults);
    // Loading takes the stored number as unsigned 32 bits again: -2085978496 + 4294967296 =
    // 2208988800. Without that step the last start would lie before 1970.
    EXPECT_EQ(counters.m_last_exec, after2038);

    // Bits above the lowest 32 are not stored, so 2^32 + 5 comes back as 5. Times up to 4294967295
    // make the trip unchanged.
    const int64_t beyond32Bits = (int64_t{1} << 32) + 5;
    ASSERT_TRUE(m_store.SaveRunCounters(RunCounters{1, 0, 1, beyond32Bits}));
    m_store.LoadSettings(settings, m_window, counters, kDefaults);
    EXPECT_EQ(counters.m_last_exec, 5);
}

// The mode has a section of its own and can be written before any other setting exists. The second
// write has to replace the line, not add another, since the first of two equal keys is the one
// that is read.
TEST_F(SettingsStoreTest, WindowSizeModeWritesOnlyItsKey) {
    ASSERT_TRUE(m_store.WriteWindowSizeMode(WindowSizeMode::Compact));
    EXPECT_EQ(ReadTextFile(m_dir / "Kalvo.ini"), "[ProgramData2]\nbMiniSize=1\n");
    EXPECT_EQ(m_store.ReadWindowSizeMode(), WindowSizeMode::Compact);
    ASSERT_TRUE(m_store.WriteWindowSizeMode(WindowSizeMode::Normal));
    EXPECT_EQ(ReadTextFile(m_dir / "Kalvo.ini"), "[ProgramData2]\nbMiniSize=0\n");
}

// Replacing a file by a rename needs write permission on the folder only, so a store that saves in
// that way has to look at the mode of the file itself to respect it.
TEST_F(SettingsStoreTest, ReadOnlyFileIsLeftAlone) {
    const std::string path = m_dir / "Kalvo.ini";
    ASSERT_TRUE(WriteTextFile(path, "[ProgramData]\nnaming=kept\n"));
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_FALSE(m_store.SaveSettings(ImportSettings{}, m_window, RunCounters{}));
    EXPECT_FALSE(m_store.SaveRunCounters(RunCounters{}));
    EXPECT_EQ(ReadTextFile(path), "[ProgramData]\nnaming=kept\n");
}

TEST_F(SettingsStoreTest, UnreadableProfileIsNotRewrittenFromNothing) {
    // A folder in the profile's place cannot be read; saving must not replace it with a bare file.
    SettingsStore store(m_dir.Path());
    // A file that is missing may be started from nothing, as the test of the counters on a fresh
    // file shows, but one that is there and cannot be read may not. The store has to tell these
    // two apart before it writes.
    EXPECT_FALSE(store.SaveRunCounters(RunCounters{}));
    EXPECT_FALSE(store.WriteWindowSizeMode(WindowSizeMode::Compact));
}

TEST_F(SettingsStoreTest, OversizedFileIsReadUpToTheLimitAndNeverRewritten) {
    // A save rewrites the file from what was read, so it would drop every line past the limit.
    const std::string path = m_dir / "Kalvo.ini";
    // The comment line alone is as long as the read limit, so it pushes outdir past it, while
    // naming stands well inside.
    const std::string text =
        "[ProgramData]\nnaming=early\n;" + std::string(kTextFileLimit, '-') + "\noutdir=/late/\n";
    ASSERT_TRUE(WriteTextFile(path, text));
    ImportSettings settings;
    RunCounters counters;
    m_store.LoadSettings(settings, m_window, counters, kDefaults);
    EXPECT_EQ(settings.naming, "early");
    // The outdir line was not reached, so the key counts as missing and the default is used.
    EXPECT_EQ(settings.outdir, kDefaults.outdir);
    EXPECT_FALSE(m_store.SaveSettings(settings, m_window, counters));
    EXPECT_FALSE(m_store.SaveRunCounters(counters));
    // A plain comparison inside EXPECT_TRUE keeps a failure from printing both of these very long
    // texts, as EXPECT_EQ would.
    EXPECT_TRUE(ReadTextFile(path) == text);
}

TEST_F(SettingsStoreTest, WritesLeaveNoTemporaryFiles) {
    // The store does not create a missing folder; the save fails instead. Had the folder been
    // made, it would show up as a second entry in the count below.
    SettingsStore store(m_dir / "missing-folder/Kalvo.ini");
    EXPECT_FALSE(store.SaveSettings(ImportSettings{}, m_window, RunCounters{}));
    // Saved twice on purpose: the first save creates the file and the second replaces one that
    // exists.
    ASSERT_TRUE(m_store.SaveSettings(ImportSettings{}, m_window, RunCounters{}));
    ASSERT_TRUE(m_store.SaveSettings(ImportSettings{}, m_window, RunCounters{}));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path())) {
        SCOPED_TRACE(entry.path().string());
        ++files;
    }
    // The one entry is Kalvo.ini itself, so neither the failed save nor the two good ones left
    // anything beside it.
    EXPECT_EQ(files, 1);
}

TEST(DefaultFoldersTest, ComputedFromTheUsersFolders) {
    // The folders are given as current folder, pictures folder, user name and data folder. Without
    // a pictures folder, "Pictures" below the current folder is used: "/opt/kalvo" gives
    // "/opt/kalvo/Pictures/%Y%m/", and "/" gives no double slash. With both empty the path starts
    // from "/pic". An empty user name leaves "/media/", and an empty data folder gives an empty
    // viewer folder, not "/lumra".
    struct Case {
        UserFolders folders;
        const char* indir;
        const char* outdir;
        const char* viewer;
    } cases[] = {
        {{"/opt/kalvo", "/home/u/Pictures", "u", "/home/u/.local/share"},
         "/media/u/", "/home/u/Pictures/%Y%m/", "/home/u/.local/share/lumra"},
        {{"/", "/home/u/Bilder", "u", "/data/u"}, "/media/u/", "/home/u/Bilder/%Y%m/", "/data/u/lumra"},
        {{"", "/home/u/Pictures", "", "/home/u/.local/share"},
         "/media/", "/home/u/Pictures/%Y%m/", "/home/u/.local/share/lumra"},
        {{"/opt/kalvo", "", "root", ""}, "/media/root/", "/opt/kalvo/Pictures/%Y%m/", ""},
        {{"/", "", "u", ""}, "/media/u/", "/Pictures/%Y%m/", ""},
        {{"", "", "u", ""}, "/media/u/", "/pic/Pictures/%Y%m/", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folders.currentFolder + " | " + c.folders.picturesFolder + " | " + c.folders.userName);
        DefaultFolders defaults = ComputeDefaultFolders(c.folders);
        EXPECT_EQ(defaults.indir, c.indir);
        EXPECT_EQ(defaults.outdir, c.outdir);
        // The thumbnail folder is built on the output folder, pattern included, so %Y%m appears in
        // it twice.
        EXPECT_EQ(defaults.thumbdir, std::string(c.outdir) + "thumb_out/%Y%m/");
        EXPECT_EQ(defaults.viewer, c.viewer);
    }
}

// Without a settings file the input folder is where the desktop mounts this user's cards and the
// viewer's folder lies in the user's data folder, wherever the program was started from.
TEST(DefaultFoldersTest, LoadWithoutFileUsesTheUsersFolders) {
    TempDir dir;
    // The variable belongs to the whole process, so its old value is kept and put back for the
    // tests that run later. An empty value is treated here like one that is not set.
    const std::string savedData = EnvironmentValue("XDG_DATA_HOME");
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    SettingsStore store(dir / "Kalvo.ini");
    ImportSettings settings;
    WindowSettings window;
    RunCounters counters;
    store.LoadSettings(settings, window, counters);
    // Restored before the first ASSERT, which would leave the function and skip this step.
    if (savedData.empty()) unsetenv("XDG_DATA_HOME");
    else setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(settings.indir, StringList{"/media/" + std::string(user->pw_name) + "/"});
    EXPECT_EQ(settings.m_EDIT_LUMRA_DIR, dir / "data/lumra");
    // The output folder depends on the pictures folder of whoever runs the test, so just its
    // relation to the thumbnail folder is checked.
    EXPECT_EQ(settings.thumbdir, settings.outdir + "thumb_out/%Y%m/");
}

// Values stored before the defaults changed are the user's values and stay.
TEST(DefaultFoldersTest, StoredFoldersKeepTheirValues) {
    TempDir dir;
    // In C++ source each double backslash is a single one in the file. The profile has no escapes
    // of its own, so the backslashes and the blank in the path come back as they stand.
    WriteTextFile(dir / "Kalvo.ini",
                  "[ProgramData]\nindir=/opt/kalvo/in/\nm_EDIT_LUMRA_DIR=C:\\Program Files\\Lumra\n");
    SettingsStore store(dir / "Kalvo.ini");
    ImportSettings settings;
    WindowSettings window;
    RunCounters counters;
    // The defaults handed in differ from both stored values, so a default that replaced a stored
    // folder would show.
    store.LoadSettings(settings, window, counters, kDefaults);
    EXPECT_EQ(settings.indir, StringList{"/opt/kalvo/in/"});
    EXPECT_EQ(settings.m_EDIT_LUMRA_DIR, "C:\\Program Files\\Lumra");
}

// A user whose name holds a comma has that one folder as the input folder.
TEST(DefaultFoldersTest, DefaultInputFolderIsOneFolderWhateverItsName) {
    TempDir dir;
    SettingsStore store(dir / "Kalvo.ini");
    ImportSettings settings;
    WindowSettings window;
    RunCounters counters;
    // The default is one path, not the text of a list. If it were split like a stored "indir"
    // value, "/media/Trip, Paris/" would become the two items "/media/Trip" and " Paris/".
    store.LoadSettings(settings, window, counters, ComputeDefaultFolders({"/opt", "/home/u/Pictures", "Trip, Paris", ""}));
    EXPECT_EQ(settings.indir, StringList{"/media/Trip, Paris/"});
}

}  // namespace
}  // namespace kalvo
