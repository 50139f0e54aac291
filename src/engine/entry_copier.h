#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/file_entry.h"
#include "engine/file_transfer.h"
#include "engine/import_stats.h"
#include "engine/run_texts.h"

namespace kalvo {

class HandOffList;
class RunContext;
class RunView;

// Whether the copy loop goes on after an entry.
enum class LoopStep {
    Handled,  // the entry was handled (copied, skipped or failed)
    Stopped,  // cancel was asked before the entry; it was not touched
};

// Handles one entry of the copy phase: its folders, its collision, the copy, the source, the picture
// work, the file time, and every report that goes with them.
class EntryCopier {
public:
    // `handOff` is null when the run keeps no hand-off list.
    EntryCopier(RunContext& context, RunView& view, ImportStats& stats, HandOffList* handOff);

    LoopStep Handle(size_t index, size_t count);

private:
    void ReportStart(size_t index, size_t count);
    void Copy(size_t index, FileEntry& entry, const std::string& source, const std::string& dest,
              const std::string& thumb, int64_t elapsed);
    void MarkFailed(size_t index, FileEntry& entry, int drive);
    void MarkCopied(size_t index, FileEntry& entry, const std::string& source, const std::string& dest, int drive);
    void ProcessPicture(const FileEntry& entry, const std::string& dest, const std::string& thumb, int drive);
    void ReportEnd(size_t index, size_t count);
    int DriveIndexOf(const std::string& sourceFolder, const std::string& source);
    bool Cancelled() const;

    RunContext& m_context;
    RunView& m_view;
    ImportStats& m_stats;
    HandOffList* m_hand_off;
    RunTexts m_texts;
    FileTransfer m_transfer;
    std::map<std::string, int> m_drive_of_folder;  // drive index (-1: none) of each source folder met
};

}  // namespace kalvo
