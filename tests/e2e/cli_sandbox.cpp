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

// Variables that would point the program at the tester's own cards or pictures folder, or that a
// test sets itself.
bool IsReplaced(std::string_view entry, const std::vector<std::string>& variables) {
    for (std::string_view name : {"KALVO_VOLUMES=", "HOME=", "XDG_CONFIG_HOME=", "XDG_PICTURES_DIR="})
        if (entry.starts_with(name)) return true;
    for (const std::string& variable : variables)
        if (entry.starts_with(variable.substr(0, variable.find('=') + 1))) return true;
    return false;
}

}  // namespace

CliSandbox::CliSandbox(std::string volumesName) : m_volumes(std::move(volumesName)) {
    for (const std::string& folder : {std::string("bin"), m_volumes, std::string("home"), std::string("capture")})
        fs::create_directories(m_root / folder);
    CopyBuilt("kalvo-cli", ProgramFolder());
    CopyBuilt("jpgrotw", ProgramFolder());
}

void CliSandbox::InstallEnglish() const { CopyBuilt("modules/kalvo_en", ProgramFolder()); }

std::vector<std::string> CliSandbox::Environment(const std::vector<std::string>& variables) const {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!IsReplaced(*entry, variables)) environment.emplace_back(*entry);
    environment.push_back("KALVO_VOLUMES=" + (m_root / m_volumes));
    environment.push_back("HOME=" + (m_root / "home"));
    environment.insert(environment.end(), variables.begin(), variables.end());
    return environment;
}

ChildOutcome CliSandbox::Run(const std::vector<std::string>& arguments,
                             const std::vector<std::string>& variables) const {
    ChildLaunch launch;
    launch.argv.push_back(ProgramFolder() + "/kalvo-cli");
    launch.argv.insert(launch.argv.end(), arguments.begin(), arguments.end());
    launch.environment = Environment(variables);
    launch.workFolder = m_root.Path();
    // Runs may go on side by side, each with its own capture.
    launch.captureFolder = m_root / ("capture/" + std::to_string(m_runs.fetch_add(1)));
    fs::create_directories(launch.captureFolder);
    ChildOutcome outcome = RunChild(launch);
    if (!outcome.started) throw std::runtime_error("cannot start " + launch.argv[0]);
    return outcome;
}

std::vector<std::string> FilesUnder(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) files.push_back(fs::relative(it->path(), folder).string());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace kalvo::test
