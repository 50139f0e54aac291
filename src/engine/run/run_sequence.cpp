#include "engine/run/run_sequence.h"

#include <chrono>
#include <cstdint>

#include "engine/collect/file_collection.h"
#include "engine/copy/copy_loop.h"
#include "engine/copy/entry_copier.h"
#include "engine/handoff/hand_off_list.h"
#include "engine/model/run_clock.h"
#include "engine/model/run_listener.h"
#include "engine/model/run_questions.h"
#include "engine/naming/naming_pass.h"
#include "engine/run/run_context.h"
#include "engine/run/run_finisher.h"
#include "platform/system_info.h"

namespace kalvo {
namespace {

constexpr std::chrono::milliseconds kConfirmationPoll{100};
constexpr char kHandOffTag[] = "kalvo";

}  // namespace

RunSequence::RunSequence(RunContext& context, RunListener& events, RunQuestions& questions)
    : m_context(context), m_events(events), m_questions(questions), m_texts(context.Texts()) {}

RunSequence::~RunSequence() = default;

RunResult RunSequence::Execute() {
    Prepare();
    Collect();
    NameFiles();
    Confirm();
    BeginCopyPhase();
    EndCopyLoop(CopyEntries());

    m_result.cancelled = m_context.m_cancel;
    RunFinisher finisher(m_context, m_settings, m_cards, m_events, m_questions, m_stats);
    if (m_result.cancelled) {
        finisher.FinishCancelled();
    } else {
        m_result.ejectResult = finisher.FinishNormally();
    }
    m_result.stats = m_stats;
    m_events.Receive(RunEnded{m_result});
    return m_result;
}

void RunSequence::Prepare() {
    m_events.Receive(RunStarted{});
    RunInput input = m_questions.TakeSettings();
    m_settings = std::move(input.settings);
    m_cards = std::move(input.cards);
    m_events.Receive(StatusText{m_texts.Preparing()});
}

void RunSequence::Collect() {
    const ImportSettings& settings = m_settings;
    FileList& files = m_context.m_files;
    files.SetExtensionList(settings.m_extensions);
    const CollectProgress progress = [this](const std::string& searchText) {
        m_events.Receive(FolderSearched{searchText});
    };
    // Every card folder and dropped item is read through the source the card service gives for it.
    const SourceMaker source = [&cards = m_context.Cards()](const std::string& path) {
        return cards.SourceFor(path);
    };
    if (m_context.m_drop_count != 0) {
        CollectFromPaths(files, SourcesOf(m_context.m_drop_paths, source), progress, m_context.m_cancel);
        return;
    }
    // A folder that is not there is no empty folder: the user asked for files that were not imported.
    for (const std::string& reason : CollectFromFolderList(
             files, SourcesOf(SourceFolders(settings, m_cards), source), progress, m_context.m_cancel))
        Report(RunStep::Collect, reason);
}

void RunSequence::Report(RunStep step, const std::string& reason) {
    const RunProblem problem{step, reason};
    m_result.problems.push_back(problem);
    m_questions.ShowProblem(problem);
}

void RunSequence::NameFiles() {
    m_events.Receive(StatusText{m_texts.ReadingShootingInfo()});
    if (m_context.m_cancel) return;
    const ImportSettings& settings = m_settings;
    const NamePatterns patterns{settings.naming, settings.thumbnaming, settings.outdir, settings.thumbdir};
    const NamingProgress progress = [this](const std::string& text, int index, int count) {
        m_events.Receive(FileNamed{text, index, count});
    };
    RunNamingPass(m_context.m_files, patterns, progress, settings.m_ex_upper, m_context.m_counters.m_counter_byday,
                  m_context.Clock().Now(), m_context.m_cancel,
                  settings.b_media_info ? MediaInfo::On : MediaInfo::Off);
}

void RunSequence::Confirm() {
    if (!m_settings.b_confirm || m_context.m_cancel || m_context.m_files.Count() == 0) return;
    m_events.Receive(PlanToConfirm{m_context.m_files.Entries()});
    m_events.Receive(StatusText{m_texts.WaitingForConfirmation()});
    ConfirmAnswer answer = m_questions.ConfirmationAnswer();
    while (answer == ConfirmAnswer::Pending && !m_context.m_cancel) {
        m_context.Clock().Sleep(kConfirmationPoll);
        answer = m_questions.ConfirmationAnswer();
    }
    if (answer != ConfirmAnswer::Stop) return;
    m_context.m_cancel = true;
    m_result.declined = true;
}

void RunSequence::BeginCopyPhase() {
    FileList& files = m_context.m_files;
    double totalBytes = 0;
    for (size_t i = 0; i < files.Count(); ++i) {
        FileEntry entry = files.Entry(i);
        entry.copied = false;
        files.SetEntry(i, entry);
        totalBytes += entry.size;
    }
    m_stats = ImportStats{};
    m_stats.totalBytes = totalBytes;
    m_stats.startTime = m_context.Clock().Now();
    m_events.Receive(CopyStarted{ProgressOf(m_stats, 0, static_cast<int>(files.Count()), m_stats.startTime)});
    OpenHandOffList();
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
    CopyJob job{.files = m_context.m_files,
                .cancel = m_context.m_cancel,
                .texts = m_context.Texts(),
                .cards = m_context.Cards(),
                .clock = m_context.Clock(),
                .turnCommand = m_context.m_turn_command,
                .window = m_context.m_copy_window,
                .pictureWorkers = m_context.m_picture_workers};
    EntryCopier copier(job, m_settings, m_events, m_stats, m_hand_off.get());
    CopyLoop loop(copier, job);
    return loop.Run(m_context.m_files.Count());
}

void RunSequence::EndCopyLoop(size_t stoppedAt) {
    const auto count = static_cast<int>(m_context.m_files.Count());
    const auto handled = static_cast<int>(stoppedAt);
    m_events.Receive(CopyEnded{ProgressOf(m_stats, handled, count, m_context.Clock().Now())});

    WriteHandOffList();
    RunCounters& counters = m_context.m_counters;
    counters.m_counter_odd += static_cast<int32_t>(m_stats.copiedCount);
    if (m_stats.copiedCount != 0) ++counters.m_counter_byday;
}

void RunSequence::WriteHandOffList() {
    if (!m_hand_off) return;
    std::string reason;
    if (!m_hand_off->WriteToFile(&reason)) Report(RunStep::HandOffList, reason);
    m_hand_off.reset();
}

}  // namespace kalvo
