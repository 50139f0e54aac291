#pragma once

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace kalvo::test {

// A small tmpfs mounted on `folder` (made when missing), unmounted when the object dies; a test that
// cannot mount one (it needs root) skips.
class SmallDisk {
public:
    explicit SmallDisk(const std::string& folder, const char* size = "size=512k") : m_folder(folder) {
        std::filesystem::create_directories(folder);
        m_mounted = mount("kalvo-small-disk", folder.c_str(), "tmpfs", 0, size) == 0;
    }
    ~SmallDisk() {
        if (m_mounted) umount2(m_folder.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return m_mounted; }

private:
    std::string m_folder;
    bool m_mounted = false;
};

// Fills the file system of `path` to its last byte with the file `path`.
inline void FillDisk(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const std::string block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), file) == block.size() && std::fflush(file) == 0) {
    }
    std::fclose(file);
}

}  // namespace kalvo::test
