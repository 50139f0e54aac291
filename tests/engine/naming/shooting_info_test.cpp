/*
 * Writes JPEGs with chosen EXIF blocks into a temporary folder and checks what ReadShootingInfo
 * reports for them: time, orientation, maker, model and the reason for a refusal. The layout picks
 * the path under test: a file whose EXIF block comes first is for the own reader, with the decoder
 * as fallback, while one that opens with a JFIF block needs the decoder. Tests that need metadata
 * start from one shared recipe and change only the part in question, so a different result can be
 * put down to that part.
 */
#include "engine/naming/shooting_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/naming/exif_fallback_reader.h"
#include "engine/naming/jst_time.h"
#include "mkcard/mkcard.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using test::Jst;

using mkcard::AsciiTag;
using mkcard::Tag;
using mkcard::ByteOrder;
using mkcard::ExifLayout;

class ShootingInfoTest : public test::JstTest {
protected:
    // Checked with EXPECT because ASSERT cannot be used in a function that returns a value; after
    // a failed write the path still comes back and the caller goes on.
    std::string Write(const std::string& name, const mkcard::ExifSpec& exif) {
        mkcard::PictureSpec recipe;
        recipe.exif = exif;
        const std::string path = m_dir / name;
        EXPECT_TRUE(mkcard::WriteJpeg(path, recipe));
        return path;
    }

    // The two dates lie two seconds apart, so a result of 11:59:58 shows that DateTimeOriginal was
    // taken and not DateTime. Maker and model are padded with spaces that must not reach the
    // results, and the longer maker name has to come out as OLYMPUS alone.
    static mkcard::ExifSpec JfifFirst(ByteOrder order) {
        mkcard::ExifSpec exif;
        exif.layout = ExifLayout::JfifThenApp1;
        exif.byteOrder = order;
        exif.dateTime = Tag("2005:02:14 12:00:00");
        exif.dateTimeOriginal = Tag("2005:02:14 11:59:58");
        exif.make = Tag("  OLYMPUS IMAGING CORP.  ");
        exif.model = Tag(" E-300/Pro ");
        exif.orientation = 8;
        return exif;
    }

    test::TempDir m_dir;
};

TEST_F(ShootingInfoTest, JfifFirstFilesAreReadByTheDecoder) {
    for (ByteOrder order : {ByteOrder::Intel, ByteOrder::Motorola}) {
        SCOPED_TRACE(order == ByteOrder::Intel ? "II" : "MM");
        const std::string path = Write("jfif.jpg", JfifFirst(order));
        ShootingInfo info;
        ASSERT_TRUE(ReadShootingInfo(info, path));
        EXPECT_EQ(info.reason, ExifReason::Ok);
        EXPECT_EQ(info.shootingTime, Jst(2005, 2, 14, 11, 59, 58));
        EXPECT_EQ(info.orientation, 8);
        EXPECT_EQ(info.maker, "OLYMPUS");
        EXPECT_EQ(info.model, "E-300/Pro");  // cleaning is the naming pass's job
    }
}

TEST_F(ShootingInfoTest, DecoderNeedsAValidDateTimeOriginal) {
    const struct {
        const char* name;
        std::optional<AsciiTag> original;
    } cases[] = {
        {"absent", std::nullopt},
        {"not a date", Tag("2005:02:14 11:59")},
        {"empty", Tag("")},
    };
    // DateTime stays valid at 12:00:00 in every case, so BadDate also shows that the decoder does
    // not make do with that tag.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mkcard::ExifSpec exif = JfifFirst(ByteOrder::Intel);
        exif.dateTimeOriginal = c.original;
        ShootingInfo info;
        EXPECT_FALSE(ReadShootingInfo(info, Write("jfif.jpg", exif)));
        EXPECT_EQ(info.reason, ExifReason::BadDate);
    }
}

TEST_F(ShootingInfoTest, UnreadableFilesKeepTheOwnReadersReason) {
    mkcard::ExifSpec none;
    none.layout = ExifLayout::None;
    ShootingInfo info;
    EXPECT_FALSE(ReadShootingInfo(info, Write("plain.jpg", none)));
    EXPECT_EQ(info.reason, ExifReason::NotApp1First);

    // Start from a fresh object, so that the reason left by the call before cannot pass for the
    // answer of this one.
    info = ShootingInfo();
    EXPECT_FALSE(ReadShootingInfo(info, m_dir / "missing.jpg"));
    EXPECT_EQ(info.reason, ExifReason::CannotRead);

    ASSERT_TRUE(test::WriteTextFile(m_dir / "text.jpg", "not a picture at all, only words"));
    info = ShootingInfo();
    EXPECT_FALSE(ReadShootingInfo(info, m_dir / "text.jpg"));
    EXPECT_EQ(info.reason, ExifReason::NotApp1First);
}

// A block with no date tag gives the file time through either reader, yet the picture still lies as
// its orientation says: that value is reported all the same.
TEST_F(ShootingInfoTest, BothReadersRejectABlockWithoutDatesButKeepItsOrientation) {
    for (ExifLayout layout : {ExifLayout::App1First, ExifLayout::JfifThenApp1}) {
        for (ByteOrder order : {ByteOrder::Intel, ByteOrder::Motorola}) {
            SCOPED_TRACE(std::string(layout == ExifLayout::App1First ? "APP1 first" : "JFIF first") +
                         (order == ByteOrder::Intel ? " II" : " MM"));
            mkcard::ExifSpec exif = JfifFirst(order);
            exif.layout = layout;
            exif.dateTime.reset();
            exif.dateTimeOriginal.reset();
            ShootingInfo info;
            EXPECT_FALSE(ReadShootingInfo(info, Write("nodate.jpg", exif)));
            EXPECT_EQ(info.orientation, 8);
        }
    }
}

TEST_F(ShootingInfoTest, AppOneFirstFileWithMalformedDateFallsBackToTheDecoder) {
    // The own reader fails on the malformed DateTime; the decoder reads DateTimeOriginal only.
    mkcard::ExifSpec exif = JfifFirst(ByteOrder::Motorola);
    // With the JFIF block still in front the decoder would be needed anyway, and the fallback from
    // the own reader would go untested.
    exif.layout = ExifLayout::App1First;
    exif.dateTime = Tag("2005:02:14 12:00:00", 7);
    ShootingInfo info;
    ASSERT_TRUE(ReadShootingInfo(info, Write("odd.jpg", exif)));
    EXPECT_EQ(info.shootingTime, Jst(2005, 2, 14, 11, 59, 58));
    EXPECT_EQ(info.maker, "OLYMPUS");
}

}  // namespace
}  // namespace kalvo
