#include "platform/gphoto_file.h"

#include <unistd.h>

namespace kalvo {

GphotoFile::GphotoFile(int fd) {
    // The library closes the descriptor with the file; it gets its own.
    const int own = dup(fd);
    if (own < 0) return;
    if (gp_file_new_from_fd(&m_file, own) < 0) {
        close(own);
        m_file = nullptr;
    }
}

GphotoFile::~GphotoFile() {
    if (m_file != nullptr) gp_file_unref(m_file);
}

}  // namespace kalvo
