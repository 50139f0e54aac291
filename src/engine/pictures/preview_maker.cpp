#include "engine/pictures/preview_maker.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/pictures/scene_picture.h"
#include "platform/file_reader.h"
#include "platform/jpeg_segments.h"

namespace kalvo {
namespace {

// The EXIF block, its thumbnail and the frame header that follows them fit in this much of a file.
constexpr size_t kHeadBytes = 128 * 1024;
// A thumbnail whose shape differs more than this from the picture's carries bars or a crop.
constexpr double kAspectTolerance = 0.01;
// The scene squares every picture to 128 x 128 and keeps the aspect apart, so a camera's 160 x 120
// thumbnail serves it: its rows are stretched by a sixteenth.
constexpr int kSceneThumbnailWidth = kScenePictureSide;
constexpr int kSceneThumbnailHeight = kScenePictureSide * 3 / 4;

struct Head {
    std::vector<uint8_t> bytes;
    Image thumbnail;
    int frameWidth = 0;
    int frameHeight = 0;
};

// The embedded thumbnail and the picture's own size, from the first bytes of the file.
Head ReadHead(const std::string& path) {
    Head head;
    FileReader reader;
    if (!reader.Open(path)) return head;
    head.bytes.resize(kHeadBytes);
    head.bytes.resize(reader.Read(head.bytes.data(), head.bytes.size()));
    const uint8_t* data = head.bytes.data();
    if (!JpegFrameSize(data, head.bytes.size(), head.frameWidth, head.frameHeight)) return head;
    const SegmentSpan exif = FindExifSegment(data, head.bytes.size());
    if (exif.size == 0) return head;
    const SegmentSpan thumbnail = ExifThumbnail(data + exif.offset, exif.size);
    if (thumbnail.size != 0) head.thumbnail.LoadFromMemory(data + exif.offset + thumbnail.offset, thumbnail.size);
    return head;
}

}  // namespace

Image DecodeAtOneEighth(const std::string& path) {
    Image picture;
    picture.SetJpegScale(8);
    picture.Load(path);
    return picture;
}

PreviewMaker::PreviewMaker(PictureNeeds needs) : m_needs(needs) {}

PicturePreview PreviewMaker::Make(const std::string& dest, Image decoded, bool sceneWanted) const {
    const bool scene = sceneWanted && m_needs.scene;
    PicturePreview preview;
    Image source = std::move(decoded);
    PixelSize picture = source.FullSize();
    if (!source.IsValid() && (m_needs.previewWidth > 0 || scene)) {
        Head head = ReadHead(dest);
        if (ThumbnailServes(head.thumbnail, head.frameWidth, head.frameHeight, scene)) {
            source = std::move(head.thumbnail);
            picture = {head.frameWidth, head.frameHeight};
        } else {
            source = DecodeAtOneEighth(dest);
            picture = source.FullSize();
        }
    }
    if (!source.IsValid()) return preview;
    preview.made = true;
    preview.picture = picture;
    if (scene) {
        preview.scene = source;
        preview.aspect = static_cast<double>(source.GetWidth()) / source.GetHeight();
    }
    if (m_needs.previewWidth > 0) preview.strip = std::move(source);
    return preview;
}

// The thumbnail serves when it is at least as large as what is made of it and shows the whole
// picture: cameras that letterbox a 3:2 picture into a 4:3 thumbnail would show bars.
bool PreviewMaker::ThumbnailServes(const Image& thumbnail, int frameWidth, int frameHeight, bool scene) const {
    if (!thumbnail.IsValid() || frameWidth <= 0 || frameHeight <= 0) return false;
    const int width = thumbnail.GetWidth();
    const int height = thumbnail.GetHeight();
    if (width < m_needs.previewWidth) return false;
    if (scene && (width < kSceneThumbnailWidth || height < kSceneThumbnailHeight)) return false;
    const double shown = static_cast<double>(width) / height;
    const double whole = static_cast<double>(frameWidth) / frameHeight;
    return std::abs(shown / whole - 1) <= kAspectTolerance;
}

}  // namespace kalvo
