// flipfs BACKING MOUNT CHOSEN: a drive whose disk goes bad under one picture. It mounts the folder
// BACKING at MOUNT through FUSE, passing every call through, and keeps the bytes of the file CHOSEN
// (read at the start). The first file written through it that holds exactly those bytes when it is
// closed has one byte flipped in BACKING at that moment: the copy was written whole, and what is
// stored afterwards differs from it, as a failing disk would store it.
//
// The drive runs with direct_io: the kernel keeps no page of its files, so every read, a copy's
// read-back among them, reaches this program and gets the stored bytes. A read-back from memory would
// still see the bytes written, and a run that compared those with its source would find them equal;
// only a read-back of what the drive stored tells them apart. The run itself still says that it
// verified from memory on FUSE, since it cannot know that this drive keeps no pages.
//
// It runs single-threaded and goes to the background once mounted; unmounting it ends it.

#define FUSE_USE_VERSION 31

#include <dirent.h>
#include <fcntl.h>
#include <fuse.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Drive {
    std::string backing;
    std::vector<char> chosen;
    bool flipped = false;
};

Drive g_drive;

std::string Backing(const char* path) { return g_drive.backing + path; }

// 0, or the error of the call that just failed as FUSE wants it.
int Status(int result) { return result < 0 ? -errno : 0; }

bool HoldsTheChosenBytes(int fd) {
    struct stat status {};
    if (fstat(fd, &status) != 0 || static_cast<size_t>(status.st_size) != g_drive.chosen.size()) return false;
    std::vector<char> stored(g_drive.chosen.size());
    return pread(fd, stored.data(), stored.size(), 0) == static_cast<ssize_t>(stored.size()) &&
           stored == g_drive.chosen;
}

// On close, which the kernel tells the drive before close() returns, so that the writer's next read
// already finds the damage.
void FlipIfChosen(const char* path) {
    if (g_drive.flipped || g_drive.chosen.empty()) return;
    const int fd = open(Backing(path).c_str(), O_RDWR | O_NOFOLLOW);
    if (fd < 0) return;
    if (HoldsTheChosenBytes(fd)) {
        const off_t middle = static_cast<off_t>(g_drive.chosen.size() / 2);
        const char flipped = static_cast<char>(g_drive.chosen[middle] ^ 0x10);
        g_drive.flipped = pwrite(fd, &flipped, 1, middle) == 1;
    }
    close(fd);
}

void* Init(fuse_conn_info*, fuse_config* config) {
    config->direct_io = 1;
    config->kernel_cache = 0;
    config->entry_timeout = 0;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    return nullptr;
}

int GetAttr(const char* path, struct stat* status, fuse_file_info* file) {
    if (file != nullptr) return Status(fstat(static_cast<int>(file->fh), status));
    return Status(lstat(Backing(path).c_str(), status));
}

int Access(const char* path, int mode) { return Status(access(Backing(path).c_str(), mode)); }

int ReadLink(const char* path, char* buffer, size_t size) {
    const ssize_t count = readlink(Backing(path).c_str(), buffer, size - 1);
    if (count < 0) return -errno;
    buffer[count] = '\0';
    return 0;
}

int ReadDir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*, fuse_readdir_flags) {
    DIR* folder = opendir(Backing(path).c_str());
    if (folder == nullptr) return -errno;
    while (const dirent* entry = readdir(folder)) fill(buffer, entry->d_name, nullptr, 0, fuse_fill_dir_flags{});
    closedir(folder);
    return 0;
}

int MakeFolder(const char* path, mode_t mode) { return Status(mkdir(Backing(path).c_str(), mode)); }
int Unlink(const char* path) { return Status(unlink(Backing(path).c_str())); }
int RemoveFolder(const char* path) { return Status(rmdir(Backing(path).c_str())); }
int SymLink(const char* target, const char* path) { return Status(symlink(target, Backing(path).c_str())); }
int Link(const char* from, const char* to) { return Status(link(Backing(from).c_str(), Backing(to).c_str())); }

