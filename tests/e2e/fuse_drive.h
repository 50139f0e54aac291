#pragma once

#include <string>
#include <vector>

#include "e2e/child_process.h"
#include "support/temp_dir.h"

namespace kalvo::test {

// The file systems of the drives card readers and cameras hand over, as FUSE mounts them: neither has
// the no-replace rename nor hard links, both look names up without regard to case and give each
// spelling of a name a number of its own, and the FAT one keeps no permissions at all.
enum class FuseFileSystem {
    Exfat,  // a mkfs.exfat image on a loop device, mounted with mount.exfat-fuse
    Fat,    // a mkfs.vfat image file, mounted with fusefat
};

// The path of the system program `name`, empty when it is not installed.
std::string SystemProgram(const std::string& name);

// Runs the system program of `argv` in `folder`, its output caught in the next of the folder's
// capture folders (`commands` counts them).
ChildOutcome RunSystemCommand(const std::vector<std::string>& argv, const TempDir& folder, int& commands);

// "exFAT" or "FAT", for test names and messages.
const char* NameOf(FuseFileSystem system);

// A 32 MiB drive of `system` in a temporary folder, unmounted when the object dies, whatever the
// test did. An exFAT image's loop device is let go as soon as the drive is mounted (mount.exfat-fuse
// mounts block devices only for root), so the system frees it with the unmount.
class FuseDrive {
public:
    explicit FuseDrive(FuseFileSystem system);
    ~FuseDrive();
    FuseDrive(const FuseDrive&) = delete;
    FuseDrive& operator=(const FuseDrive&) = delete;

    // Why a drive of `system` cannot be had here: a reason to skip the test; empty when it can.
    static std::string Unavailable(FuseFileSystem system);

    bool Mounted() const { return m_mounted; }
    const std::string& Problem() const { return m_problem; }
    std::string MountPoint() const { return m_folder / "mnt"; }

private:
    bool Make();
    bool MakeExfat(const std::string& image);
    ChildOutcome Command(const std::vector<std::string>& argv);
    bool Step(const std::vector<std::string>& argv);
    bool Fail(const std::string& program, const ChildOutcome& outcome);

    FuseFileSystem m_system;
    TempDir m_folder;
    bool m_mounted = false;
    std::string m_problem;
    int m_commands = 0;
};

}  // namespace kalvo::test
