#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "platform/camera_connection.h"
#include "platform/source.h"

namespace kalvo {

// A camera's file streamed to its copy. The copy has the camera write the file straight into it
// (WriteWholeTo); a reader of its blocks gets them through a pipe that the camera writes from a
// thread of its own, started by the first read. Either way no more of a movie than a block is ever in
// memory. The camera stays taken (its connection's lock) until the file has passed or the reader
// gave up on it.
class CameraCopyStream : public SourceFile {
public:
    CameraCopyStream(CameraConnectionRef camera, std::string folder, std::string name, uint64_t size);
    ~CameraCopyStream() override;
    CameraCopyStream(const CameraCopyStream&) = delete;
    CameraCopyStream& operator=(const CameraCopyStream&) = delete;

    // The stream reads only front to back.
    size_t Read(uint8_t* buffer, size_t size) override;
    size_t ReadAt(uint64_t, uint8_t*, size_t) override { return 0; }
    uint64_t Size() const override { return m_size; }
    // At the end of the stream, the camera's own result: -1 with errno set when the file did not come
    // whole (ENODEV for a camera that went away, ENOENT for a file it no longer has, else EIO).
    ptrdiff_t ReadBlock(uint8_t* buffer, size_t size) override;

    bool WritesItself() const override { return m_readEnd < 0; }
    bool WriteWholeTo(int fd) override;

private:
    // Starts the camera's writer; false, with errno set, when no pipe or thread could be had.
    bool Start();
    void Write();
    void StopWriter();

    CameraConnectionRef m_camera;
    std::string m_folder;
    std::string m_name;
    uint64_t m_size;
    int m_readEnd = -1;
    int m_writeEnd = -1;  // the writer thread's, which closes it when the camera is done
    std::thread m_writer;
    std::atomic<int> m_result{gphoto::kOk};
    std::atomic<bool> m_givenUp{false};  // the reader closed its end
};

}  // namespace kalvo
