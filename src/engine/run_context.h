#pragma once

#include <atomic>
#include <string>

#include "engine/file_list.h"
#include "engine/import_settings.h"
#include "engine/string_list.h"

namespace kalvo {

class CardService;
class RunClock;
class TextSource;

// What the copy worker works on, owned by the front end (one per window or terminal run) and worked
// on in place. While m_running is set the front end leaves the settings, counters, file list and
// inputs alone; only the two flags are shared between the threads.
class RunContext {
public:
    RunContext(TextSource& texts, CardService& cards, RunClock& clock);
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    // Marks a run as started: false, changing nothing, while another run is in progress; otherwise
    // clears m_cancel and sets m_running in one step, so that two starts never both succeed.
    bool TryBeginRun();

    // The abort button: asks the run in progress to stop; does nothing between runs, so the next run
    // starts unaffected.
    void RequestCancel();

    TextSource& Texts() const { return m_texts; }
    CardService& Cards() const { return m_cards; }
    RunClock& Clock() const { return m_clock; }

    ImportSettings m_settings;
    RunCounters m_counters;
    FileList m_files;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_running{false};
    // Input of a drop run: the dropped paths and their number (0 for every other run).
    StringList m_drop_paths;
    int m_drop_count = 0;
    // The folders of the detected cards joined by ",".
    std::string m_card_dirs;
    // The lossless rotation command that turns pictures upright: the jpgrotw beside the program.
    std::string m_turn_command;

private:
    TextSource& m_texts;
    CardService& m_cards;
    RunClock& m_clock;
};

}  // namespace kalvo
