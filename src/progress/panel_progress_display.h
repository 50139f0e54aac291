/*
 * Sends each run event by its type to the picture strip, the bar or the counter. Handlers set new
 * values and entries; the timer calls then scroll and ease the panels towards them.
 */
#pragma once

#include <QString>

#include <functional>

#include "progress/counter_panel.h"
#include "progress/picture_strip.h"
#include "progress/progress_bar_panel.h"
#include "progress/progress_display.h"

class QLabel;

namespace kalvo {

// The window's progress panels drawn on their surfaces: the picture strip, the progress bar and the
// counter panel.
class PanelProgressDisplay : public ProgressDisplay {
public:
    PanelProgressDisplay(QLabel& strip, QString logoPath, QLabel& bar, QLabel& counter, QImage digits,
                         std::function<bool()> running);

    int PictureWidth() const override { return m_strip.Width(); }
    // Only stored here: the strip gets it at the next CopyStarted, so a change during a copy
    // leaves that run's pictures alone.
    void SmoothPictures(bool smooth) override { m_smooth = smooth; }
    void Receive(const RunEvent& event) override;
    void ShowStrip() override { m_strip.Show(); }
    void ScrollStripStep() override { m_strip.ScrollStep(); }
    void ShowProgressBar() override;
    void EaseProgressStep() override { m_bar.EaseStep(); }
    void DrawCounterPanel() override { m_counter.Draw(); }

    const PictureStrip& Strip() const { return m_strip; }

private:
    void ShowFilesLeft(int count);
    // For index 3 of count 12 the counter gets 9 and the bar's target becomes 25.
    void StartFile(const FileStarted& file);
    void AddEntry(const StripEntry& entry);
    void Close(RunEnding ending);
    void Settle(AfterRun next);

    // The panels hold references to the constructor's labels, which must outlive this object.
    PictureStrip m_strip;
    ProgressBarPanel m_bar;
    CounterPanel m_counter;
    bool m_smooth = true;
};

}  // namespace kalvo
