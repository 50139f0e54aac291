/*
 * Builds a FAT or exFAT image in a temporary folder by running system programs, mounts it through
 * FUSE, and unmounts it in the destructor. The constructor calls Make, whose steps run in order
 * and end at the first failure; that leaves m_mounted false and the reason in m_problem, so a
 * caller has to ask Mounted() before using the drive. The programs are started through
 * RunSystemCommand, with m_commands numbering their capture folders.
 */
#include "e2e/fuse_drive.h"

#include <unistd.h>

#include <filesystem>

namespace kalvo::test {

// Searches fixed folders instead of PATH, since a user's PATH may leave out the sbin ones; the
// first executable match wins.
std::string SystemProgram(const std::string& name) {
    for (const char* folder : {"/usr/sbin/", "/sbin/", "/usr/bin/", "/bin/"}) {
        const std::string path = folder + name;
        if (access(path.c_str(), X_OK) == 0) return path;
    }
    return {};
}

namespace {

namespace fs = std::filesystem;

// Has to name what Make, MakeExfat and the destructor run, or Unavailable would let a test start
// that cannot mount.
std::vector<const char*> ProgramsFor(FuseFileSystem system) {
    if (system == FuseFileSystem::Exfat) return {"mount.exfat-fuse", "mkfs.exfat", "losetup", "umount"};
    return {"fusefat", "mkfs.vfat", "umount"};
}

}  // namespace

const char* NameOf(FuseFileSystem system) {
    return system == FuseFileSystem::Exfat ? "exFAT" : "FAT";
}

FuseDrive::FuseDrive(FuseFileSystem system) : m_system(system) {
    fs::create_directories(m_folder / "mnt");
    m_mounted = Make();
}

// This body runs before m_folder is destroyed, so the unmount still has its mount point and a
// place for its capture folders.
FuseDrive::~FuseDrive() {
    if (!m_mounted) return;
    // A lazy unmount still takes the drive away from a test that left a file open on it.
    if (Command({SystemProgram("umount"), MountPoint()}).exitCode != 0)
        Command({SystemProgram("umount"), "-l", MountPoint()});
}

std::string FuseDrive::Unavailable(FuseFileSystem system) {
    if (!fs::exists("/dev/fuse")) return "FUSE is absent (no /dev/fuse)";
    for (const char* program : ProgramsFor(system))
        if (SystemProgram(program).empty()) return std::string(program) + " is not installed (scripts/install-deps.sh)";
    if (system == FuseFileSystem::Exfat && geteuid() != 0) return "attaching an image to a loop device takes root";
    return {};
}

bool FuseDrive::Make() {
    const std::string image = m_folder / "drive.img";
    if (!WriteTextFile(image, "")) return Fail("writing " + image, {});
    // resize_file needs an existing file, hence the empty one written first; 32 << 20 is
    // 33,554,432 bytes.
    fs::resize_file(image, 32 << 20);
    if (m_system == FuseFileSystem::Exfat) return MakeExfat(image);
    // fusefat cannot grow a folder beyond its first cluster: clusters of 32 KiB hold a thousand names.
    // Without "rw+" it mounts the drive read-only.
    return Step({SystemProgram("mkfs.vfat"), "-s", "64", image}) &&
           Step({SystemProgram("fusefat"), "-o", "rw+", image, MountPoint()});
}

bool FuseDrive::MakeExfat(const std::string& image) {
    if (!Step({SystemProgram("mkfs.exfat"), image})) return false;
    const ChildOutcome attached = Command({SystemProgram("losetup"), "--find", "--show", image});
    if (attached.exitCode != 0) return Fail("losetup", attached);
    // losetup prints the device and a line end: "/dev/loop0\n" becomes "/dev/loop0".
    const std::string device = attached.out.substr(0, attached.out.find('\n'));
    const bool mounted = Step({SystemProgram("mount.exfat-fuse"), device, MountPoint()});
    // Runs after a failed mount too, which would otherwise leave the device attached.
    Command({SystemProgram("losetup"), "--detach", device});
    return mounted;
}

ChildOutcome RunSystemCommand(const std::vector<std::string>& argv, const TempDir& folder, int& commands) {
    ChildLaunch launch;
    launch.argv = argv;
    launch.environment = {"PATH=/usr/sbin:/usr/bin:/sbin:/bin"};
    launch.workFolder = folder.Path();
    // Counts up after use: the first command gets capture0, the next capture1.
    launch.captureFolder = folder / ("capture" + std::to_string(commands++));
    fs::create_directories(launch.captureFolder);
    return RunChild(launch);
}

// Leaves m_problem alone when the program fails; Step is the variant that records it.
ChildOutcome FuseDrive::Command(const std::vector<std::string>& argv) {
    return RunSystemCommand(argv, m_folder, m_commands);
}

bool FuseDrive::Step(const std::vector<std::string>& argv) {
    const ChildOutcome outcome = Command(argv);
    return outcome.exitCode == 0 || Fail(argv[0], outcome);
}

bool FuseDrive::Fail(const std::string& program, const ChildOutcome& outcome) {
    m_problem = program + " failed (" + std::to_string(outcome.exitCode) + "): " + outcome.out + outcome.err;
    return false;
}

}  // namespace kalvo::test
