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
// home folder and a state folder (XDG_STATE_HOME, left for the program to make), all below one
// temporary folder. The programs run in the locale C.UTF-8 unless a test sets another: without a
// module they speak their own Japanese, and the system's reasons are English. Tests that each use one
// never share a settings file, a card, a ledger or an output folder, and so run in parallel.
class CliSandbox {
public:
    // `volumesName` names the folder of the simulated drives, below the sandbox's folder.
    explicit CliSandbox(std::string volumesName = "volumes");

    // A path below the sandbox's folder.
    std::string operator/(const std::string& relative) const { return m_root / relative; }
    std::string ProgramFolder() const { return m_root / "bin"; }
    std::string IniPath() const { return ProgramFolder() + "/Kalvo.ini"; }
    // The user's state folder, which holds the import ledger.
    std::string StateFolder() const { return m_root / "state"; }
    std::string LedgerPath() const { return StateFolder() + "/kalvo/imported.db"; }
    // The root folder of simulated drive `letter`; it exists once something is written below it.
    std::string CardRoot(char letter = 'E') const { return m_root / (m_volumes + "/" + std::string(1, letter)); }

    // Puts the English language module next to the program copy.
    void InstallEnglish() const;
    // The same, with its first `from` replaced by `to`.
    void InstallEnglish(const std::string& from, const std::string& to) const;

    // Puts the shipped language modules on their shelf beside the program copy, as installed.
    void InstallModuleShelf() const;

    // Puts a copy of the window program kalvo next to kalvo-cli.
    void InstallWindow() const;

    // Runs the program copy with `arguments`, in the sandbox's folder, with the simulated volumes and
    // the variables `variables` ("NAME=value") set besides.
    ChildOutcome Run(const std::vector<std::string>& arguments,
                     const std::vector<std::string>& variables = {}) const;
    // Runs it so with `terminal` as its controlling terminal.
    ChildOutcome RunOnTerminal(const std::vector<std::string>& arguments, const std::string& terminal) const;
    // Runs it so with its standard output on `terminal` too, as a shell runs it, and the variables
    // `variables` set besides: what it printed there is read on the terminal's near side.
    ChildOutcome RunShownOnTerminal(const std::vector<std::string>& arguments, const std::string& terminal,
                                    const std::vector<std::string>& variables) const;
    // Starts it so, with its standard output read by the test as it runs.
    std::unique_ptr<RunningChild> Start(const std::vector<std::string>& arguments,
                                        const std::string& terminal = {}) const;
    // Runs the command `argv` as Run runs the program, with the environment changed: each item of
    // `changes` is "NAME=value" to set a variable or "NAME" to remove it.
    ChildOutcome RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& changes = {}) const;

private:
    std::vector<std::string> Environment() const;
    std::vector<std::string> ProgramLine(const std::vector<std::string>& arguments) const;
    ChildLaunch Launch(const std::vector<std::string>& argv, const std::vector<std::string>& changes) const;
    ChildOutcome RunLaunch(const ChildLaunch& launch) const;

    TempDir m_root;
    std::string m_volumes;
    mutable std::atomic<int> m_runs{0};
};

// The files (not folders) below `folder`, as sorted paths relative to it; empty when it is missing.
std::vector<std::string> FilesUnder(const std::string& folder);

// The lines of a program's output, without their line ends.
std::vector<std::string> LinesOf(const std::string& text);

}  // namespace kalvo::test
