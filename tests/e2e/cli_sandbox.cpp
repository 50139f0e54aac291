/*
 * Gives a test a folder tree of its own with copies of the built programs, and runs them there so
 * that the tester's settings and desktop stay out of it. Each run gets its environment, work
 * folder and capture folder from Launch; the terminal variants then add to that launch before it
 * starts. A child that cannot be started ends in an exception, so an outcome handed back belongs
 * to a program that did start. Modules and the window program are put in place by the Install
 * methods, before the run that is to find them.
 */
#include "e2e/cli_sandbox.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string_view>

extern char** environ;

namespace kalvo::test {

namespace fs = std::filesystem;

namespace {

const std::string kBuiltPrograms = KALVO_BIN_DIR;

void CopyBuilt(const std::string& relative, const std::string& toFolder) {
    // copy_file keeps the permission bits, so the copies stay executable.
    fs::copy_file(kBuiltPrograms + "/" + relative, toFolder + "/" + fs::path(relative).filename().string(),
                  fs::copy_options::overwrite_existing);
}

// Variables that would point the program at the tester's own cards, pictures folder, import ledger
// or desktop (whose notifications the runs would show), or that a test sets itself; and the tester's
// locale, which would choose the language of the texts and of the system's reasons.
bool IsReplaced(std::string_view entry) {
    // Entries are matched by their beginning. The "=" keeps LANG= from also taking LANGUAGE=,
    // which is listed by itself, while LC_ has none so that it takes LC_ALL, LC_TIME and the rest.
    for (std::string_view name :
         {"KALVO_VOLUMES=", "HOME=", "XDG_CONFIG_HOME=", "XDG_PICTURES_DIR=", "XDG_STATE_HOME=", "LANG=",
          "LANGUAGE=", "LC_", "DBUS_SESSION_BUS_ADDRESS="})
        if (entry.starts_with(name)) return true;
    return false;
}

}  // namespace

// The folders come first, because copy_file does not create the folder it copies into.
CliSandbox::CliSandbox(std::string volumesName) : m_volumes(std::move(volumesName)) {
    for (const std::string& folder : {std::string("bin"), m_volumes, std::string("home"), std::string("capture")})
        fs::create_directories(m_root / folder);
    CopyBuilt("kalvo-cli", ProgramFolder());
    CopyBuilt("jpgrotw", ProgramFolder());
}

void CliSandbox::InstallEnglish() const { CopyBuilt("modules/kalvo_en", ProgramFolder()); }

void CliSandbox::InstallModuleShelf() const {
    fs::create_directories(ProgramFolder() + "/modules");
    for (const char* module : {"kalvo_en", "kalvo_jp_small", "kalvo_en_small"})
        CopyBuilt(std::string("modules/") + module, ProgramFolder() + "/modules");
}

void CliSandbox::InstallWindow() const { CopyBuilt("kalvo", ProgramFolder()); }

// Only the first place where `from` stands is changed. A text that is missing throws, so a test
// cannot go on with an unchanged module.
void CliSandbox::InstallEnglish(const std::string& from, const std::string& to) const {
    std::string text = ReadTextFile(kBuiltPrograms + "/modules/kalvo_en");
    const size_t at = text.find(from);
    if (at == std::string::npos) throw std::runtime_error("the English module holds no " + from);
    text.replace(at, from.size(), to);
    if (!WriteTextFile(ProgramFolder() + "/kalvo_en", text)) throw std::runtime_error("cannot write the module");
}

std::vector<std::string> CliSandbox::Environment() const {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!IsReplaced(*entry)) environment.emplace_back(*entry);
    environment.push_back("KALVO_VOLUMES=" + (m_root / m_volumes));
    environment.push_back("HOME=" + (m_root / "home"));
    environment.push_back("XDG_STATE_HOME=" + StateFolder());
    // With the LC_ entries dropped, LANG alone decides the locale, until a test's own changes
    // replace it.
    environment.push_back("LANG=C.UTF-8");
    environment.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/kalvo-test-bus");
    return environment;
}

ChildLaunch CliSandbox::Launch(const std::vector<std::string>& argv, const std::vector<std::string>& changes) const {
    ChildLaunch launch;
    launch.argv = argv;
    launch.environment = Environment();
    // "LANG=ja_JP.UTF-8" first removes LANG=C.UTF-8 and is then added, so the name never stands
    // there twice. A bare "HOME" only removes HOME=.
    for (const std::string& change : changes) {
        const std::string name = change.substr(0, change.find('=')) + "=";
        std::erase_if(launch.environment, [&](const std::string& entry) { return entry.starts_with(name); });
        if (change.find('=') != std::string::npos) launch.environment.push_back(change);
    }
    // A relative path or bare file name that a run writes to lands in the sandbox root, where a
    // test can look for it.
    launch.workFolder = m_root.Path();
    // Runs may go on side by side, each with its own capture.
    launch.captureFolder = m_root / ("capture/" + std::to_string(m_runs.fetch_add(1)));
    fs::create_directories(launch.captureFolder);
    return launch;
}

std::vector<std::string> CliSandbox::ProgramLine(const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv{ProgramFolder() + "/kalvo-cli"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
}

// A failing exit status is no exception here: tests compare it themselves.
ChildOutcome CliSandbox::RunLaunch(const ChildLaunch& launch) const {
    ChildOutcome outcome = RunChild(launch);
    if (!outcome.started) throw std::runtime_error("cannot start " + launch.argv[0]);
    return outcome;
}

ChildOutcome CliSandbox::Run(const std::vector<std::string>& arguments,
                             const std::vector<std::string>& variables) const {
    return RunLaunch(Launch(ProgramLine(arguments), variables));
}

ChildOutcome CliSandbox::RunOnTerminal(const std::vector<std::string>& arguments, const std::string& terminal) const {
    ChildLaunch launch = Launch(ProgramLine(arguments), {});
    launch.terminal = terminal;
    return RunLaunch(launch);
}

ChildOutcome CliSandbox::RunShownOnTerminal(const std::vector<std::string>& arguments, const std::string& terminal,
                                            const std::vector<std::string>& variables) const {
    ChildLaunch launch = Launch(ProgramLine(arguments), variables);
    launch.terminal = terminal;
    launch.outputOnTerminal = true;
    return RunLaunch(launch);
}

ChildOutcome CliSandbox::RunCommand(const std::vector<std::string>& argv,
                                    const std::vector<std::string>& changes) const {
    return RunLaunch(Launch(argv, changes));
}

// Returns while the program is still running; the caller gets the outcome from Finish.
std::unique_ptr<RunningChild> CliSandbox::Start(const std::vector<std::string>& arguments,
                                                const std::string& terminal) const {
    ChildLaunch launch = Launch(ProgramLine(arguments), {});
    launch.terminal = terminal;
    auto child = std::make_unique<RunningChild>(launch);
    if (!child->Started()) throw std::runtime_error("cannot start " + launch.argv[0]);
    return child;
}

// Paths are relative to `folder`, as in "200502/050214_100005.JPG", and sorted, since a directory
// is read in no fixed order. A folder that is not there gives an empty list.
std::vector<std::string> FilesUnder(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) files.push_back(fs::relative(it->path(), folder).string());
    std::sort(files.begin(), files.end());
    return files;
}

// A line break at the end adds no empty line: "a\nb\n" gives two lines, "a\n\nb" three.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace kalvo::test
