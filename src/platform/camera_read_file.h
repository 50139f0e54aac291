#pragma once

#include <string>

#include "platform/camera_connection.h"
#include "platform/source.h"

namespace kalvo {

// A camera's file open for its metadata. Where the driver reads parts of files, each read asks the
// camera for just those bytes; elsewhere the camera writes the file as far as the reads reach
// straight into a temporary file of its own (a movie does not fit memory) that serves every later
// read: the EXIF block at a JPEG's start costs its first blocks only. A download ends with each read,
// as the camera serves nothing else while one is open; a read past what came starts another from the
// file's start that fetches at least as much again, so that no file comes more than about twice.
class CameraReadFile : public SourceFile {
public:
    CameraReadFile(CameraConnectionRef camera, std::string folder, std::string name, uint64_t size);
    ~CameraReadFile() override;
    CameraReadFile(const CameraReadFile&) = delete;
    CameraReadFile& operator=(const CameraReadFile&) = delete;

    size_t Read(uint8_t* buffer, size_t size) override;
    size_t ReadAt(uint64_t offset, uint8_t* buffer, size_t size) override;
    uint64_t Size() const override { return m_size; }
    ptrdiff_t ReadBlock(uint8_t* buffer, size_t size) override;

private:
    // -1 on failure: a short read then.
    ptrdiff_t ReadFromCamera(uint64_t offset, uint8_t* buffer, size_t size);
    // Streams the file into the temporary file until it holds `end` bytes or the file has ended.
    bool SpoolTo(uint64_t end);

    CameraConnectionRef m_camera;
    std::string m_folder;
    std::string m_name;
    uint64_t m_size;
    uint64_t m_position = 0;
    int m_spool = -1;  // the temporary copy, once begun
    uint64_t m_spooled = 0;
    bool m_whole = false;  // the temporary copy holds the whole file
};

}  // namespace kalvo
