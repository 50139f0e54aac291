#pragma once

#include <QFont>
#include <QImage>
#include <QString>

#include <string>

#include "platform/image.h"

class QLabel;

namespace kalvo {

// The picture strip (control 1018), drawn at the screen's device pixels: every handled file adds an
// entry (a small picture, a coloured bar for a movie or a skipped file, or an error text) below the
// visible part of its surface, and the timer scrolls it up into view, fast at first and slowing down
// at the end. Between runs it shows
// the logo picture, or grey without one.
//
// The surface is the visible strip (rows 0 to H - 1) with 1200 rows of room below it. Used on the
// thread of its control only, the user interface thread.
class PictureStrip {
public:
    // `logoPath` is the logo picture next to the program; it is read again at the end of each run.
    PictureStrip(QLabel& control, QString logoPath);

    // Entries for a run are written in a small fixed-pitch font, white on black. `smooth`
    // (m_bilinear): its pictures are resampled to the strip's width and sharpened rather than
    // stretched when drawn.
    void PrepareForRun(bool smooth);
    // `picture` is the picture's own size, which gives the entry its height whatever the preview's
    // (a thumbnail or a decode at one eighth has lost a fraction of a row).
    void AppendPicture(const Image& preview, PixelSize picture, const std::string& destPath);
    void AppendMovie(const std::string& destPath);
    void AppendSkip(const std::string& destPath);
    void AppendLoadError();
    // Brings the logo in below the last entries; the timer scrolls it into view.
    void ResetToIdle();
    // Timer 101: one scroll step.
    void ScrollStep();
    // Puts the visible part on the control.
    void Show();

    int Width() const { return m_width; }
    int VisibleHeight() const { return m_height; }
    int Pending() const { return m_pending; }
    // A copy of the whole surface, visible part and room below.
    QImage Surface() const;

    static constexpr int kRoomBelow = 1200;

private:
    void Scroll(int step);
    void CompleteScroll();
    void FinishEntry(int height);
    void DrawName(QPainter& painter, const QString& text);
    void DrawBar(int height, const QColor& fill, const QString& text);
    void CheckThread() const;

    QLabel& m_control;
    const QString m_logoPath;
    const int m_width;   // in the screen's device pixels, as everything drawn on the surface
    const int m_height;
    const double m_ratio;  // device pixels to the pixel
    QFont m_font;
    bool m_smooth = false;
    QImage m_surface;
    int m_pending = 0;          // how far the strip still scrolls to bring the newest entry into view
};

}  // namespace kalvo
