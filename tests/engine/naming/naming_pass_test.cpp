#include "engine/naming/naming_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <optional>
#include <vector>

#include "engine/naming/jst_time.h"
#include "mkcard/media_files.h"
#include "mkcard/mkcard.h"
#include "platform/system_info.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using test::Jst;

using mkcard::Tag;

// One call of the progress hook as it arrived; `index` counts from 0.
struct ProgressCall {
    std::string text;
    int index;
    int count;
};

class NamingPassTest : public test::JstTest {
protected:
    void SetUp() override {
        JstTest::SetUp();
        // The closing slash is needed: a folder and a name are joined by plain concatenation, here
        // and in the progress text.
        m_folder = m_dir.Path() + "/DCIM/100TEST/";
    }

    // Writes a picture and lists it as collection would.
    void AddPicture(const std::string& name, const mkcard::ExifSpec& exif, int64_t fileTime) {
        mkcard::PictureSpec recipe;
        recipe.exif = exif;
        ASSERT_TRUE(mkcard::WriteJpeg(m_folder + name, recipe, fileTime));
        Add(name, FileKind::Jpeg, fileTime);
    }

    // Lists an entry without writing a file. Entries of kind Other are named by their file time,
    // so the tests that use them need nothing on disk.
    void Add(const std::string& name, FileKind kind, int64_t fileTime) {
        FileEntry entry;
        entry.sourceFolder = m_folder;
        entry.sourceName = name;
        entry.fileTime = fileTime;
        entry.kind = kind;
        m_list.Append(entry);
    }

    static mkcard::ExifSpec Exif(const char* original, const char* make, const char* model) {
        mkcard::ExifSpec exif;
        exif.dateTimeOriginal = Tag(original);
        exif.make = Tag(make);
        exif.model = Tag(model);
        // Differs from the 0 of an entry whose metadata was not used, so the orientation shows
        // whether the file was read.
        exif.orientation = 6;
        return exif;
    }

    // Writes a RAW, HEIF or movie file by its name's extension and lists it as collection would.
    void AddMedia(const std::string& name, const mkcard::ExifSpec& exif, int64_t fileTime,
                  const std::string& folder = {}) {
        // An empty `folder` means the test's usual one; the pairing test passes another to get the
        // same name twice.
        const std::string in = folder.empty() ? m_folder : folder;
        ASSERT_TRUE(mkcard::WriteBytes(in + name, mkcard::MakeMediaFile(name, exif), fileTime));
        FileEntry entry;
        entry.sourceFolder = in;
        entry.sourceName = name;
        entry.fileTime = fileTime;
        entry.kind = FileKindOf(name);
        m_list.Append(entry);
    }

    bool Run(const NamePatterns& patterns, MediaInfo mediaInfo = MediaInfo::Off,
             const ClockRules& clock = ClockRules()) {
        return RunNamingPass(
            m_list, patterns,
            [this](const std::string& text, int index, int count) {
                m_calls.push_back({text, index, count});
                if (index == m_cancelAt) m_cancel = true;
            },
            ExtensionCase::Unchanged, 5, CurrentTime(), m_cancel, mediaInfo, clock);
    }

    // A picture whose EXIF names the zone of its reading.
    void AddZonedPicture(const std::string& name, const char* original, const char* offset, const char* model) {
        mkcard::ExifSpec exif = Exif(original, "Canon", model);
        exif.offsetTimeOriginal = Tag(offset);
        AddPicture(name, exif, Jst(2030, 1, 1, 0, 0, 0));
    }

    // A movie whose header holds `utc`.
    void AddMovie(const std::string& name, const char* utc) {
        AddMedia(name, Exif(utc, "Canon", "EOS R6"), Jst(2030, 1, 1, 0, 0, 0));
    }

    std::string NameOf(const std::string& name) const {
        const FileEntry* entry = Find(m_folder, name);
        return entry != nullptr ? entry->newFileName : "(missing)";
    }

    void RunWith(const std::string& shift, const std::string& zone,
                 const std::map<std::string, std::string>& cameras = {}) {
        ClockRulesError error = ClockRulesError::None;
        std::string what;
        const std::optional<ClockRules> clock = ClockRules::From(shift, zone, cameras, error, what);
        ASSERT_TRUE(clock) << what;
        for (size_t i = 0; i < m_list.Count(); ++i) {
            FileEntry entry = m_list.Entry(i);
            entry.newFileName.clear();
            m_list.SetEntry(i, entry);
        }
        ASSERT_TRUE(Run({"%y%m%d_%H%M%S", "%o", "/out/", "/t/"}, MediaInfo::On, *clock));
    }

