/*
 * Checks how a list of command line words becomes import settings and a result, and how bad words,
 * clock settings and the KALVO_WORKERS variable are refused. Most tests are tables: each row is
 * applied to settings of its own and the fields or the error are compared. A few calls share one
 * settings object on purpose, to show what an earlier call left behind. Together they fix the
 * contract that words are applied from left to right up to the first bad one, and that a refused
 * line does not ask for an automatic start.
 */
#include "app/command_line.h"

#include "app/builtin_strings.h"
#include "app/string_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kalvo {
namespace {

using Words = std::vector<std::string>;

// The words as a trace shows them.
std::string Shown(const Words& words) {
    // The brackets make empty words and blanks visible in a failure's trace: the words -outdir and
    // an empty one come out as [-outdir][].
    std::string text;
    for (const std::string& word : words) text += "[" + word + "]";
    return text;
}

// Every option form with the fields it sets, starting from the default settings.
TEST(ApplyCommandLineTest, EveryOptionForm) {
    using Check = std::function<void(const ImportSettings&)>;
    // A row checks just the fields its lambda names. Option names and on/off values are matched in
    // any case, while folders and name patterns keep theirs. An option that needs a value takes
    // the next word whatever it looks like, so "-indir" followed by "-outdir" gives a folder named
    // "-outdir". A number is read from the front of its word: "320px" gives 320 and "abc" gives 0.
    struct Case {
        Words words;
        Check check;
    } cases[] = {
        {{"-confirm", "on"}, [](const ImportSettings& s) { EXPECT_EQ(s.b_confirm, 1); }},
        {{"-CONFIRM", "ON"}, [](const ImportSettings& s) { EXPECT_EQ(s.b_confirm, 1); }},
        {{"-autoquit", "On"}, [](const ImportSettings& s) { EXPECT_EQ(s.b_autoquit, 1); }},
        {{"-autodetect", "off"},
         [](const ImportSettings& s) {
             // One option drives two flags that must stay opposite, so both are checked.
             EXPECT_EQ(s.b_auto_detect, 0);
             EXPECT_EQ(s.b_manual_detect, 1);
         }},
        {{"-autodetect", "off", "-autodetect", "on"},
         [](const ImportSettings& s) {
             // The later option wins, and it has to turn both flags back, not just the first.
             EXPECT_EQ(s.b_auto_detect, 1);
             EXPECT_EQ(s.b_manual_detect, 0);
         }},
        {{"-deleteorg", "on"}, [](const ImportSettings& s) { EXPECT_EQ(s.b_deleteok, 1); }},
        {{"-verify", "on"}, [](const ImportSettings& s) { EXPECT_TRUE(s.b_verify); }},
        {{"-verify", "on", "-verify", "off"}, [](const ImportSettings& s) { EXPECT_FALSE(s.b_verify); }},
        {{"-SkipImported", "ON"}, [](const ImportSettings& s) { EXPECT_TRUE(s.b_skip_imported); }},
        {{"-skipimported", "on", "-skipimported", "off"},
         [](const ImportSettings& s) { EXPECT_FALSE(s.b_skip_imported); }},
        {{"-Companions", "ON"}, [](const ImportSettings& s) { EXPECT_TRUE(s.b_companions); }},
        {{"-companions", "on", "-companions", "off"}, [](const ImportSettings& s) { EXPECT_FALSE(s.b_companions); }},
        {{"-makethumbnails", "on"}, [](const ImportSettings& s) { EXPECT_EQ(s.b_thumb, 1); }},
        {{"-rotatebyexif", "on"}, [](const ImportSettings& s) { EXPECT_EQ(s.b_orientation, 1); }},
        {{"-smartcopy", "on"}, [](const ImportSettings& s) { EXPECT_EQ(s.m_SMARTREPLACE, 1); }},
        {{"-addsn", "on"}, [](const ImportSettings& s) { EXPECT_EQ(s.m_ALWAYSSN, 1); }},
        {{"-MediaInfo", "ON"}, [](const ImportSettings& s) { EXPECT_TRUE(s.b_media_info); }},
        {{"-mediainfo", "on", "-mediainfo", "off"}, [](const ImportSettings& s) { EXPECT_FALSE(s.b_media_info); }},
        {{"-confirm", "on", "-confirm", "OFF"}, [](const ImportSettings& s) { EXPECT_EQ(s.b_confirm, 0); }},
        {{"-indir", "/Media/A/,/Media/B/"},
         [](const ImportSettings& s) { EXPECT_EQ(s.indir, StringList({"/Media/A/", "/Media/B/"})); }},
        {{"-indir", "-outdir"}, [](const ImportSettings& s) { EXPECT_EQ(s.indir, StringList{"-outdir"}); }},
        // A folder whose name holds a comma is quoted, as in Kalvo.ini.
        {{"-indir", "/a/, \"/Trip, Paris/\",\"say \"\"hi\"\"/\""},
         [](const ImportSettings& s) {
             // Three items: the blank after the first comma is dropped because a quoted item
             // follows, the comma inside the quotes does not split, and each doubled quote becomes
             // a single one.
             EXPECT_EQ(s.indir, StringList({"/a/", "/Trip, Paris/", "say \"hi\"/"}));
         }},
        {{"/a/,\"/media/Trip, Paris/\""},
         [](const ImportSettings& s) { EXPECT_EQ(s.indir, StringList({"/a/", "/media/Trip, Paris/"})); }},
        {{"-outdir", "/Archive/%Y/"}, [](const ImportSettings& s) { EXPECT_EQ(s.outdir, "/Archive/%Y/"); }},
        {{"-OUTFILE", "IMG_%O"}, [](const ImportSettings& s) { EXPECT_EQ(s.naming, "IMG_%O"); }},
        {{"-thumbnailoutdir", "/T/"}, [](const ImportSettings& s) { EXPECT_EQ(s.thumbdir, "/T/"); }},
        {{"-thumbnailoutfile", "Th_%o"}, [](const ImportSettings& s) { EXPECT_EQ(s.thumbnaming, "Th_%o"); }},
        {{"-accept", "JPG,Mov"},
         [](const ImportSettings& s) { EXPECT_EQ(s.m_extensions, StringList({"JPG", "Mov"})); }},
        {{"-thumbnailwidth", "320px"}, [](const ImportSettings& s) { EXPECT_EQ(s.thumbwidth, 320); }},
        {{"-thumbnailwidth", "abc"}, [](const ImportSettings& s) { EXPECT_EQ(s.thumbwidth, 0); }},
        {{"-ow_sndigits", "-4"}, [](const ImportSettings& s) { EXPECT_EQ(s.m_serialColumn, -4); }},
        {{"-ow_snchar", "-"}, [](const ImportSettings& s) { EXPECT_EQ(s.m_serialChar, "-"); }},
        {{"-ow_addsn"},
         [](const ImportSettings& s) { EXPECT_EQ(s.collision_rule, CollisionRule::AddSerial); }},
        {{"-ow_addsn", "-OW_NOCOPY"},
         [](const ImportSettings& s) { EXPECT_EQ(s.collision_rule, CollisionRule::NoCopy); }},
        // The bare folder form: an absolute path, kept as typed; the input flags stay.
        {{"/Media/Pics"},
         [](const ImportSettings& s) {
             // The folder is kept without a closing slash. The two detection flags still hold
             // their defaults, so naming a folder this way does not switch automatic detection
             // off.
             EXPECT_EQ(s.indir, StringList{"/Media/Pics"});
             EXPECT_EQ(s.b_auto_detect, 1);
             EXPECT_EQ(s.b_manual_detect, 0);
         }},
        {{"/media/a b/"}, [](const ImportSettings& s) { EXPECT_EQ(s.indir, StringList{"/media/a b/"}); }},
        // Values arrive as the system hands them over, blanks included.
        {{"-ow_snchar", " no."}, [](const ImportSettings& s) { EXPECT_EQ(s.m_serialChar, " no."); }},
        {{"-indir", "/media/u/Card 1/DCIM/"},
         [](const ImportSettings& s) { EXPECT_EQ(s.indir, StringList{"/media/u/Card 1/DCIM/"}); }},
        // Unquoted, a comma still separates two folders, as command lines have always meant.
        {{"-indir", "/media/u/Card, 1/DCIM/"},
         [](const ImportSettings& s) { EXPECT_EQ(s.indir, StringList({"/media/u/Card", " 1/DCIM/"})); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Shown(c.words));
        // Fresh for each row, so that no row passes on the strength of a field set by the one
        // before.
        ImportSettings settings;
        CommandLineResult result = ApplyCommandLine(c.words, settings);
        EXPECT_TRUE(result.accepted) << result.errorMessage;
        // No row holds -autoexec, so a start reported here would come from some other option.
        EXPECT_FALSE(result.autoexec);
        c.check(settings);
    }
}

TEST(ApplyCommandLineTest, UnattendedImport) {
    // The whole line of an unattended import at once: options with and without a value side by
    // side. The start request comes back in the result, not in the settings, and the folder with a
    // blank stays one item because it arrives as one word.
    ImportSettings settings;
    CommandLineResult result = ApplyCommandLine({"-autodetect", "off", "-indir", "/media/My Photos",
                                                 "-outdir", "/archive/%Y/", "-autoexec", "-autoquit", "on"},
                                                settings);
    EXPECT_TRUE(result.accepted);
    EXPECT_TRUE(result.autoexec);
    EXPECT_EQ(settings.b_auto_detect, 0);
    EXPECT_EQ(settings.b_manual_detect, 1);
    EXPECT_EQ(settings.indir, StringList{"/media/My Photos"});
    EXPECT_EQ(settings.outdir, "/archive/%Y/");
    EXPECT_EQ(settings.b_autoquit, 1);
}

// The desktop opens a medium with the program by its file URI: the path is a drop run's, while a
// bare path stays the input folder list it has always been.
TEST(ApplyCommandLineTest, FileUrisAreOpenedPathsAndTheDesktopWordsAreTaken) {
    ImportSettings settings;
    const CommandLineResult result =
        ApplyCommandLine({"file:///media/kai/EOS%20DIGITAL", "-notify", "ON", "/media/kai/Other",
                          "FILE://localhost/run/user/1000/gvfs/mtp:host=Pixel/", "--watch"},
                         settings);
    ASSERT_TRUE(result.accepted) << result.errorMessage;
    // The scheme is matched in any case, "%20" is decoded to a blank, the host "localhost" is
    // dropped and a closing slash stays. The two URIs keep their order although other words stand
    // between them.
    EXPECT_EQ(result.openPaths,
              (std::vector<std::string>{"/media/kai/EOS DIGITAL", "/run/user/1000/gvfs/mtp:host=Pixel/"}));
    // The bare path stood between the two URIs and still went to the input folders, so the kind of
    // each word decides and not its position.
    EXPECT_EQ(settings.indir, StringList{"/media/kai/Other"});
    EXPECT_EQ(result.notify, true);
    EXPECT_TRUE(result.watch);

    // The settings object is used again, but the result starts anew: neither the watch flag nor
    // the opened paths carry over from the call above.
    const CommandLineResult plain = ApplyCommandLine({"-notify", "off"}, settings);
    EXPECT_EQ(plain.notify, false);
    EXPECT_FALSE(plain.watch);
    EXPECT_TRUE(plain.openPaths.empty());
    // The notify value has three states: on, off and not given. A caller can therefore tell an
    // explicit "off" from silence.
    EXPECT_FALSE(ApplyCommandLine({}, settings).notify.has_value());
    // Not a file this machine has.
    EXPECT_EQ(ApplyCommandLine({"file://nas/photos/"}, settings).error, CommandLineError::UnknownOption);
}

TEST(ApplyCommandLineTest, NoWordsChangeNothing) {
    ImportSettings settings;
    // Filled beforehand, because an empty folder list could not show whether the call had cleared
    // it.
    settings.indir = {"/kept/"};
    CommandLineResult result = ApplyCommandLine({}, settings);
    EXPECT_TRUE(result.accepted);
    EXPECT_FALSE(result.autoexec);
    EXPECT_EQ(settings.indir, StringList{"/kept/"});
}

TEST(ApplyCommandLineTest, ErrorsStopAtTheFirstBadWord) {
    // Each row begins with -autoexec, so that the check below can show the refusal taking the
    // start request back. The messages give the words in lower case, the value included: "YES" is
    // reported as "yes". A value that is missing and one that is empty read the same, with an
    // empty line in its place. A drive path or a relative path does not count as a folder and is
    // reported as an unknown option.
    struct Case {
        Words words;
        const char* message;
    } cases[] = {
        {{"-autoexec", "-confirm", "YES", "-autoquit", "on"}, "Illegal Option Error:\n-confirm\nyes\n"},
        {{"-autoexec", "-autoquit"}, "Illegal Option Error:\n-autoquit\n\n"},
        {{"-autoexec", "-outdir"}, "Illegal Option Error:\n-outdir\n\n"},
        {{"-autoexec", "-outdir", ""}, "Illegal Option Error:\n-outdir\n\n"},
        {{"-autoexec", ""}, "Unknown option : "},
        {{"-autoexec", "-thumbnailwidth"}, "Illegal Option Error:\n-thumbnailwidth\n\n"},
        {{"-autoexec", "-FOO"}, "Unknown option : -foo"},
        {{"-autoexec", "E:\\Pics"}, "Unknown option : e:\\pics"},
        {{"-autoexec", "relative/Path"}, "Unknown option : relative/path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Shown(c.words));
        ImportSettings settings;
        CommandLineResult result = ApplyCommandLine(c.words, settings);
        EXPECT_FALSE(result.accepted);
        // The valid -autoexec came before the bad word and is still not reported, so a line that
        // is refused halfway cannot start a run.
        EXPECT_FALSE(result.autoexec);
        EXPECT_EQ(result.errorMessage, c.message);
        // A front end can build the message again from its parts.
        EXPECT_EQ(CommandLineErrorText(result.error, result.word, result.value), c.message);
    }
}

TEST(ApplyCommandLineTest, OptionsBeforeTheErrorStayApplied) {
    // Traced through: "-confirm on" is applied, "-smartcopy maybe" is refused and leaves its field
    // at 0, and "-autoquit on" is not reached. The settings are not rolled back, so a caller has
    // to look at the accepted flag before using them.
    ImportSettings settings;
    CommandLineResult result =
        ApplyCommandLine({"-confirm", "on", "-smartcopy", "maybe", "-autoquit", "on"}, settings);
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(settings.b_confirm, 1);
    EXPECT_EQ(settings.m_SMARTREPLACE, 0);
    EXPECT_EQ(settings.b_autoquit, 0);
}

// A clock setting that does not read is refused with its own message, whether the command line or
// Kalvo.ini gave it: a run must not name files by other times than the user asked for.
TEST(ApplyCommandLineTest, ClockSettingsAreCheckedWhereverTheyCameFrom) {
    // The first two rows bring the bad value in the words, the last two in settings that are
    // already filled, with no words at all. For a camera's own shift the reported value joins the
    // camera's name and the shift with "=", which tells the user which entry to correct.
    const struct {
        const char* what;
        Words words;
        ImportSettings settings;
        CommandLineError error;
        int textId;
        const char* value;
    } cases[] = {
        {"a shift of the command line", {"-timeshift", "+1:00"}, {}, CommandLineError::IllegalTimeShift,
         kBadTimeShiftText, "+1:00"},
        {"a zone of the command line", {"-timezone", "Europe/Atlantis"}, {}, CommandLineError::UnknownTimeZone,
         kUnknownTimeZoneText, "Europe/Atlantis"},
        {"a shift of the settings file", {}, [] { ImportSettings s; s.m_time_shift = "1h"; return s; }(),
         CommandLineError::IllegalTimeShift, kBadTimeShiftText, "1h"},
        {"a camera's shift of the settings file", {},
         [] { ImportSettings s; s.m_camera_time_shifts["Canon EOS R5"] = "soon"; return s; }(),
         CommandLineError::IllegalCameraTimeShift, kBadCameraTimeShiftText, "Canon EOS R5=soon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, since the call changes the settings it is given and the table row is const.
        ImportSettings settings = c.settings;
        // For the rows without words this shows that the clock settings are checked even when no
        // option touches them.
        const CommandLineResult result = ApplyCommandLine(c.words, settings);
        EXPECT_FALSE(result.accepted);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.value, c.value);
        // The expected text is built from the string table by its id, with the value as the one
        // argument, so a change of wording there does not break this test.
        EXPECT_EQ(result.errorMessage, StringTable().Format(c.textId, {std::string(c.value)}));
    }
    ImportSettings settings;
    // The same shift that the table above expects to be refused. It passes below because the check
    // looks at the settings after the words have been applied.
    settings.m_time_shift = "1h";
    // The command line may put right what the file holds wrong.
    const CommandLineResult fixed =
        ApplyCommandLine({"-timeshift", "-0:01:00:00", "-timezone", "Asia/Tokyo"}, settings);
    EXPECT_TRUE(fixed.accepted) << fixed.errorMessage;
    EXPECT_EQ(settings.m_time_shift, "-0:01:00:00");
    EXPECT_EQ(settings.m_time_zone, "Asia/Tokyo");
    // An empty value for -timeshift is refused, as it is for -outdir. The next call passes on the
    // same settings object, so the refused one left nothing in it that fails the clock check.
    EXPECT_FALSE(ApplyCommandLine({"-timezone", "camera", "-timeshift", ""}, settings).accepted);
    EXPECT_TRUE(ApplyCommandLine({"-timezone", "camera"}, settings).accepted);
}

// KALVO_WORKERS is taken with the command line: a value that is no number from 1 to 64 is refused as
// one, never replaced by another number of threads without a word.
TEST(CheckWorkersVariableTest, OnlyANumberFromOneTo64IsAccepted) {
    // The empty value is accepted along with the numbers. Leading zeros do not count against a
    // value, however many there are: "00000000064" is still 64.
    for (const std::string value : {"", "1", "8", "64", "08", "00000000064"}) {
        SCOPED_TRACE("[" + value + "]");
        EXPECT_TRUE(CheckWorkersVariable(value).accepted);
    }
    // 0 and 65 lie just outside the range. Signs, blanks and trailing letters are refused, unlike
    // in -thumbnailwidth, which reads "320px" as 320. 4294967297 is 2^32 + 1 and would turn into
    // an acceptable 1 if it were cut to 32 bits, and "640" would pass if reading stopped after two
    // digits.
    for (const std::string value :
         {"0", "65", "-1", "+4", " 4", "4 ", "4x", "four", "1e1", "4294967297", "640"}) {
        SCOPED_TRACE("[" + value + "]");
        const CommandLineResult result = CheckWorkersVariable(value);
        EXPECT_FALSE(result.accepted);
        EXPECT_FALSE(result.autoexec);
        EXPECT_EQ(result.error, CommandLineError::IllegalWorkers);
        // The value is repeated exactly as given, blanks included, where the messages for command
        // line words put theirs in lower case.
        EXPECT_EQ(result.errorMessage,
                  "Illegal Environment Error:\nKALVO_WORKERS=" + value + "\n(a number from 1 to 64)\n");
        // The error, word and value are enough to build the same message again, as for the errors
        // of the command line.
        EXPECT_EQ(CommandLineErrorText(result.error, result.word, result.value), result.errorMessage);
    }
}

}  // namespace
}  // namespace kalvo