int Rename(const char* from, const char* to, unsigned int flags) {
    return Status(renameat2(AT_FDCWD, Backing(from).c_str(), AT_FDCWD, Backing(to).c_str(), flags));
}

int ChangeMode(const char* path, mode_t mode, fuse_file_info* file) {
    if (file != nullptr) return Status(fchmod(static_cast<int>(file->fh), mode));
    return Status(chmod(Backing(path).c_str(), mode));
}

int ChangeOwner(const char* path, uid_t user, gid_t group, fuse_file_info*) {
    return Status(lchown(Backing(path).c_str(), user, group));
}

int Truncate(const char* path, off_t size, fuse_file_info* file) {
    if (file != nullptr) return Status(ftruncate(static_cast<int>(file->fh), size));
    return Status(truncate(Backing(path).c_str(), size));
}

int SetTimes(const char* path, const timespec times[2], fuse_file_info* file) {
    if (file != nullptr) return Status(futimens(static_cast<int>(file->fh), times));
    return Status(utimensat(AT_FDCWD, Backing(path).c_str(), times, AT_SYMLINK_NOFOLLOW));
}

int Opened(int fd, fuse_file_info* file) {
    if (fd < 0) return -errno;
    file->fh = static_cast<uint64_t>(fd);
    file->direct_io = 1;
    return 0;
}

int Create(const char* path, mode_t mode, fuse_file_info* file) {
    return Opened(open(Backing(path).c_str(), file->flags, mode), file);
}

int Open(const char* path, fuse_file_info* file) { return Opened(open(Backing(path).c_str(), file->flags), file); }

int Read(const char*, char* buffer, size_t size, off_t offset, fuse_file_info* file) {
    const ssize_t count = pread(static_cast<int>(file->fh), buffer, size, offset);
    return count < 0 ? -errno : static_cast<int>(count);
}

int Write(const char*, const char* buffer, size_t size, off_t offset, fuse_file_info* file) {
    const ssize_t count = pwrite(static_cast<int>(file->fh), buffer, size, offset);
    return count < 0 ? -errno : static_cast<int>(count);
}

int StatFs(const char* path, struct statvfs* status) { return Status(statvfs(Backing(path).c_str(), status)); }

int Flush(const char* path, fuse_file_info*) {
    FlipIfChosen(path);
    return 0;
}

int Release(const char*, fuse_file_info* file) { return Status(close(static_cast<int>(file->fh))); }

int Sync(const char*, int dataOnly, fuse_file_info* file) {
    const int fd = static_cast<int>(file->fh);
    return Status(dataOnly != 0 ? fdatasync(fd) : fsync(fd));
}

fuse_operations Operations() {
    fuse_operations operations{};
    operations.init = Init;
    operations.getattr = GetAttr;
    operations.access = Access;
    operations.readlink = ReadLink;
    operations.readdir = ReadDir;
    operations.mkdir = MakeFolder;
    operations.unlink = Unlink;
    operations.rmdir = RemoveFolder;
    operations.symlink = SymLink;
    operations.link = Link;
    operations.rename = Rename;
    operations.chmod = ChangeMode;
    operations.chown = ChangeOwner;
    operations.truncate = Truncate;
    operations.utimens = SetTimes;
    operations.create = Create;
    operations.open = Open;
    operations.read = Read;
    operations.write = Write;
    operations.statfs = StatFs;
    operations.flush = Flush;
    operations.release = Release;
    operations.fsync = Sync;
    return operations;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: flipfs BACKING MOUNT CHOSEN\n";
        return 2;
    }
    g_drive.backing = argv[1];
    std::ifstream chosen(argv[3], std::ios::binary);
    g_drive.chosen.assign(std::istreambuf_iterator<char>(chosen), std::istreambuf_iterator<char>());
    if (g_drive.chosen.empty()) {
        std::cerr << "flipfs: " << argv[3] << " cannot be read or is empty\n";
        return 2;
    }
    char single[] = "-s";
    char* fuseArgs[] = {argv[0], single, argv[2], nullptr};
    const fuse_operations operations = Operations();
    return fuse_main(3, fuseArgs, &operations, nullptr);
}
