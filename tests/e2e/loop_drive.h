#pragma once

#include <string>
#include <vector>

#include "e2e/child_process.h"
#include "support/temp_dir.h"

namespace kalvo::test {

// A small ext4 drive of its own: an image file in a temporary folder, mounted by the kernel through
// a loop device, unmounted when the object dies. A second real file system beside the one the tests
// run on, whose size is chosen so that it can be filled; no space is kept back for root.
class LoopDrive {
public:
    explicit LoopDrive(int mebibytes);
    ~LoopDrive();
    LoopDrive(const LoopDrive&) = delete;
    LoopDrive& operator=(const LoopDrive&) = delete;

    // Why such a drive cannot be had here: a reason to skip the test; empty when it can.
    static std::string Unavailable();

    bool Mounted() const { return m_mounted; }
    const std::string& Problem() const { return m_problem; }
    std::string MountPoint() const { return m_folder / "mnt"; }

private:
    bool Step(const std::vector<std::string>& argv);

    TempDir m_folder;
    bool m_mounted = false;
    std::string m_problem;
    int m_commands = 0;
};

}  // namespace kalvo::test
