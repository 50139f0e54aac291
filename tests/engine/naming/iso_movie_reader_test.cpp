/*
 * Builds small MP4-like movies with mkcard and checks which of their several times the reader
 * picks, how it converts that time, and when it gives up with a reason code. The creation date key
 * goes before ©day, ©day before the movie header, and the media header stands in when the movie
 * header has no time. A header time is UTC and is turned into local time, while a text with an
 * offset keeps its clock reading. Other tests limit how often a large file is read and check the
 * zone reported with the time.
 */
#include "engine/naming/iso_movie_reader.h"

#include <gtest/gtest.h>

#include "engine/naming/jst_time.h"
#include "engine/naming/media_read.h"
#include "mkcard/media_files.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using mkcard::MovieSpec;
using test::Jst;

class IsoMovieReaderTest : public test::JstTest {};

// The result is dereferenced without a check, so the text has to be a date that MovieTimeOf
// accepts.
uint64_t Utc(const char* text) { return *mkcard::MovieTimeOf(text); }

// Sets the movie header's time and no other, so a test can add further sources one by one and see
// which wins.
MovieSpec Header(const char* utc) {
    MovieSpec recipe;
    recipe.headerTime = Utc(utc);
    recipe.dataBytes = 4096;
    return recipe;
}

TEST_F(IsoMovieReaderTest, Table) {
    // 00:00 UTC is 09:00 in Japan, where these tests run.
    const int64_t nine = Jst(2023, 6, 10, 9, 0, 0);
    MovieSpec wide = Header("2023:06:10 00:00:00");
    wide.headerTime = *wide.headerTime + (uint64_t{1} << 32);  // 2159, beyond 32 bits
    // No headerTime is set here, which leaves the media header as the one source.
    MovieSpec mediaOnly;
    mediaOnly.mediaTime = Utc("2023:06:10 00:00:00");
    MovieSpec camera = Header("2023:06:10 00:00:00");
    camera.make = "Panasonic";
    camera.model = "DC-GH5";
    camera.moovFirst = false;
    MovieSpec zoned = Header("2023:06:10 00:00:00");
    zoned.day = "2023-06-10T11:30:00+0200";  // the clock where it was shot, kept as it reads
    // The header says 2001, so a result in 2023 proves that the text was used.
    MovieSpec utcDay = Header("2001:01:01 00:00:00");
    utcDay.day = "2023-06-10T00:00:00Z";
    // Three sources with three different times: the header gives 09:00 in Japan, ©day a date in
    // 2020, the key 12:34:56. The key's reading is expected unchanged, without moving it from
    // +02:00.
    MovieSpec phone = Header("2023:06:10 00:00:00");
    phone.day = "2020-01-01T00:00:00+09:00";
    phone.creationDate = "2023-06-10T12:34:56+02:00";
    phone.keyMake = "Apple";
    phone.keyModel = "iPhone 12";
    MovieSpec badDay = Header("2023:06:10 00:00:00");
    badDay.day = "2023-06-10";
    MovieSpec early;
    early.headerTime = Utc("1960:01:01 00:00:00");
    // One second before 1970 is -1 as a Unix time, the same value that stands for no time, so it
    // has to end as NoDate.
    MovieSpec earlyDay;
    earlyDay.day = "1969-12-31T23:59:59+0000";
    const std::vector<uint8_t> good = mkcard::MakeIsoMovie(Header("2023:06:10 00:00:00"));
    // A box begins with its 4-byte size, followed by the type that Find looks for. Going back four
    // bytes gives the start of the box, where the size can be patched.
    const size_t moov = test::Find(good, "moov") - 4;
    // The cut at mvhd + 14 falls inside the creation time: 8 bytes of box header, 4 of version and
    // flags, and 2 of the time.
    const size_t mvhd = test::Find(good, "mvhd") - 4;

    test::ExpectCases(
        {
            {"mvhd, UTC to local time", good, true, nine},
            {"mvhd version 1", mkcard::MakeIsoMovie(wide), true, nine + (int64_t{1} << 32)},
            {"mdhd when mvhd holds no time", mkcard::MakeIsoMovie(mediaOnly), true, nine},
            {"moov after mdat, maker and model from udta", mkcard::MakeIsoMovie(camera), true, nine, "Panasonic",
             "DC-GH5"},
            {"©day with its zone", mkcard::MakeIsoMovie(zoned), true, Jst(2023, 6, 10, 11, 30, 0)},
            {"©day in UTC", mkcard::MakeIsoMovie(utcDay), true, nine},
            {"the creation date key first", mkcard::MakeIsoMovie(phone), true, Jst(2023, 6, 10, 12, 34, 56), "Apple",
             "iPhone 12"},
            {"a date without a time falls back to mvhd", mkcard::MakeIsoMovie(badDay), true, nine},
            {"mvhd before 1970", mkcard::MakeIsoMovie(early), false, -1, {}, {}, 0, ExifReason::NoDate},
            {"©day before 1970", mkcard::MakeIsoMovie(earlyDay), false, -1, {}, {}, 0, ExifReason::NoDate},
            {"no time at all", mkcard::MakeIsoMovie(MovieSpec{}), false, -1, {}, {}, 0, ExifReason::NoDate},
            {"cut inside mvhd", test::Cut(good, mvhd + 14), false, -1, {}, {}, 0, ExifReason::NoMetadata},
            {"moov larger than the file", test::Patched32(good, moov, 0x7FFFFFF0u, true), false, -1, {}, {}, 0,
             ExifReason::NoMetadata},
            {"mvhd larger than moov", test::Patched32(good, mvhd, 0x10000, true), false},
            {"an AVI", mkcard::MakeAvi({}), false, -1, {}, {}, 0, ExifReason::NoMetadata},
        },
        MediaFormat::IsoMovie);
}

