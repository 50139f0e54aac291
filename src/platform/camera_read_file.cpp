/*
 * Reads a camera's file in pieces, from wherever the reader asks. Read, ReadAt and ReadBlock all
 * end in ReadFromCamera, which asks the camera for the byte range or, where the driver cannot do
 * that, has SpoolTo download the file's head into a temporary file and reads it there. Whether
 * ranges work is kept on the shared connection, so one refusal spares the files opened later the
 * trial.
 */
#include "platform/camera_read_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

namespace kalvo {

namespace {

// A JPEG's EXIF block lies within its first 64 KiB; a read beyond fetches at least twice as far.
constexpr uint64_t kFirstSpool = 64 * 1024;

// A file without a name in the temporary folder, gone once closed.
int AnonymousFile() {
    const char* folder = std::getenv("TMPDIR");
    const std::string base = folder != nullptr && *folder != '\0' ? folder : "/tmp";
    const int fd = open(base.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    // Not every file system knows O_TMPFILE. mkostemp fills in the name in place, and unlinking it
    // at once leaves the file to its descriptor alone.
    std::string name = base + "/kalvo-camera-XXXXXX";
    const int named = mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0) unlink(name.c_str());
    return named;
}

}  // namespace

CameraReadFile::CameraReadFile(CameraConnectionRef camera, std::string folder, std::string name, uint64_t size)
    : m_camera(std::move(camera)), m_folder(std::move(folder)), m_name(std::move(name)), m_size(size) {}

CameraReadFile::~CameraReadFile() {
    if (m_spool >= 0) close(m_spool);
}

size_t CameraReadFile::Read(uint8_t* buffer, size_t size) {
    const size_t count = ReadAt(m_position, buffer, size);
    m_position += count;
    return count;
}

ptrdiff_t CameraReadFile::ReadBlock(uint8_t* buffer, size_t size) {
    const ptrdiff_t count = ReadFromCamera(m_position, buffer, size);
    if (count > 0) m_position += static_cast<uint64_t>(count);
    return count;
}

size_t CameraReadFile::ReadAt(uint64_t offset, uint8_t* buffer, size_t size) {
    size_t done = 0;
    // One answer may be shorter than asked, so this goes on until the buffer is full. The file's
    // end and a failure both stop it, and the caller sees just a smaller count.
    while (done < size) {
        const ptrdiff_t count = ReadFromCamera(offset + done, buffer + done, size - done);
        if (count <= 0) break;
        done += static_cast<size_t>(count);
    }
    return done;
}

ptrdiff_t CameraReadFile::ReadFromCamera(uint64_t offset, uint8_t* buffer, size_t size) {
    if (offset >= m_size || size == 0) return 0;
    if (m_spool < 0 && m_camera->RangeSupport() != CameraConnection::Ranges::Unsupported) {
        uint64_t count = size;
        const int result = m_camera->WithCamera([&](CameraCalls& calls) {
            return calls.ReadRange(m_folder, m_name, offset, buffer, count);
        });
        if (result >= 0) {
            m_camera->SetRangeSupport(CameraConnection::Ranges::Supported);
            return static_cast<ptrdiff_t>(count);
        }
        if (result != gphoto::kNotSupported) {
            errno = EIO;
            return -1;
        }
        m_camera->SetRangeSupport(CameraConnection::Ranges::Unsupported);
    }
    if (!SpoolTo(std::min<uint64_t>(offset + size, m_size))) return -1;
    return pread(m_spool, buffer, size, static_cast<off_t>(offset));
}

bool CameraReadFile::SpoolTo(uint64_t end) {
    if (m_spool < 0) {
        m_spool = AnonymousFile();
        if (m_spool < 0) return false;
    }
    if (m_spooled >= end || m_whole) return true;
    // With 65536 bytes spooled, a read up to 70000 fetches 131072, or the whole file if that is
    // smaller. Without the doubling, a run of small reads would start the download over each time.
    const uint64_t target = std::min(std::max({end, 2 * m_spooled, kFirstSpool}), m_size);
    // The camera writes straight into the copy, from the file's start: what came before again, the same.
    if (lseek(m_spool, 0, SEEK_SET) != 0) return false;
    const int result = m_camera->WithCamera(
        [&](CameraCalls& calls) { return calls.DownloadHead(m_folder, m_name, m_spool, target); });
    // The download moved the descriptor on from 0, so its position now is the number of bytes that
    // came.
    const off_t written = lseek(m_spool, 0, SEEK_CUR);
    if (result < 0 || written < 0) {
        errno = EIO;
        return false;
    }
    const uint64_t came = static_cast<uint64_t>(written);
    m_spooled = std::max(m_spooled, came);
    // Less than asked for is the file's end.
    m_whole = came < target || came >= m_size;
    return true;
}

}  // namespace kalvo
