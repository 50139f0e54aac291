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
// on in place. While a worker is alive the front end leaves the counters, file list and inputs alone;
// the run reads the settings once, when it starts. Only the flags are shared between the threads.
//
// Two facts are kept apart: m_running says the controls are disabled (the run has not yet reached
// its closing message), while a worker stays alive through the closing message, the blinking and
// the close request, until RunImport returns. A new run starts only when no worker is alive.
class RunContext {
public:
    RunContext(TextSource& texts, CardService& cards, RunClock& clock);
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    // Marks a run as started: false, changing nothing, while a worker is alive; otherwise marks a
    // worker alive, clears m_cancel and sets m_running, so that two starts never both succeed.
    bool TryBeginRun();

    // True from a successful TryBeginRun until RunImport has returned.
    bool WorkerAlive() const { return m_worker_alive; }
    // Called by RunImport as it returns; front ends never call it.
    void EndWorker() { m_worker_alive = false; }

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
    // The folders of the detected cards, in letter order.
    StringList m_card_dirs;
    // The lossless rotation command that turns pictures upright: the jpgrotw beside the program.
    std::string m_turn_command;
    // Threads that share the picture work of a run, the worker's own included (1: the worker alone).
    int m_picture_workers;

private:
    std::atomic<bool> m_worker_alive{false};
    TextSource& m_texts;
    CardService& m_cards;
    RunClock& m_clock;
};

// The folders a run that is not a drop collects from and ejects afterwards: the detected cards when
// detection is on, else the manual folder list when that is chosen, else none.
StringList SourceFolders(const ImportSettings& settings, const RunContext& context);

}  // namespace kalvo
