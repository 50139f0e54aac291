#include "cli/cli_app.h"

#include <cstdio>

#include "app/command_line.h"
#include "app/program_start_counter.h"
#include "app/resource_source.h"
#include "app/settings_store.h"
#include "app/string_table.h"
#include "app/system_card_service.h"
#include "app/text_normalization.h"
#include "cli/terminal_run_view.h"
#include "cli/terminal_text.h"
#include "engine/run_context.h"
#include "engine/run_import.h"
#include "engine/system_run_clock.h"
#include "platform/system_info.h"
#include "platform/terminal.h"
#include "platform/volume_service_factory.h"

namespace kalvo {

namespace {

constexpr int kEjectFailedText = 108;
constexpr int kNoCardText = 127;

void PrintUsage() {
    std::fprintf(stderr,
                 "usage: kalvo-cli [-indir FOLDERS] [-outdir PATTERN] [-outfile PATTERN] [-accept LIST]\n"
                 "                 [-thumbnailoutdir PATTERN] [-thumbnailoutfile PATTERN] [-thumbnailwidth N]\n"
                 "                 [-autodetect on|off] [-confirm on|off] [-deleteorg on|off]\n"
                 "                 [-makethumbnails on|off] [-rotatebyexif on|off] [-smartcopy on|off]\n"
                 "                 [-addsn on|off] [-ow_addsn] [-ow_nocopy] [-ow_sndigits N] [-ow_snchar TEXT]\n"
                 "                 [-autoquit on|off] [-autoexec] [/FOLDER]\n");
}

std::string CommandLineText(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv{"kalvo-cli"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    return CommandLineFromArguments(static_cast<int>(argv.size()), argv.data());
}

// A message box of the window, as a terminal shows it.
void PrintMessage(const char* kind, const std::string& text) {
    std::fprintf(stderr, "Kalvo %s: %s\n", kind, MessageBoxBody(text).c_str());
}

void PrintError(const std::string& text) {
    PrintMessage("error", text);
}

// The words of the command line come from outside: a control byte in one must not reach the terminal.
std::string CommandLineErrorForTerminal(const CommandLineResult& result) {
    return CommandLineErrorText(result.error, EscapeForTerminal(result.word),
                                EscapeForTerminal(result.value));
}

}  // namespace

CliExit CliApp::Run() {
    // The profile lives next to the program as for the window; unlike the window the terminal keeps
    // the user's current folder, so relative paths on the command line mean what the user typed.
    SettingsStore store(ProgramFolder() + "Kalvo.ini");
    StringTable texts;
    ResourceSource resources = ResourceSource::InProgramFolder();
    ChooseLanguageModule(resources, store.ReadWindowSizeMode(), texts);

    ImportSettings settings;
    RunCounters counters;
    store.LoadSettings(settings, counters);
    CountProgramStart(counters, CurrentTime());

    CommandLineResult applied = ApplyCommandLine(CommandLineText(m_arguments), settings);
    if (!applied.accepted) {
        PrintError(CommandLineErrorForTerminal(applied));
        PrintUsage();
        store.SaveRunCounters(counters);
        return CliExit::BadCommandLine;
    }

    // The window shows an eject failure with the warning icon.
    SystemCardService cards(MakeVolumeService(), settings, texts.Text(kEjectFailedText),
                            [](const std::string& text) { PrintMessage("warning", text); });
    SystemRunClock clock;
    RunContext context(texts, cards, clock);
    context.m_settings = settings;
    context.m_counters = counters;

    // As the execute button does: the cleaned values first, then a card must be there when the
    // input is the detected cards.
    NormalizeSettingsText(context.m_settings);
    if (context.m_settings.b_auto_detect) context.m_card_dirs = cards.PollCards();
    if (context.m_settings.b_auto_detect && context.m_card_dirs.empty()) {
        PrintError(texts.Text(kNoCardText));
        store.SaveRunCounters(context.m_counters);
        return CliExit::FilesFailed;
    }

    TerminalRunView view(context, IsTerminal(Stream::Out) ? ProgressStyle::Bar : ProgressStyle::Lines, stdout,
                         stderr);
    InstallInterruptHandler(context.m_cancel);
    context.TryBeginRun();
    const RunResult result = RunImport(context, view);
    store.SaveRunCounters(context.m_counters);
    return result.Succeeded() ? CliExit::Ok : CliExit::FilesFailed;
}

}  // namespace kalvo
