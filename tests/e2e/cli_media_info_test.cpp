// kalvo-cli with the media information setting: a camera's JPEG, the RAW beside it and a movie, named
// by their file times as before, or by their own metadata with the pair under one name.

#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/cli_sandbox.h"
#include "e2e/small_pictures.h"
#include "engine/naming/jst_time.h"
#include "mkcard/media_files.h"

namespace kalvo::test {
namespace {

class CliMediaInfo : public JstTest {
protected:
    void SetUp() override {
        JstTest::SetUp();
        ASSERT_TRUE(WriteSmallPicture(m_box / "in/IMG_0001.JPG", {"2006:05:01 10:00:00", 1}));
        mkcard::ExifSpec exif;
        exif.make = mkcard::Tag("Canon");
        exif.model = mkcard::Tag("Canon EOS 5D");
        exif.dateTimeOriginal = mkcard::Tag("2006:05:01 10:00:00");
        ASSERT_TRUE(mkcard::WriteBytes(m_box / "in/IMG_0001.CR3", mkcard::MakeCr3(exif, 3000),
                                       mkcard::LocalTimeOf("2006:05:01 10:00:01")));
        // Shot at 10:05 in Japan (01:05 UTC); the file was closed when the recording ended.
        mkcard::MovieSpec movie;
        movie.headerTime = mkcard::MovieTimeOf("2006:05:01 01:05:00");
        movie.dataBytes = 3000;
        ASSERT_TRUE(mkcard::WriteBytes(m_box / "in/MVI_0002.MP4", mkcard::MakeIsoMovie(movie),
                                       mkcard::LocalTimeOf("2006:05:01 10:07:30")));
    }

    ChildOutcome Import(const std::vector<std::string>& extra) const {
        std::vector<std::string> arguments{"-autodetect", "off", "-indir",  m_box / "in/", "-outdir",
                                           m_box / "out/", "-accept", "JPG,CR3,MP4"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return m_box.Run(arguments, {"TZ=JST-9"});
    }

    CliSandbox m_box;
};

TEST_F(CliMediaInfo, OffNamesByFileTimeOnByMetadataWithThePairTogether) {
    const struct {
        const char* name;
        std::vector<std::string> options;
        std::vector<std::string> files;
    } cases[] = {
        {"off (the default)", {}, {"060501_100000.JPG", "060501_100001.CR3", "060501_100730.MP4"}},
        {"on", {"-mediainfo", "on"}, {"060501_100000.CR3", "060501_100000.JPG", "060501_100500.MP4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(m_box / "out");
        const ChildOutcome run = Import(c.options);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(FilesUnder(m_box / "out"), c.files);
    }
}

}  // namespace
}  // namespace kalvo::test
