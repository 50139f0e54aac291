#include "engine/run/run_sequence.h"

#include <chrono>
#include <cstdint>
#include <optional>

#include "engine/collect/file_collection.h"
#include "engine/copy/backup_copies.h"
#include "engine/copy/copy_loop.h"
#include "engine/copy/entry_copier.h"
#include "engine/copy/ledger_check.h"
#include "engine/handoff/hand_off_list.h"
#include "engine/ledger/run_ledger.h"
#include "engine/model/run_clock.h"
#include "engine/model/run_listener.h"
#include "engine/model/run_questions.h"
#include "engine/naming/naming_pass.h"
#include "engine/run/run_finisher.h"
#include "platform/free_space.h"
#include "platform/system_info.h"

namespace kalvo {
namespace {

constexpr std::chrono::milliseconds kConfirmationPoll{100};
constexpr char kHandOffTag[] = "kalvo";

}  // namespace

RunSequence::RunSequence(const RunInput& input, const RunServices& services, std::atomic<bool>& cancel,
                         RunListener& events, RunQuestions& questions)
    : m_input(input),
      m_settings(input.settings),
      m_services(services),
      m_cancel(cancel),
      m_events(events),
      m_questions(questions),
      m_texts(services.texts) {
    m_output.counters = input.counters;
}

// Defined here, where HandOffList is a complete type, which deleting it through m_hand_off needs.
RunSequence::~RunSequence() = default;

RunOutput RunSequence::Execute() {
    Prepare();
    Collect();
    NameFiles();
    Confirm();
    BeginCopyPhase();
    EndCopyLoop(CopyEntries());

    m_output.result.cancelled = m_cancel;
    RunFinisher finisher(m_input, m_services, m_events, m_questions, m_stats);
    if (m_output.result.cancelled) {
        finisher.FinishCancelled();
    } else {
        m_output.result.ejectResult = finisher.FinishNormally();
    }
    m_output.result.stats = m_stats;
    m_events.Receive(RunEnded{m_output.result});
    return std::move(m_output);
}

void RunSequence::Prepare() {
    m_events.Receive(RunStarted{});
    m_events.Receive(StatusText{m_texts.Preparing()});
}

void RunSequence::Collect() {
    const ImportSettings& settings = m_settings;
    FileList& files = m_output.files;
    files.SetExtensionList(settings.m_extensions);
    files.SetCollectsCompanions(settings.b_companions);
    const CollectProgress progress = [this](const std::string& searchText) {
        m_events.Receive(FolderSearched{searchText});
    };
    // Every card folder and dropped item is read through the source the card service gives for it.
    const SourceMaker source = [&cards = m_services.cards](const std::string& path) {
        return cards.SourceFor(path);
    };
    if (m_input.IsDrop()) {
        CollectFromPaths(files, SourcesOf(m_input.dropPaths, source), progress, m_cancel);
        return;
    }
    // A folder that is not there is no empty folder: the user asked for files that were not imported.
    for (const std::string& reason :
         CollectFromFolderList(files, SourcesOf(m_input.SourceFolders(), source), progress, m_cancel))
        Report(RunStep::Collect, reason);
}

void RunSequence::Report(RunStep step, const std::string& reason, bool warning) {
    const RunProblem problem{step, reason, warning};
    m_output.result.problems.push_back(problem);
    m_questions.ShowProblem(problem);
}

void RunSequence::NameFiles() {
    m_events.Receive(StatusText{m_texts.ReadingShootingInfo()});
    if (m_cancel) return;
    const ImportSettings& settings = m_settings;
    const NamePatterns patterns{settings.naming, settings.thumbnaming, settings.outdir, settings.thumbdir,
                                  settings.m_backup_dir};
    const NamingProgress progress = [this](const std::string& text, int index, int count) {
        m_events.Receive(FileNamed{text, index, count});
    };
    // Both front ends refuse clock settings that do not read (CheckClockSettings) before a run starts.
    ClockRulesError error = ClockRulesError::None;
    std::string unread;
    const ClockRules clock =
        ClockRules::From(settings.m_time_shift, settings.m_time_zone, settings.m_camera_time_shifts, error, unread)
            .value_or(ClockRules());
    RunNamingPass(m_output.files, patterns, progress, settings.m_ex_upper, m_input.counters.m_counter_byday,
                  m_services.clock.Now(), m_cancel,
                  settings.b_media_info ? MediaInfo::On : MediaInfo::Off, clock);
}

void RunSequence::Confirm() {
    if (!m_settings.b_confirm || m_cancel || m_output.files.Count() == 0) return;
    m_events.Receive(PlanToConfirm{m_output.files.Entries()});
    m_events.Receive(StatusText{m_texts.WaitingForConfirmation()});
    ConfirmAnswer answer = m_questions.ConfirmationAnswer();
    while (answer == ConfirmAnswer::Pending && !m_cancel) {
        m_services.clock.Sleep(kConfirmationPoll);
        answer = m_questions.ConfirmationAnswer();
    }
    if (answer != ConfirmAnswer::Stop) return;
    m_cancel = true;
    m_output.result.declined = true;
}

void RunSequence::BeginCopyPhase() {
    FileList& files = m_output.files;
    double totalBytes = 0;
    for (size_t i = 0; i < files.Count(); ++i) {
        FileEntry entry = files.Entry(i);
        entry.copied = false;
        files.SetEntry(i, entry);
        totalBytes += entry.size;
    }
    m_stats = ImportStats{};
    m_stats.totalBytes = totalBytes;
    m_stats.startTime = m_services.clock.Now();
    m_events.Receive(CopyStarted{ProgressOf(m_stats, 0, static_cast<int>(files.Count()), m_stats.startTime)});
    WarnOfBackupSpace();
    OpenHandOffList();
}

// A warning, not a stop: the files that fit are backed up, and each one that does not keeps its source.
// A drive that is not there says so with each file.
void RunSequence::WarnOfBackupSpace() {
    if (m_settings.m_backup_dir.empty() || m_output.files.Count() == 0) return;
    const std::string drive = BackupDriveFolder(m_settings.m_backup_dir);
    const std::optional<uint64_t> free = FreeBytesOf(drive);
    if (!free || static_cast<double>(*free) >= m_stats.totalBytes) return;
    Report(RunStep::Backup, m_texts.BackupMayNotFit(drive, static_cast<double>(*free), m_stats.totalBytes), true);
}

void RunSequence::OpenHandOffList() {
    const ImportSettings& settings = m_settings;
    // An empty folder setting names no folder; the list would otherwise land in the root.
    if (!settings.m_CHECK_LUMRA_SUPPORT || settings.m_EDIT_LUMRA_DIR.empty()) return;
    m_hand_off = std::make_unique<HandOffList>(settings.m_EDIT_LUMRA_DIR + kPathSeparator, kHandOffTag);
    // The file stays until the new list replaces it: a run that cannot write it back loses nothing.
    std::string reason;
    if (m_hand_off->ReadFromFile(&reason) != HandOffRead::Unreadable) return;
    // Written back, this run's list would replace the entries of earlier runs that could not be read:
    // the file is left as it is, and this run's copies are not added to it.
    Report(RunStep::HandOffList, reason);
    m_hand_off.reset();
}

size_t RunSequence::CopyEntries() {
    CopyJob job{.files = m_output.files,
                .cancel = m_cancel,
                .texts = m_services.texts,
                .cards = m_services.cards,
                .clock = m_services.clock,
                .turnCommand = m_input.turnCommand,
                .window = m_input.copyWindow,
                .pictureWorkers = m_input.pictureWorkers};
    std::unique_ptr<RunLedger> ledger = OpenLedger();
    std::optional<LedgerCheck> check;
    if (ledger) check.emplace(*ledger);
    EntryCopier copier(job, m_settings, m_events, m_stats, m_hand_off.get(), check ? &*check : nullptr);
    CopyLoop loop(copier, job);
    const size_t stoppedAt = loop.Run(m_output.files.Count());
    // Not a failure: the copies were compared, only not from the disk, and the user is to know that.
    if (!copier.VerifiedFromMemoryIn().empty())
        Report(RunStep::Verify, m_texts.VerifiedFromMemory(copier.VerifiedFromMemoryIn()), true);
    return stoppedAt;
}

// Only a run that skips what was imported before touches the ledger; one that cannot use it imports
// everything, and says so once.
std::unique_ptr<RunLedger> RunSequence::OpenLedger() {
    if (!m_settings.b_skip_imported) return nullptr;
    auto ledger = std::make_unique<RunLedger>(m_input.ledgerPath, m_input.ledgerBusyTimeout, m_stats.startTime,
                                              [this](const LedgerResult& fault) { ReportLedgerFault(fault); });
    ledger->Open();
    return ledger;
}

// A warning: nothing is lost, the run only skips nothing from now on. A damaged file set aside says
// so itself, and the new ledger is used.
void RunSequence::ReportLedgerFault(const LedgerResult& fault) {
    const bool failed = fault.status == LedgerStatus::Failed;
    Report(RunStep::Ledger, failed ? m_texts.LedgerFault(fault.reason) : fault.reason, true);
}

void RunSequence::EndCopyLoop(size_t stoppedAt) {
    const auto count = static_cast<int>(m_output.files.Count());
    const auto handled = static_cast<int>(stoppedAt);
    m_events.Receive(CopyEnded{ProgressOf(m_stats, handled, count, m_services.clock.Now())});

    WriteHandOffList();
    RunCounters& counters = m_output.counters;
    counters.m_counter_odd += static_cast<int32_t>(m_stats.copiedCount);
    if (m_stats.copiedCount != 0) ++counters.m_counter_byday;
}

// Does nothing when no list was opened. A failed write becomes a problem of the run and does not
// stop it; the list in memory is dropped either way.
void RunSequence::WriteHandOffList() {
    if (!m_hand_off) return;
    std::string reason;
    if (!m_hand_off->WriteToFile(&reason)) Report(RunStep::HandOffList, reason);
    m_hand_off.reset();
}

}  // namespace kalvo