    // The folder must match too, as the pairing test lists IMG_0001.CR3 in two folders. Names are
    // compared exactly, case included; nullptr means no such entry.
    const FileEntry* Find(const std::string& folder, const std::string& name) const {
        for (const FileEntry& entry : m_list.Entries()) {
            if (entry.sourceFolder == folder && entry.sourceName == name) return &entry;
        }
        return nullptr;
    }

    test::TempDir m_dir;
    std::string m_folder;
    FileList m_list;
    std::atomic<bool> m_cancel{false};
    // No index is negative, so -1 lets the pass run to its end.
    int m_cancelAt = -1;
    std::vector<ProgressCall> m_calls;
};

TEST_F(NamingPassTest, NamesEveryFileAndOrdersByShootingTime) {
    const int64_t old = Jst(2001, 1, 1, 0, 0, 0);
    AddPicture("B.JPG", Exif("2005:02:14 11:59:58", "NIKON CORPORATION", "E-300/Pro"),
               Jst(2010, 1, 1, 0, 0, 0));
    mkcard::ExifSpec plain;
    plain.layout = mkcard::ExifLayout::None;
    AddPicture("PLAIN.JPG", plain, Jst(2003, 4, 5, 6, 7, 8));
    mkcard::ExifSpec noDate = Exif("x", "Canon", "S50");
    noDate.dateTimeOriginal.reset();
    AddPicture("NODATE.JPG", noDate, Jst(2004, 1, 1, 0, 0, 0));
    // Picture bytes under a movie's name: movies are never opened, so the file time decides.
    AddPicture("CLIP.MOV", Exif("1999:09:09 09:09:09", "NIKON", "D1"), old);
    m_list.SetEntry(3, [&] {
        FileEntry e = m_list.Entry(3);
        e.kind = FileKind::Mov;
        return e;
    }());

    ASSERT_TRUE(Run({"%y%m%d_%H%M%S", "%o", "/out/%k/%l/", "/thumb/%Y/"}));

    const struct {
        const char* source;
        int64_t time;
        int orientation;
        const char* maker;
        const char* model;
        const char* newName;
        const char* destFolder;
    } expected[] = {
        {"CLIP.MOV", old, 0, "_Maker", "_Model", "010101_000000.MOV", "/out/_Maker/_Model/"},
        {"PLAIN.JPG", Jst(2003, 4, 5, 6, 7, 8), 0, "_Maker", "_Model", "030405_060708.JPG",
         "/out/_Maker/_Model/"},
        // Named as if it had no EXIF, but turned as its EXIF asks.
        {"NODATE.JPG", Jst(2004, 1, 1, 0, 0, 0), 6, "_Maker", "_Model", "040101_000000.JPG",
         "/out/_Maker/_Model/"},
        {"B.JPG", Jst(2005, 2, 14, 11, 59, 58), 6, "NIKON", "E-300Pro", "050214_115958.JPG",
         "/out/NIKON/E-300Pro/"},
    };
    ASSERT_EQ(m_list.Count(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].source);
        const FileEntry e = m_list.Entry(i);
        EXPECT_EQ(e.sourceName, expected[i].source);
        EXPECT_EQ(e.shootingTime, expected[i].time);
        EXPECT_EQ(e.orientation, expected[i].orientation);
        EXPECT_EQ(e.maker, expected[i].maker);
        EXPECT_EQ(e.model, expected[i].model);
        EXPECT_EQ(e.newFileName, expected[i].newName);
        EXPECT_EQ(e.destFolder, expected[i].destFolder);
        EXPECT_EQ(e.thumbFileName, e.sourceName.substr(0, e.sourceName.find('.')) + ".JPG");
    }
}

