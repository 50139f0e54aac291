#pragma once

#include <gphoto2/gphoto2-file.h>

namespace kalvo {

// A libgphoto2 file that writes what it receives to a descriptor, which it does not close, instead of
// keeping it in memory.
class GphotoFile {
public:
    explicit GphotoFile(int fd);
    ~GphotoFile();
    GphotoFile(const GphotoFile&) = delete;
    GphotoFile& operator=(const GphotoFile&) = delete;

    // Null when the library could not make it.
    CameraFile* Get() const { return m_file; }

private:
    CameraFile* m_file = nullptr;
};

}  // namespace kalvo
