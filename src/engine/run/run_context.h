#pragma once

#include <atomic>
#include <string>

#include "engine/model/copy_window.h"
#include "engine/model/file_list.h"
#include "engine/model/import_settings.h"
#include "platform/string_list.h"

namespace kalvo {

class CardService;
class RunClock;
class TextSource;

// What the copy worker works on, owned by the front end (one per window or terminal run) and worked
// on in place. Whether a run is on is the front end's to know (the window's run controller): while a
// worker is alive the front end leaves the counters, file list and inputs alone, and the run reads the
// settings and the card list once, when it starts. Only m_cancel is shared between the threads.
class RunContext {
public:
    RunContext(TextSource& texts, CardService& cards, RunClock& clock);
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    TextSource& Texts() const { return m_texts; }
    CardService& Cards() const { return m_cards; }
    RunClock& Clock() const { return m_clock; }

    ImportSettings m_settings;
    RunCounters m_counters;
    FileList m_files;
    // Set by the front end (abort, stop signals) to stop the run at its next check; the front end
    // clears it before a run starts.
    std::atomic<bool> m_cancel{false};
    // Input of a drop run: the dropped paths and their number (0 for every other run).
    StringList m_drop_paths;
    int m_drop_count = 0;
    // The folders of the detected cards, in letter order: the front end's, written on its thread only.
    // A run copies it when it takes the settings and hands the list it polls back (CardsPolled).
    StringList m_card_dirs;
    // The lossless rotation command that turns pictures upright: the jpgrotw beside the program.
    std::string m_turn_command;
    // Threads that share the picture work of a run; the copy stream and the worker have threads of
    // their own.
    int m_picture_workers;
    CopyWindow m_copy_window;

private:
    TextSource& m_texts;
    CardService& m_cards;
    RunClock& m_clock;
};

// The folders a run that is not a drop collects from and ejects afterwards: the detected cards `cards`
// when detection is on, else the manual folder list when that is chosen, else none.
StringList SourceFolders(const ImportSettings& settings, const StringList& cards);

}  // namespace kalvo
