#include "progress/panel_progress_display.h"

#include <utility>

namespace kalvo {

PanelProgressDisplay::PanelProgressDisplay(QLabel& strip, QString logoPath, QLabel& bar, QLabel& counter,
                                           QImage digits, std::function<bool()> running)
    : m_strip(strip, std::move(logoPath)), m_bar(bar, std::move(running)), m_counter(counter, std::move(digits)) {}

// The counter counts the files named so far while the run names them, then the files still to
// handle; the bar follows the files handled.
void PanelProgressDisplay::Receive(const RunEvent& event) {
    std::visit(Overloaded{
                   [this](const RunStarted&) { ShowFilesLeft(0); },
                   [this](const FileNamed& named) { ShowFilesLeft(named.index); },
                   [this](const CopyStarted&) { m_strip.PrepareForRun(m_smooth); },
                   [this](const FileStarted& file) { StartFile(file); },
                   [this](const CopyEnded& end) { ShowFilesLeft(end.progress.count - end.progress.handled); },
                   [this](const StripEntry& entry) { AddEntry(entry); },
                   [this](const RunClosing& closing) { Close(closing.ending); },
                   [this](const RunSettled& settled) { Settle(settled.next); },
                   [](const auto&) {},
               },
               event);
}

void PanelProgressDisplay::ShowProgressBar() {
    m_bar.Draw();
    m_bar.Show();
}

void PanelProgressDisplay::ShowFilesLeft(int count) {
    m_counter.SetFilesLeft(count);
    m_counter.Draw();
}

// The bar keeps the share of the files before this one until the next file moves it on.
void PanelProgressDisplay::StartFile(const FileStarted& file) {
    ShowFilesLeft(file.count - file.index);
    m_bar.SetPulsePhase(0);
    m_bar.SetTarget(static_cast<double>(file.index) / file.count * 100);
}

void PanelProgressDisplay::AddEntry(const StripEntry& entry) {
    switch (entry.kind) {
        case StripEntryKind::Picture: m_strip.AppendPicture(entry.preview, entry.picture, entry.dest); return;
        case StripEntryKind::Movie: m_strip.AppendMovie(entry.dest); return;
        case StripEntryKind::Skip: m_strip.AppendSkip(entry.dest); return;
        case StripEntryKind::LoadError: m_strip.AppendLoadError(); return;
    }
}

// While the closing message is up the bar is full when files were copied and empty when none were;
// a cancelled run's bar stays as it was until the run settles.
void PanelProgressDisplay::Close(RunEnding ending) {
    if (ending == RunEnding::Copied) m_bar.SetTarget(100);
    if (ending == RunEnding::NothingCopied) m_bar.SetTarget(0);
    ShowProgressBar();
}

void PanelProgressDisplay::Settle(AfterRun next) {
    m_bar.SetTarget(0);
    ShowProgressBar();
    if (next == AfterRun::ShowIdle) m_strip.ResetToIdle();
}

}  // namespace kalvo
