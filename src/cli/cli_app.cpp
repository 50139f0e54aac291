#include "cli/cli_app.h"

#include <atomic>
#include <cstdio>

#include "app/clock_command.h"
#include "app/imports_command.h"
#include "app/info_request.h"
#include "app/option_table.h"
#include "app/program_start.h"
#include "app/program_version.h"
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
    SystemRunClock clock;
    RunInput input = MachineRunInput();
    input.settings = start.Settings();
    input.counters = start.Counters();

    // Without controls, the cleaning the window applies to what the user types happens here, so a run
    // sees the same settings whichever front end started it. Then, as the execute button does, a card
    // must be there when the input is the detected cards.
    NormalizeSettingsText(input.settings);
    const ImportSettings& settings = input.settings;
    if (settings.b_auto_detect) input.cards = cards->PollCards(CardFolderOf(settings.m_CHECK_OTHERTHANDCIM));
    if (settings.b_auto_detect && input.cards.Empty()) {
        PrintMessage(texts, MessageIcon::Error, texts.Text(kNoCardText));
        start.Store().SaveRunCounters(input.counters);
        return CliExit::FilesFailed;
    }

    // Ctrl+C, a closed terminal or the system going down cancel the run as the window's abort does.
    std::atomic<bool> cancel{false};
    StopSignals stopSignals(&cancel);
    const bool redraws = IsTerminal(Stream::Out) && !IsDumbTerminal();
    TerminalRunView view(texts, redraws ? ProgressStyle::Bar : ProgressStyle::Lines, stdout, stderr,
                         &stopSignals);
    const RunOutput output = RunImport(input, RunServices{start.Texts(), *cards, clock}, cancel, view, view);
    start.Store().SaveRunCounters(output.counters);
    return output.result.Succeeded() ? CliExit::Ok : CliExit::FilesFailed;
}

}  // namespace kalvo