TEST_F(NamingPassTest, MakerAndModelThatWouldLeaveTheFolderFallBack) {
    // Control characters and slashes are removed first, then a text of nothing but dots and blanks
    // gives way to the placeholder: "\x01/" ends up empty, while "a\tb/../c" becomes the harmless
    // single name "ab..c". The rising dates keep the entries in the order of listing.
    AddPicture("A.JPG", Exif("2005:01:01 00:00:00", "..", "\x01/"), 0);
    AddPicture("B.JPG", Exif("2005:01:02 00:00:00", " . ", "a\tb/../c"), 0);
    AddPicture("C.JPG", Exif("2005:01:03 00:00:00", "", "  "), 0);
    ASSERT_TRUE(Run({"%o", "%o", "/out/%k/%l/", "/t/"}));
    EXPECT_EQ(m_list.Entry(0).destFolder, "/out/_Maker/_Model/");
    EXPECT_EQ(m_list.Entry(1).destFolder, "/out/_Maker/ab..c/");
    EXPECT_EQ(m_list.Entry(2).destFolder, "/out/_Maker/_Model/");
}

TEST_F(NamingPassTest, ReportsProgressBeforeEachFile) {
    for (const char* name : {"1.JPG", "2.JPG", "3.JPG"}) Add(name, FileKind::Other, 100);
    ASSERT_TRUE(Run({"%o", "%o", "/o/", "/t/"}));
    ASSERT_EQ(m_calls.size(), 3u);
    // The first number counts the files already done, so the first report says 0 and the last one
    // 2/3. The percentage is rounded to the nearest: 66.7 prints as 67.
    EXPECT_EQ(m_calls[0].text, "0/3 (0%) " + m_folder + "1.JPG");
    EXPECT_EQ(m_calls[1].text, "1/3 (33%) " + m_folder + "2.JPG");
    EXPECT_EQ(m_calls[2].text, "2/3 (67%) " + m_folder + "3.JPG");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_calls[i].index, i);
        EXPECT_EQ(m_calls[i].count, 3);
    }
}

TEST_F(NamingPassTest, CancelLeavesLaterEntriesUnnamedAndTheListUnsorted) {
    // Listed from latest to earliest, so a sort after the cancel would show as EARLY.JPG in front.
    Add("LATE.JPG", FileKind::Other, 300);
    Add("MIDDLE.JPG", FileKind::Other, 200);
    Add("EARLY.JPG", FileKind::Other, 100);
    // The flag goes up during the second report, before that file is named. Two calls are
    // therefore recorded, but only the entry at index 0 has a name.
    m_cancelAt = 1;
    EXPECT_FALSE(Run({"%o", "%o", "/o/", "/t/"}));
    EXPECT_EQ(m_calls.size(), 2u);
    EXPECT_EQ(m_list.Entry(0).sourceName, "LATE.JPG");
    EXPECT_EQ(m_list.Entry(0).newFileName, "LATE.JPG");
    for (size_t i : {1u, 2u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_list.Entry(i).newFileName, "");
        EXPECT_EQ(m_list.Entry(i).destFolder, "");
    }
    EXPECT_EQ(m_list.Entry(2).sourceName, "EARLY.JPG");
}

// Off, RAW, HEIF and movie files are named by their file time with the placeholders, as they always
// were; on, by their own metadata. A file whose metadata cannot be read keeps its file time either way.
TEST_F(NamingPassTest, MediaInfoSettingNamesFromMetadataOnlyWhenOn) {
    const int64_t fileTime = Jst(2024, 1, 2, 3, 4, 5);
    mkcard::ExifSpec exif = Exif("2023:06:10 09:00:00", "Canon", "Canon EOS R5");
    for (const char* name : {"A.CR2", "B.CR3", "C.HEIC", "D.RAF", "E.AVI"}) AddMedia(name, exif, fileTime);
    exif.dateTimeOriginal = Tag("2023:06:10 00:00:00");  // a movie header's time, in UTC
    AddMedia("F.MP4", exif, fileTime);
    ASSERT_TRUE(mkcard::WriteMovie(m_folder + "G.MOV", 5000, fileTime));  // no boxes worth the name
    Add("G.MOV", FileKind::Mov, fileTime);
    // The pass writes into the entries and reorders them, so each round starts again from this
    // untouched copy.
    const std::vector<FileEntry> collected = m_list.Entries();

    for (MediaInfo mediaInfo : {MediaInfo::Off, MediaInfo::On}) {
        SCOPED_TRACE(mediaInfo == MediaInfo::On ? "on" : "off");
        m_list.Clear();
        for (const FileEntry& entry : collected) m_list.Append(entry);
        ASSERT_TRUE(Run({"%y%m%d_%H%M%S_%k", "%o", "/out/%l/", "/t/"}, mediaInfo));
        for (const FileEntry& e : m_list.Entries()) {
            SCOPED_TRACE(e.sourceName);
            // G.MOV holds no usable metadata and keeps its file time even when the setting is on.
            const bool read = mediaInfo == MediaInfo::On && e.sourceName != "G.MOV";
            const std::string stem = e.sourceName.substr(0, e.sourceName.find('.'));
            const std::string extension = e.sourceName.substr(e.sourceName.find('.'));
            EXPECT_EQ(e.shootingTime, read ? Jst(2023, 6, 10, 9, 0, 0) : fileTime);
            // The double underscore is right: one comes from the pattern, the other begins the
            // placeholder "_Maker".
            EXPECT_EQ(e.newFileName, (read ? "230610_090000_Canon" : "240102_030405__Maker") + extension);
            EXPECT_EQ(e.destFolder, read ? "/out/Canon EOS R5/" : "/out/_Model/");
            // An MP4 has no orientation here; the AVI's EXIF stream has one.
            EXPECT_EQ(e.orientation, read && stem != "F" ? 6 : 0);
            // The stems A to G all differ, so nothing forms a pair.
            EXPECT_EQ(e.pairKey, "");
        }
    }
}

