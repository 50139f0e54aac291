#pragma once

// A fuzz input as a file, so that a reader opens and reads it as the program reads a file on a card:
// one anonymous in-memory file per process, rewritten for each input and opened by its /proc path.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kalvo::fuzz {

class MemoryFile {
public:
    MemoryFile() : m_fd(memfd_create("kalvo-fuzz-input", MFD_CLOEXEC)) {
        if (m_fd < 0) {
            std::perror("fuzz: memfd_create");
            std::abort();
        }
        m_path = "/proc/self/fd/" + std::to_string(m_fd);
    }
    ~MemoryFile() { close(m_fd); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // Makes `data` the file's whole content and answers the path that opens it.
    const std::string& Hold(const uint8_t* data, size_t size) {
        if (ftruncate(m_fd, 0) != 0 || !WriteAll(data, size)) {
            std::perror("fuzz: writing the input file");
            std::abort();
        }
        return m_path;
    }

private:
    bool WriteAll(const uint8_t* data, size_t size) {
        for (size_t done = 0; done < size;) {
            const ssize_t wrote = pwrite(m_fd, data + done, size - done, static_cast<off_t>(done));
            if (wrote <= 0) return false;
            done += static_cast<size_t>(wrote);
        }
        return true;
    }

    int m_fd;
    std::string m_path;
};

}  // namespace kalvo::fuzz
