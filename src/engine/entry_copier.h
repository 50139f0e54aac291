#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/copy_plan.h"
#include "engine/file_entry.h"
#include "engine/file_outcome.h"
#include "engine/file_transfer.h"
#include "engine/import_settings.h"
#include "engine/import_stats.h"
#include "engine/preview_pipeline.h"
#include "engine/run_texts.h"
#include "engine/written_files.h"

namespace kalvo {

class HandOffList;
class Image;
class RunContext;
class RunView;

// Whether the copy loop goes on after an entry.
enum class LoopStep {
    Handled,  // the entry was handled (copied, skipped or failed)
    Stopped,  // cancel was asked before the entry; it was not touched
};

// Handles one entry of the copy phase: its folders, its collision, the copy, the picture work, the
// source, the file time, and every report that goes with them. The copy is made and checked (and a
// picture turned) before it takes its name; its source is deleted last, once everything the copy
// needs is done.
class EntryCopier {
public:
    // `settings` are the run's own; `handOff` is null when the run keeps no hand-off list.
    EntryCopier(RunContext& context, const ImportSettings& settings, RunView& view, ImportStats& stats,
                HandOffList* handOff);

    LoopStep Handle(size_t index, size_t count);
    // Hands the last strip entry to the view: the end of the copy loop.
    void Finish();

private:
    void ReportStart(size_t index, size_t count);
    void ReportEnd(size_t index, size_t count);
    void PrepareFolders(const FileEntry& entry);
    CollisionOutcome Resolve(const FileEntry& entry, std::string& thumb, FileOutcome& outcome);
    void ReportSkip(const FileOutcome& outcome);
    FileResult Copy(const FileEntry& entry, CollisionOutcome decision, std::string& thumb, int64_t elapsed,
                    FileOutcome& outcome);
    bool MakeCopy(FileTransfer& transfer, const FileEntry& entry, Image& preview, FileOutcome& outcome);
    bool TurnPendingCopy(FileTransfer& transfer, const FileEntry& entry, Image& preview, FileOutcome& outcome);
    FileResult ClaimName(FileTransfer& transfer, const FileEntry& entry, CollisionOutcome decision,
                         std::string& thumb, FileOutcome& outcome);
    void MarkFailed(const FileEntry& entry, int drive, FileOutcome& outcome);
    void MarkCopied(const FileEntry& entry, int drive, FileOutcome& outcome);
    void ProcessPicture(const FileEntry& entry, Image& preview, std::string& thumb, int drive, FileOutcome& outcome);
    void MakeThumbnail(const FileEntry& entry, std::string& thumb, FileOutcome& outcome);
    void DeleteSource(const FileTransfer& transfer, FileOutcome& outcome);
    void AddProblem(FileOutcome& outcome, FileStep step, const std::string& reason, StepResult* stepResult = nullptr);
    int DriveIndexOf(const std::string& sourceFolder, const std::string& source);
    bool Cancelled() const;

    RunContext& m_context;
    const ImportSettings& m_settings;
    RunView& m_view;
    ImportStats& m_stats;
    HandOffList* m_hand_off;
    RunTexts m_texts;
    WrittenFiles m_written;
    ImportStats m_serials_before;  // the serial counts before the entry's first resolution
    size_t m_index = 0;            // the entry in hand
    std::map<std::string, int> m_drive_of_folder;  // drive index (-1: none) of each source folder met
    std::set<std::string> m_cleared_folders;       // destination folders cleared of stale copies
    PreviewPipeline m_previews;
};

}  // namespace kalvo