// The files of one folder and stem take the name of their picture, each with its own extension; a
// JPEG leads, then a picture whose own metadata gave its time. Files of other folders, and a movie
// with its sidecar but without a picture, keep their own names.
TEST_F(NamingPassTest, PairsTakeTheirPicturesName) {
    const std::string other = m_dir.Path() + "/DCIM/101TEST/";
    // The file time of every file here, well after the metadata times, so a name starting with
    // 240101 shows that no metadata was used.
    const int64_t late = Jst(2024, 1, 1, 0, 0, 1);
    AddPicture("IMG_0001.JPG", Exif("2023:06:10 09:00:00", "Canon", "EOS R5"), late);
    AddMedia("IMG_0001.CR3", Exif("2023:06:10 09:00:02", "Canon", "EOS R5 raw"), late);
    // The stem differs in case and still pairs. The header time is UTC, so alone this movie would
    // be named 090007.
    AddMedia("img_0001.mov", Exif("2023:06:10 00:00:07", "Canon", "EOS R5 movie"), late);
    Add("IMG_0001.THM", FileKind::Other, late);
    AddMedia("IMG_0001.CR3", Exif("2023:06:10 09:00:03", "Canon", "R6"), late, other);
    mkcard::ExifSpec plain;
    // Without EXIF the JPEG has just its file time, so the NEF leads this pair and gives both
    // files its time and model.
    plain.layout = mkcard::ExifLayout::None;
    AddPicture("IMG_0002.JPG", plain, late);
    AddMedia("IMG_0002.NEF", Exif("2023:06:10 09:00:04", "NIKON", "Z 6"), late);
    AddMedia("MVI_0003.MP4", Exif("2023:06:10 00:00:05", "Canon", "Movie"), late);
    // A movie is no picture to lead a pair, so this sidecar keeps its file time and the
    // placeholder although the MP4 has metadata.
    Add("MVI_0003.THM", FileKind::Other, late);
    ASSERT_TRUE(Run({"%y%m%d_%H%M%S", "%o", "/out/%l/", "/t/"}, MediaInfo::On));

    const struct {
        const std::string& folder;
        const char* source;
        const char* newName;
        const char* destFolder;
        const char* pairKey;  // the lead's name in the test folder; empty: none
    } expected[] = {
        {m_folder, "IMG_0001.JPG", "230610_090000.JPG", "/out/EOS R5/", "IMG_0001.JPG"},
        {m_folder, "IMG_0001.CR3", "230610_090000.CR3", "/out/EOS R5/", "IMG_0001.JPG"},
        {m_folder, "img_0001.mov", "230610_090000.mov", "/out/EOS R5/", "IMG_0001.JPG"},
        {m_folder, "IMG_0001.THM", "230610_090000.THM", "/out/EOS R5/", "IMG_0001.JPG"},
        {other, "IMG_0001.CR3", "230610_090003.CR3", "/out/R6/", ""},
        {m_folder, "IMG_0002.JPG", "230610_090004.JPG", "/out/Z 6/", "IMG_0002.NEF"},
        {m_folder, "IMG_0002.NEF", "230610_090004.NEF", "/out/Z 6/", "IMG_0002.NEF"},
        {m_folder, "MVI_0003.MP4", "230610_090005.MP4", "/out/Movie/", ""},
        {m_folder, "MVI_0003.THM", "240101_000001.THM", "/out/_Model/", ""},
    };
    for (const auto& row : expected) {
        SCOPED_TRACE(row.folder + row.source);
        const FileEntry* e = Find(row.folder, row.source);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->newFileName, row.newName);
        EXPECT_EQ(e->destFolder, row.destFolder);
        // The key is the lead's full source path, and the lead carries it as well; entries outside
        // a pair have an empty key.
        EXPECT_EQ(e->pairKey, *row.pairKey ? m_folder + row.pairKey : std::string());
    }
    // A pair shares its time, so it stays side by side in shooting order.
    EXPECT_EQ(m_list.Entry(0).sourceName, "IMG_0001.CR3");
    // At equal times the CR3 comes first although the JPEG was listed before it, so ties do not
    // keep the order of listing.
    EXPECT_EQ(m_list.Entry(1).sourceName, "IMG_0001.JPG");
}

