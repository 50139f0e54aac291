#include "progress/picture_strip.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QThread>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/pictures/small_picture.h"
#include "platform/image.h"
#include "progress/device_pixels.h"

namespace kalvo {
namespace {

const QColor kIdleGrey(128, 128, 128);
const QColor kMovieFill(64, 64, 128);
const QColor kSkipFill(64, 128, 64);
constexpr int kLoadErrorHeight = 30;
constexpr int kFontHeight = 10;
constexpr int kFontWidth = 5;

// The new file name an entry shows: the destination after its last separator.
QString NameOf(const std::string& destPath) {
    if (destPath.size() <= 1) return QString();
    const size_t slash = destPath.rfind('/');
    return QString::fromStdString(slash == std::string::npos ? destPath : destPath.substr(slash + 1));
}

// The preview in the strip's own pixel format. Drawing any other format has Qt convert it on its
// pool of threads, which costs more than the conversion for a picture this small.
QImage ViewOf(const Image& picture) {
    const int width = picture.GetWidth();
    const int height = picture.GetHeight();
    const int channels = picture.GetBpp() == 8 ? 1 : 3;
    QImage view(width, height, QImage::Format_RGB32);
    const uint8_t* from = picture.Pixels().data();
    for (int y = 0; y < height; ++y) {
        auto* to = reinterpret_cast<QRgb*>(view.scanLine(y));
        for (int x = 0; x < width; ++x, from += channels) to[x] = qRgb(from[0], from[channels / 2], from[channels - 1]);
    }
    return view;
}

// The height of an entry `width` wide for a picture of `picture`'s shape; 0 for one without size.
int EntryHeight(PixelSize picture, int width) {
    if (picture.width <= 0 || picture.height <= 0 || width <= 0) return 0;
    return static_cast<int>(static_cast<int64_t>(picture.height) * width / picture.width);
}

// The preview at exactly `width` x `height`, smoothed and sharpened; the preview as it is when that
// cannot be made.
Image Resampled(const Image& preview, int width, int height) {
    Image resampled = preview;
    if (height <= 0 || !RaiseToColour(resampled) || !resampled.Resample(width, height)) return preview;
    SharpenSmallPicture(resampled);
    return resampled;
}

// A fixed-pitch face 10 pixels high whose cells are 5 pixels wide, Japanese file names included;
// `ratio` device pixels to the pixel.
QFont StripFont(double ratio) {
    QFont font(QStringLiteral("IPAGothic"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(DevicePixels::Scaled(kFontHeight, ratio));
    const int natural = QFontMetrics(font).horizontalAdvance(QLatin1Char('0'));
    if (natural > 0) font.setStretch(std::max(1, 100 * DevicePixels::Scaled(kFontWidth, ratio) / natural));
    return font;
}

}  // namespace

PictureStrip::PictureStrip(QLabel& control, QString logoPath)
    : m_control(control),
      m_logoPath(std::move(logoPath)),
      m_width(DevicePixels::SizeOf(control).width()),
      m_height(DevicePixels::SizeOf(control).height()),
      m_ratio(DevicePixels::RatioOf(control)),
      m_font(StripFont(m_ratio)),
      m_surface(m_width, m_height + kRoomBelow, QImage::Format_RGB32) {
    const QImage logo(m_logoPath);
    if (logo.isNull()) {
        m_surface.fill(kIdleGrey);
        return;
    }
    m_surface.fill(Qt::black);
    QPainter painter(&m_surface);
    painter.fillRect(QRect(0, 0, m_width, m_height), QBrush(logo));
}

void PictureStrip::CheckThread() const { assert(QThread::currentThread() == m_control.thread()); }

void PictureStrip::PrepareForRun(bool smooth) {
    CheckThread();
    m_font = StripFont(m_ratio);
    m_smooth = smooth;
}

void PictureStrip::AppendPicture(const Image& preview, PixelSize picture, const std::string& destPath) {
    CheckThread();
    const int height = EntryHeight(picture, m_width);
    CompleteScroll();
    {
        QPainter painter(&m_surface);
        const QRect area(0, m_height, m_width, height);
        painter.drawImage(area, ViewOf(m_smooth ? Resampled(preview, m_width, height) : preview));
        painter.setPen(Qt::black);
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        DrawName(painter, NameOf(destPath));
    }
    FinishEntry(height);
}

void PictureStrip::AppendMovie(const std::string& destPath) {
    DrawBar(m_width * 48 / 64, kMovieFill, NameOf(destPath));
}

void PictureStrip::AppendSkip(const std::string& destPath) {
    DrawBar(m_width * 10 / 64, kSkipFill, QStringLiteral("SKIP:") + NameOf(destPath));
}

// Like every entry, the error text goes below the previous entry once that has come in whole.
void PictureStrip::AppendLoadError() {
    CheckThread();
    CompleteScroll();
    {
        QPainter painter(&m_surface);
        DrawName(painter, QStringLiteral("JPEG LOAD ERROR"));
    }
    FinishEntry(DevicePixels::Scaled(kLoadErrorHeight, m_ratio));
}

void PictureStrip::ResetToIdle() {
    CheckThread();
    CompleteScroll();
    const QImage logo(m_logoPath);
    QPainter painter(&m_surface);
    const QRect below(0, m_height, m_width, kRoomBelow);
    if (logo.isNull()) {
        painter.fillRect(below, kIdleGrey);
    } else {
        painter.setClipRect(below);
        painter.drawImage(below.topLeft(), logo);
    }
    m_pending = m_height;
}

// 20 % of what is left, at least one pixel: an entry of 100 pixels arrives in 21 ticks.
void PictureStrip::ScrollStep() {
    CheckThread();
    if (m_pending == 0) return;
    int step = static_cast<int>(-m_pending * 0.2);
    if (step == 0) step = -1;
    Scroll(step);
    m_pending += step;
    Show();
}

void PictureStrip::Show() {
    CheckThread();
    m_control.setPixmap(DevicePixels::Tagged(m_surface.copy(0, 0, m_width, m_height), m_control));
}

QImage PictureStrip::Surface() const { return m_surface.copy(); }

// Moves the whole surface by `step` rows, up when negative; the rows it uncovers keep what they held.
void PictureStrip::Scroll(int step) {
    const int rows = m_surface.height() - std::abs(step);
    if (step == 0 || rows <= 0) return;
    const qsizetype line = m_surface.bytesPerLine();
    uchar* bits = m_surface.bits();
    if (step < 0) {
        std::memmove(bits, bits + -step * line, static_cast<size_t>(rows * line));
    } else {
        std::memmove(bits + step * line, bits, static_cast<size_t>(rows * line));
    }
}

void PictureStrip::CompleteScroll() {
    if (m_pending != 0) Scroll(-m_pending);
    m_pending = 0;
}

void PictureStrip::FinishEntry(int height) {
    Show();
    m_pending = height;
}

void PictureStrip::DrawName(QPainter& painter, const QString& text) {
    painter.setFont(m_font);
    painter.setPen(Qt::white);
    painter.setBackground(Qt::black);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.drawText(QRect(1, m_height, m_width, kRoomBelow), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void PictureStrip::DrawBar(int height, const QColor& fill, const QString& text) {
    CheckThread();
    CompleteScroll();
    {
        QPainter painter(&m_surface);
        const QRect area(0, m_height, m_width, height);
        painter.fillRect(area, fill);
        painter.setPen(Qt::black);
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        DrawName(painter, text);
    }
    FinishEntry(height);
}

}  // namespace kalvo
