#include "e2e/loop_drive.h"

#include <unistd.h>

#include <filesystem>

#include "e2e/fuse_drive.h"

namespace kalvo::test {

namespace fs = std::filesystem;

LoopDrive::LoopDrive(int mebibytes) {
    fs::create_directories(MountPoint());
    const std::string image = m_folder / "drive.img";
    if (!WriteTextFile(image, "")) {
        m_problem = "writing " + image;
        return;
    }
    fs::resize_file(image, static_cast<uintmax_t>(mebibytes) << 20);
    // Without a journal and a reserve for root, nearly all of a small image holds files.
    m_mounted = Step({SystemProgram("mkfs.ext4"), "-q", "-F", "-O", "^has_journal", "-m", "0", image}) &&
                Step({SystemProgram("mount"), "-o", "loop", image, MountPoint()});
}

LoopDrive::~LoopDrive() {
    if (!m_mounted) return;
    // A lazy unmount still takes the drive away from a test that left a file open on it.
    if (!Step({SystemProgram("umount"), MountPoint()})) Step({SystemProgram("umount"), "-l", MountPoint()});
}

std::string LoopDrive::Unavailable() {
    if (!fs::exists("/dev/loop-control")) return "the kernel has no loop devices (no /dev/loop-control)";
    for (const char* program : {"mkfs.ext4", "mount", "umount"})
        if (SystemProgram(program).empty()) return std::string(program) + " is not installed (scripts/install-deps.sh)";
    if (geteuid() != 0) return "mounting an image takes root";
    return {};
}

bool LoopDrive::Step(const std::vector<std::string>& argv) {
    const ChildOutcome outcome = RunSystemCommand(argv, m_folder, m_commands);
    if (outcome.exitCode == 0) return true;
    m_problem = argv[0] + " failed (" + std::to_string(outcome.exitCode) + "): " + outcome.out + outcome.err;
    return false;
}

}  // namespace kalvo::test