// A pass with nothing to do counts as finished, not as cancelled, and the hook never sees a count
// of 0.
TEST_F(NamingPassTest, EmptyListCallsNoHook) {
    EXPECT_TRUE(Run({"%o", "%o", "/o/", "/t/"}));
    EXPECT_TRUE(m_calls.empty());
}

// A trip to Berlin in summer (UTC+2) and on to India (UTC+5:30), on a machine in Japan: with the
// camera zone each movie takes the offset of the picture shot nearest to it, so a movie shot just
// after a picture at night gets that picture's day.
TEST_F(NamingPassTest, CameraZonePutsMoviesInTheZoneOfTheirPictures) {
    AddZonedPicture("A.JPG", "2024:07:01 23:50:00", "+02:00", "EOS R5");
    AddMovie("M1.MP4", "2024:07:01 22:10:00");
    AddZonedPicture("B.JPG", "2024:07:10 04:30:00", "+05:30", "EOS R5");
    AddMovie("M2.MP4", "2024:07:09 23:30:00");
    const struct {
        const char* zone;
        const char* m1;
        const char* m2;
    } cases[] = {
        {"", "240702_071000.MP4", "240710_083000.MP4"},  // UTC shown in the machine's zone, as before
        {"camera", "240702_001000.MP4", "240710_050000.MP4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        RunWith("", c.zone);
        EXPECT_EQ(NameOf("A.JPG"), "240701_235000.JPG");
        EXPECT_EQ(NameOf("B.JPG"), "240710_043000.JPG");
        EXPECT_EQ(NameOf("M1.MP4"), c.m1);
        EXPECT_EQ(NameOf("M2.MP4"), c.m2);
    }
}

// The shift and the zone reach a time whichever source gave it: EXIF with its offset, a movie's UTC
// header, the file time of a picture without EXIF; a camera's own shift wins for its files.
TEST_F(NamingPassTest, ShiftAndZoneReachEveryKindOfTime) {
    AddZonedPicture("A.JPG", "2024:07:01 18:00:00", "+09:00", "EOS R5");
    AddZonedPicture("B.JPG", "2024:07:01 18:00:00", "+09:00", "EOS R6");
    AddMovie("M.MP4", "2024:07:01 09:00:00");
    mkcard::ExifSpec plain;
    plain.layout = mkcard::ExifLayout::None;
    AddPicture("P.JPG", plain, Jst(2024, 7, 1, 18, 0, 0));
    const struct {
        const char* shift;
        const char* zone;
        const char* a;
        const char* rest;
    } cases[] = {
        {"", "", "240701_180000", "240701_180000"},
        {"+00:10:00", "", "240701_180000", "240701_181000"},
        {"+00:10:00", "Europe/Berlin", "240701_110000", "240701_111000"},
        {"-1:00:00:00", "America/New_York", "240701_050000", "240630_050000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shift) + " " + c.zone);
        // The R5's own shift, none, wins over the general one.
        RunWith(c.shift, c.zone, {{"Canon EOS R5", std::string(c.shift).empty() ? "" : "-00:00:00"}});
        EXPECT_EQ(NameOf("A.JPG"), std::string(c.a) + ".JPG");
        EXPECT_EQ(NameOf("B.JPG"), std::string(c.rest) + ".JPG");
        EXPECT_EQ(NameOf("M.MP4"), std::string(c.rest) + ".MP4");
        EXPECT_EQ(NameOf("P.JPG"), std::string(c.rest) + ".JPG");
    }
}

}  // namespace
}  // namespace kalvo
