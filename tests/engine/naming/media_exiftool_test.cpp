// The metadata readers against exiftool, an independent reader, over files of every format mkcard
// writes: both must find the same shooting time, maker and model. Skipped where exiftool is missing.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/naming/jst_time.h"
#include "engine/naming/media_info_reader.h"
#include "mkcard/media_files.h"
#include "platform/system_info.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

// The lines exiftool prints for `arguments` (one value a line, in the order asked) and `path`.
std::vector<std::string> Exiftool(const std::string& arguments, const std::string& path) {
    const std::string command = "exiftool -m -s3 -d '%Y:%m:%d %H:%M:%S' " + arguments + " '" + path + "' 2>/dev/null";
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return lines;
    char line[512] = {};
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text = line;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        lines.push_back(text);
    }
    pclose(pipe);
    return lines;
}

bool HaveExiftool() { return std::system("exiftool -ver > /dev/null 2>&1") == 0; }

std::string LocalText(int64_t time) {
    LocalTime parts;
    if (!SplitLocalTime(time, parts)) return "?";
    char text[32];
    std::snprintf(text, sizeof text, "%04d:%02d:%02d %02d:%02d:%02d", parts.year, parts.month, parts.day, parts.hour,
                  parts.minute, parts.second);
    return text;
}

class MediaExiftoolTest : public test::JstTest {
protected:
    void SetUp() override {
        if (!HaveExiftool()) GTEST_SKIP() << "exiftool is not installed";
        JstTest::SetUp();
    }

    test::TempDir m_dir;
};

mkcard::ExifSpec Camera(const char* make, const char* model, mkcard::ByteOrder order) {
    mkcard::ExifSpec exif;
    exif.byteOrder = order;
    exif.make = mkcard::Tag(make);
    exif.model = mkcard::Tag(model);
    exif.dateTime = mkcard::Tag("2023:06:10 09:00:05");
    exif.dateTimeOriginal = mkcard::Tag("2023:06:10 09:00:00");
    return exif;
}

TEST_F(MediaExiftoolTest, ReadersAgreeWithExiftool) {
    using mkcard::ByteOrder;
    mkcard::MovieSpec zoned;
    zoned.headerTime = mkcard::MovieTimeOf("2023:06:10 00:00:00");
    zoned.creationDate = "2023-06-10T12:34:56+02:00";
    mkcard::AviSpec avi;
    avi.clock = "Sat Jun 10 09:00:00 2023";
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* timeTag;  // exiftool's tag of the time our reader takes, and its options
        bool camera;          // whether maker and model are compared too
    } files[] = {
        {"a.NEF", mkcard::MakeRawTiff(Camera("NIKON", "NIKON D700", ByteOrder::Motorola)), "-DateTimeOriginal", true},
        {"a.DNG", mkcard::MakeRawTiff(Camera("Leica", "M11", ByteOrder::Intel)), "-DateTimeOriginal", true},
        {"a.CR3", mkcard::MakeCr3(Camera("Canon", "Canon EOS R5", ByteOrder::Intel)), "-DateTimeOriginal", true},
        {"a.RAF", mkcard::MakeRaf(Camera("FUJIFILM", "X-T4", ByteOrder::Motorola)), "-DateTimeOriginal", true},
        {"a.HEIC", mkcard::MakeMediaFile("a.HEIC", Camera("Apple", "iPhone 12", ByteOrder::Motorola)),
         "-DateTimeOriginal", true},
        {"a.MP4", mkcard::MakeMediaFile("a.MP4", Camera("Panasonic", "DC-GH5", ByteOrder::Intel)),
         "-api QuickTimeUTC -CreateDate", false},
        {"b.MOV", mkcard::MakeIsoMovie(zoned), "-CreationDate", false},
        {"a.AVI", mkcard::MakeAvi(avi), "-DateTimeOriginal", false},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const std::string path = m_dir / file.name;
        ASSERT_TRUE(mkcard::WriteBytes(path, file.bytes));
        ShootingInfo info;
        ASSERT_TRUE(ReadMediaInfo(info, path, MediaFormatOf(file.name)));
        const std::vector<std::string> values =
            Exiftool(std::string(file.timeTag) + (file.camera ? " -Make -Model" : ""), path);
        ASSERT_EQ(values.size(), file.camera ? 3u : 1u);
        // A zoned text keeps its wall clock: exiftool prints it with its zone after the time.
        EXPECT_EQ(LocalText(info.shootingTime), values[0].substr(0, 19));
        if (!file.camera) continue;
        EXPECT_EQ(info.maker, values[1]);
        EXPECT_EQ(info.model, values[2]);
    }
}

}  // namespace
}  // namespace kalvo
