#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/source.h"

namespace kalvo {

// Reads a file through one open descriptor that is closed when the object dies: from its start, front
// to back, or at chosen offsets. Readers that need only a file's first bytes, or a few of its boxes,
// use it so that a file is opened once. The file of a folder source.
class FileReader : public SourceFile {
public:
    FileReader() = default;
    ~FileReader() override;
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Opens `path` for reading as raw bytes; false when it cannot be opened. A folder opens but reads
    // no bytes.
    bool Open(const std::string& path);

    // Opens `path` for a copy: without following a link (one put in the source's place after it was
    // listed could lead to any file of the user's) and without waiting on a pipe or device.
    bool OpenToCopy(const std::string& path);

    // Reads up to `size` bytes into `buffer`, continuing after what was read before; returns the
    // number read, which is less than `size` only at the end of the file or on a read error.
    size_t Read(uint8_t* buffer, size_t size) override;

    // Reads up to `size` bytes at `offset` without moving the position Read continues from; returns the
    // number read, which is less than `size` only at the end of the file or on a read error.
    size_t ReadAt(uint64_t offset, uint8_t* buffer, size_t size) override;

    // The file's size in bytes; 0 when it is not open or its size cannot be had.
    uint64_t Size() const override;

    // One read(2), failing as the fault hook's Read fault of the opened path says.
    ptrdiff_t ReadBlock(uint8_t* buffer, size_t size) override;
    int Descriptor() const override { return m_fd; }

    void Close();

private:
    int m_fd = -1;
    std::string m_path;
};

}  // namespace kalvo
