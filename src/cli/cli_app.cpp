#include "cli/cli_app.h"

#include <atomic>
#include <chrono>
#include <cstdio>

#include "app/arrived_cards.h"
#include "app/builtin_strings.h"
#include "app/clock_command.h"
#include "app/imports_command.h"
#include "app/info_request.h"
#include "app/option_table.h"
#include "app/program_start.h"
#include "app/program_version.h"
#include "app/run_notification.h"
#include "app/terminal_text.h"
#include "app/text_normalization.h"
#include "cli/terminal_run_view.h"
#include "engine/run/run_import.h"
#include "engine/run/system_run_clock.h"
#include "platform/stop_signals.h"
#include "platform/system_info.h"
#include "platform/terminal.h"

namespace kalvo {

namespace {

// A message box of the window, as a terminal shows it.
void PrintMessage(const StringTable& texts, MessageIcon icon, const std::string& text) {
    std::fprintf(stderr, "%s\n", MessageForTerminal(texts, icon, text).c_str());
}

// The words of the command line come from outside: a control byte in one must not reach the terminal.
std::string CommandLineErrorForTerminal(const StringTable& texts, const CommandLineResult& result) {
    return CommandLineErrorText(texts, result.error, EscapeForTerminal(result.word),
                                EscapeForTerminal(result.value));
}

// How often a watch looks for new cards, as the window's timer does.
constexpr std::chrono::milliseconds kWatchPoll{1000};

// What every run of this start shares.
struct TerminalRuns {
    ProgramStart& start;
    SystemCardService& cards;
    std::atomic<bool>& cancel;
    StopSignals& stopSignals;
    bool notify;
};

// One import shown on the terminal; saves the run counters it counted and hands them back.
bool RunOnTerminal(const TerminalRuns& runs, const RunInput& input, RunCounters& counters) {
    SystemRunClock clock;
    const bool redraws = IsTerminal(Stream::Out) && !IsDumbTerminal();
    TerminalRunView view(runs.start.Texts(), redraws ? ProgressStyle::Bar : ProgressStyle::Lines, stdout,
                         stderr, &runs.stopSignals);
    const RunOutput output =
        RunImport(input, RunServices{runs.start.Texts(), runs.cards, clock}, runs.cancel, view, view);
    counters = output.counters;
    runs.start.Store().SaveRunCounters(counters);
    if (runs.notify) NotifyRunEnded(view.SummaryText());
    return output.result.Succeeded();
}

void SayWaiting(const StringTable& texts) {
    std::printf("%s\n", texts.Format(kWatchingText, {std::string("kalvo-cli")}).c_str());
    std::fflush(stdout);
}

// Imports every card as it comes, with the detected cards as the input whatever the settings say,
// until a stop signal; a signal during a run cancels that run as it cancels a single one. The waiting
// line is said again after each run, so that whoever reads the output knows the run is over.
CliExit WatchForCards(const TerminalRuns& runs, RunInput input) {
    SayWaiting(runs.start.Texts());
    input.settings.b_auto_detect = 1;
    input.settings.b_manual_detect = 0;
    const CardFolder folder = CardFolderOf(input.settings.m_CHECK_OTHERTHANDCIM);
    ArrivedCards arrived;
    bool succeeded = true;
    while (!runs.cancel) {
        input.cards = arrived.Arrived(runs.cards.PollCards(folder, input.settings.m_extensions));
        if (!input.cards.Empty()) {
            succeeded = RunOnTerminal(runs, input, input.counters) && succeeded;
            if (!runs.cancel) SayWaiting(runs.start.Texts());
            continue;
        }
        runs.stopSignals.WaitFor(kWatchPoll);
    }
    return succeeded ? CliExit::Ok : CliExit::FilesFailed;
}

}  // namespace

CliExit CliApp::Run() {
    // The profile lives next to the program as for the window; unlike the window the terminal keeps
    // the user's current folder, so relative paths on the command line mean what the user typed.
    ProgramStart start(ProgramFolder());
    const InfoRequestWords words = InfoRequestWordsIn(m_arguments);
    const InfoRequest asked = words.asked;
    if (asked == InfoRequest::Version) {
        std::printf("kalvo-cli %s\n", ProgramVersion());
        return CliExit::Ok;
    }
    start.Load(CurrentTime());
    const StringTable& texts = start.Texts();
    if (asked == InfoRequest::Help) {
        std::fputs(UsageText(texts).c_str(), stdout);
        return CliExit::Ok;
    }
    if (asked == InfoRequest::Imported || asked == InfoRequest::ForgetImported)
        return static_cast<CliExit>(AnswerImportsRequest(texts, words));
    if (asked == InfoRequest::ClockOffset || asked == InfoRequest::TimeShiftFor)
        return static_cast<CliExit>(AnswerClockRequest(texts, start.Store(), words));

    const CommandLineResult applied = start.ApplyArguments(m_arguments);
    if (!applied.accepted) {
        PrintMessage(texts, MessageIcon::Error, CommandLineErrorForTerminal(texts, applied));
        std::fputs(UsageText(texts).c_str(), stderr);
        start.Store().SaveRunCounters(start.Counters());
        return CliExit::BadCommandLine;
    }

    // The window shows an eject failure with the warning icon.
    const auto cards = start.MakeCardService(
        [&texts](const std::string& text) { PrintMessage(texts, MessageIcon::Warning, text); });
    RunInput input = MachineRunInput();
    input.settings = start.Settings();
    input.counters = start.Counters();

    // Without controls, the cleaning the window applies to what the user types happens here, so a run
    // sees the same settings whichever front end started it. Then, as the execute button does, a card
    // must be there when the input is the detected cards.
    NormalizeSettingsText(input.settings);
    const ImportSettings& settings = input.settings;
    // Ctrl+C, a closed terminal or the system going down cancel the run as the window's abort does.
    std::atomic<bool> cancel{false};
    StopSignals stopSignals(&cancel);
    const TerminalRuns runs{start, *cards, cancel, stopSignals, applied.notify.value_or(false)};
    if (applied.watch) return WatchForCards(runs, std::move(input));

    // What the desktop opened the program on is imported as a drop on the window is.
    for (const std::string& path : applied.openPaths) input.dropPaths.Append(path);
    if (settings.b_auto_detect && !input.IsDrop())
        input.cards = cards->PollCards(CardFolderOf(settings.m_CHECK_OTHERTHANDCIM), settings.m_extensions);
    if (settings.b_auto_detect && !input.IsDrop() && input.cards.Empty()) {
        PrintMessage(texts, MessageIcon::Error, texts.Text(kNoCardText));
        start.Store().SaveRunCounters(input.counters);
        return CliExit::FilesFailed;
    }

    RunCounters counters;
    return RunOnTerminal(runs, input, counters) ? CliExit::Ok : CliExit::FilesFailed;
}

}  // namespace kalvo
