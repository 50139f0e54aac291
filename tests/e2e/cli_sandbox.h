#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "e2e/child_process.h"
#include "support/temp_dir.h"

namespace kalvo::test {

// A private installation of kalvo-cli: copies of the program and jpgrotw in a program folder of their
// own (where Kalvo.ini and the language modules are looked for), an empty simulated volumes folder, a
// home folder, all below one temporary folder. Tests that each use one never share a settings file,
// a card or an output folder, and so run in parallel.
class CliSandbox {
public:
    // `volumesName` names the folder of the simulated drives, below the sandbox's folder.
    explicit CliSandbox(std::string volumesName = "volumes");

    // A path below the sandbox's folder.
    std::string operator/(const std::string& relative) const { return m_root / relative; }
    std::string ProgramFolder() const { return m_root / "bin"; }
    std::string IniPath() const { return ProgramFolder() + "/Kalvo.ini"; }
    // The root folder of simulated drive `letter`; it exists once something is written below it.
    std::string CardRoot(char letter = 'E') const { return m_root / (m_volumes + "/" + std::string(1, letter)); }

    // Puts the English language module next to the program copy.
    void InstallEnglish() const;
    // The same, with its first `from` replaced by `to`.
    void InstallEnglish(const std::string& from, const std::string& to) const;

    // Runs the program copy with `arguments`, in the sandbox's folder, with the simulated volumes;
    // `terminal` becomes its controlling terminal when given.
    ChildOutcome Run(const std::vector<std::string>& arguments, const std::string& terminal = {}) const;
    // Starts it so, with its standard output read by the test as it runs.
    std::unique_ptr<RunningChild> Start(const std::vector<std::string>& arguments,
                                        const std::string& terminal = {}) const;

private:
    std::vector<std::string> Environment() const;
    ChildLaunch Launch(const std::vector<std::string>& arguments) const;

    TempDir m_root;
    std::string m_volumes;
    mutable std::atomic<int> m_runs{0};
};

// The files (not folders) below `folder`, as sorted paths relative to it; empty when it is missing.
std::vector<std::string> FilesUnder(const std::string& folder);

// The lines of a program's output, without their line ends.
std::vector<std::string> LinesOf(const std::string& text);

}  // namespace kalvo::test
