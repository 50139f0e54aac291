#include "platform/camera_copy_stream.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace kalvo {

namespace {

constexpr int kPipeBytes = 1 << 20;

int ErrnoOf(int result) {
    if (result == gphoto::kUsbFind || result == gphoto::kModelNotFound) return ENODEV;
    if (result == gphoto::kFileNotFound || result == gphoto::kDirectoryNotFound) return ENOENT;
    if (result == gphoto::kCancelled) return ETIMEDOUT;
    return EIO;
}

}  // namespace

CameraCopyStream::CameraCopyStream(CameraConnectionRef camera, std::string folder, std::string name, uint64_t size)
    : m_camera(std::move(camera)), m_folder(std::move(folder)), m_name(std::move(name)), m_size(size) {}

CameraCopyStream::~CameraCopyStream() { StopWriter(); }

bool CameraCopyStream::Start() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    m_readEnd = ends[0];
    m_writeEnd = ends[1];
    // A pipe of the copy's block size lets the camera hand over a block per switch between the threads;
    // where the system refuses, the default size serves, only slower.
    fcntl(m_writeEnd, F_SETPIPE_SZ, kPipeBytes);
    try {
        m_writer = std::thread([this] { Write(); });
    } catch (const std::system_error&) {
        close(m_writeEnd);
        m_writeEnd = -1;
        m_result = gphoto::kIo;
        errno = EAGAIN;
        return false;
    }
    return true;
}

void CameraCopyStream::Write() {
    // A copy that gives up closes its end; the camera's next write must then fail, not end the program.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    const int fd = m_writeEnd;
    const int result = m_camera->WithCamera(
        [this, fd](CameraCalls& calls) {
            const int downloaded = calls.Download(m_folder, m_name, fd, &m_givenUp);
            // A copy that gave up broke the transfer itself: no news of the camera, which stays usable.
            return downloaded < 0 && m_givenUp.load() ? gphoto::kOk : downloaded;
        });
    m_result = result;
    close(m_writeEnd);
}

void CameraCopyStream::StopWriter() {
    m_givenUp = true;
    if (m_readEnd >= 0) close(m_readEnd);
    m_readEnd = -1;
    if (m_writer.joinable()) m_writer.join();
}

size_t CameraCopyStream::Read(uint8_t* buffer, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ptrdiff_t count = ReadBlock(buffer + done, size - done);
        if (count <= 0) break;
        done += static_cast<size_t>(count);
    }
    return done;
}

bool CameraCopyStream::WriteWholeTo(int fd) {
    if (m_readEnd >= 0 || m_writer.joinable()) {
        errno = EINVAL;
        return false;
    }
    const int result =
        m_camera->WithCamera([this, fd](CameraCalls& calls) { return calls.Download(m_folder, m_name, fd); });
    if (result >= 0) return true;
    errno = ErrnoOf(result);
    return false;
}

ptrdiff_t CameraCopyStream::ReadBlock(uint8_t* buffer, size_t size) {
    if (m_readEnd < 0 && !m_writer.joinable() && !Start()) return -1;
    if (m_readEnd < 0) {
        errno = EBADF;
        return -1;
    }
    const ssize_t count = ::read(m_readEnd, buffer, size);
    if (count != 0) return count;
    // The writer closed its end: the file has passed, or the camera failed it.
    if (m_writer.joinable()) m_writer.join();
    if (m_result.load() >= 0) return 0;
    errno = ErrnoOf(m_result.load());
    return -1;
}

}  // namespace kalvo