// A movie is read by its box headers and the few small boxes that hold its time, wherever "moov" lies.
TEST_F(IsoMovieReaderTest, ReadsAFewBoxesOfALargeMovie) {
    test::TempDir dir;
    for (bool moovFirst : {true, false}) {
        SCOPED_TRACE(moovFirst ? "moov first" : "moov last");
        MovieSpec recipe = Header("2023:06:10 00:00:00");
        recipe.day = "2023-06-10T09:00:00+09:00";
        recipe.moovFirst = moovFirst;
        // With 16 MiB of media data, reading through to a "moov" at the end would take more than
        // the two reads allowed.
        recipe.dataBytes = 16 << 20;
        ASSERT_TRUE(mkcard::WriteBytes(dir / "a.MP4", mkcard::MakeIsoMovie(recipe)));
        test::MediaRead read;
        EXPECT_LE(test::ReadsOf(dir / "a.MP4", MediaFormat::IsoMovie, read), moovFirst ? 1 : 2);
        EXPECT_TRUE(read.ok);
    }
}

// UTC sets utcTime and leaves the offset empty, an explicit offset does the reverse, and a text
// without a zone sets neither. In the phone row ©day is UTC but the key has +09:00, so both fields
// must come from the source that won.
TEST_F(IsoMovieReaderTest, TellsHowTheTimeWasWritten) {
    MovieSpec header = Header("2023:06:10 00:00:00");
    MovieSpec zonedDay = header;
    zonedDay.day = "2023-06-10T11:30:00+0200";
    MovieSpec utcDay = header;
    utcDay.day = "2023-06-10T00:00:00Z";
    MovieSpec phone = header;
    phone.day = "2020-01-01T00:00:00Z";
    phone.creationDate = "2023-06-10T18:34:56+09:00";
    MovieSpec plainDay = header;
    plainDay.day = "2023-06-10T11:30:00";
    const struct {
        const char* what;
        MovieSpec movie;
        bool utc;
        std::optional<int32_t> offset;
    } cases[] = {
        {"the movie header's UTC", header, true, std::nullopt},
        {"©day with its offset", zonedDay, false, 7200},
        {"©day in UTC", utcDay, true, std::nullopt},
        {"the creation date key with its offset", phone, false, 9 * 3600},
        {"©day without a zone", plainDay, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const test::MediaRead read = test::ReadMediaBytes(mkcard::MakeIsoMovie(c.movie), MediaFormat::IsoMovie);
        ASSERT_TRUE(read.ok);
        EXPECT_EQ(read.info.utcTime, c.utc);
        EXPECT_EQ(read.info.utcOffset, c.offset);
    }
}

}  // namespace
}  // namespace kalvo
