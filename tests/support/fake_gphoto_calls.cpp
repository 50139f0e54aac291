/*
 * Plays cameras from tables in memory, so that code written against CameraCalls can be tested
 * without a device. A test gets a shared FakeCamera from Add, fills it and later reads its
 * counters, while the code under test reaches the same object through Autodetect and Camera. Every
 * operation on a camera passes through Call, which counts it, notes calls that overlap and can
 * answer as if the cable had been pulled. Folders must be known before they can be listed, which
 * AddFile and AddFolder see to.
 */
#include "support/fake_gphoto_calls.h"

#include <unistd.h>

#include <algorithm>
#include <thread>

namespace kalvo::test {

namespace {

// Gives "/store" for "/store/DCIM" and "/" for "/store", where cutting at the slash would leave
// nothing. The path has to contain a slash.
std::string ParentOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

// One connection to a camera. Several may share one FakeCamera, so counters and the overlap check
// cover them together.
class FakeCameraCalls : public CameraCalls {
public:
    explicit FakeCameraCalls(std::shared_ptr<FakeCamera> camera) : m_camera(std::move(camera)) {}

    int Init() override {
        return Call([&] {
            // Counted only when the body runs: on an unplugged camera the attempt shows in `calls`
            // but not in `inits`.
            ++m_camera->inits;
            return m_camera->initResult;
        });
    }
    int Exit() override {
        return Call([&] {
            ++m_camera->exits;
            return gphoto::kOk;
        });
    }
    int ListFolders(const std::string& folder, std::vector<std::string>& names) override {
        return Call([&] {
            const auto found = m_camera->folders.find(folder);
            if (found == m_camera->folders.end()) return gphoto::kDirectoryNotFound;
            names = found->second;
            return gphoto::kOk;
        });
    }
    int ListFiles(const std::string& folder, std::vector<std::string>& names) override {
        return Call([&] {
            // The folder is looked up in `folders` because one without files may have no entry in
            // `files`; it then lists as empty, with success.
            if (!m_camera->folders.count(folder)) return gphoto::kDirectoryNotFound;
            names.clear();
            for (const auto& [name, file] : m_camera->files[folder]) names.push_back(name);
            return gphoto::kOk;
        });
    }
    int FileInfo(const std::string& folder, const std::string& name, CameraFileFacts& facts) override {
        return Call([&] {
            const FakeCamera::File* file = Find(folder, name);
            if (file == nullptr) return gphoto::kFileNotFound;
            facts.hasSize = true;
            facts.size = file->bytes.size();
            facts.writeTime = file->writeTime;
            facts.deletable = file->deletable;
            return gphoto::kOk;
        });
    }
    int ReadRange(const std::string& folder, const std::string& name, uint64_t offset, uint8_t* buffer,
                  uint64_t& size) override {
        return Call([&] {
            if (!m_camera->ranges) return gphoto::kNotSupported;
            const FakeCamera::File* file = Find(folder, name);
            if (file == nullptr) return gphoto::kFileNotFound;
            // `size` comes in as the wanted length and goes out as the length delivered. With a
            // file of 100 bytes, 64 bytes from offset 90 become 10, and an offset of 200 is held
            // to 100 and delivers 0 bytes, still with success.
            const uint64_t start = std::min<uint64_t>(offset, file->bytes.size());
            size = std::min<uint64_t>(size, file->bytes.size() - start);
            std::copy_n(file->bytes.begin() + static_cast<ptrdiff_t>(start), size, buffer);
            return gphoto::kOk;
        });
    }
    int Download(const std::string& folder, const std::string& name, int fd, const std::atomic<bool>*) override {
        // The largest limit means the whole file; the flag passed last is not looked at.
        return Send(folder, name, fd, UINT64_MAX);
    }
    int DownloadHead(const std::string& folder, const std::string& name, int fd, uint64_t bytes) override {
        return Send(folder, name, fd, bytes);
    }
    int Delete(const std::string& folder, const std::string& name) override {
        return Call([&] {
            const FakeCamera::File* file = Find(folder, name);
            if (file == nullptr) return gphoto::kFileNotFound;
            // A protected file is refused and stays in the table, so a test can tell a refusal
            // from a deletion.
            if (!file->deletable) return -1;
            m_camera->files[folder].erase(name);
            return gphoto::kOk;
        });
    }
    int SerialNumber(std::string& serial) override {
        return Call([&] {
            // A camera with no serial number set answers as one that cannot tell it.
            if (m_camera->serialNumber.empty()) return gphoto::kNotSupported;
            serial = m_camera->serialNumber;
            return gphoto::kOk;
        });
    }
    int Storages(std::vector<CameraStorage>& storages) override {
        return Call([&] {
            // The list is filled in even when the result set by the test is a failure.
            storages = m_camera->storages;
            return m_camera->storagesResult;
        });
    }

private:
    // The file written to `fd` in pieces, as a camera sends one, until `bytes` have passed.
    int Send(const std::string& folder, const std::string& name, int fd, uint64_t bytes) {
        return Call([&] {
            // Counted before the lookup, so a request for an absent file is a download too.
            ++m_camera->downloads;
            const FakeCamera::File* file = Find(folder, name);
            if (file == nullptr) return gphoto::kFileNotFound;
            constexpr size_t kPiece = 64 * 1024;
            // The limit is checked between pieces and does not cut one short: for 100000 bytes of
            // a 200000-byte file, two full pieces, 131072 bytes, go out. A short write is no
            // error; the next piece starts where it ended.
            for (size_t done = 0; done < file->bytes.size() && done < bytes;) {
                const size_t piece = std::min(kPiece, file->bytes.size() - done);
                const ssize_t written = write(fd, file->bytes.data() + done, piece);
                if (written <= 0) return gphoto::kIo;
                done += static_cast<size_t>(written);
            }
            return gphoto::kOk;
        });
    }
    // Wraps each operation. The body is skipped once the camera is gone, so the caller's output
    // arguments then stay as they were.
    template <typename Body>
    int Call(Body&& body) {
        // The value before the addition is the number of calls already inside; anything but 0
        // means two overlap. The mark is not taken back here, so a test can read it at the end.
        if (m_camera->inside.fetch_add(1) != 0) m_camera->overlapped = true;
        // Long enough for another thread to come in, were the calls not serialised.
        std::this_thread::yield();
        const int count = ++m_camera->calls;
        // With unplugAfter at 3, calls 1 to 3 work and the fourth and later ones fail; 0 fails
        // from the first call, and a negative value never unplugs.
        const bool gone = m_camera->unplugAfter >= 0 && count > m_camera->unplugAfter;
        const int result = gone ? gphoto::kUsbFind : body();
        --m_camera->inside;
        return result;
    }

    // Looks up without creating entries, which operator[] would do. Null means an unknown folder
    // or name; the pointer holds only until the file is removed.
    const FakeCamera::File* Find(const std::string& folder, const std::string& name) const {
        const auto inFolder = m_camera->files.find(folder);
        if (inFolder == m_camera->files.end()) return nullptr;
        const auto file = inFolder->second.find(name);
        return file == inFolder->second.end() ? nullptr : &file->second;
    }

    std::shared_ptr<FakeCamera> m_camera;
};

}  // namespace

void FakeCamera::AddFolder(const std::string& path) {
    if (folders.count(path)) return;
    // Creates the empty list. A folder already known returned above, so its name is entered in its
    // parent only once; for "/store/DCIM" the recursion also adds "/store" and "/" where they are
    // missing.
    folders[path];
    if (path == "/") return;
    const std::string parent = ParentOf(path);
    AddFolder(parent);
    folders[parent].push_back(path.substr(path.rfind('/') + 1));
}

void FakeCamera::AddFile(const std::string& path, std::vector<uint8_t> bytes, int64_t writeTime, bool deletable) {
    const std::string folder = ParentOf(path);
    AddFolder(folder);
    // Adding a path again replaces the file.
    files[folder][path.substr(path.rfind('/') + 1)] = File{std::move(bytes), writeTime, deletable};
}

std::shared_ptr<FakeCamera> FakeGphotoCalls::Add(const CameraAddress& address) {
    auto camera = std::make_shared<FakeCamera>();
    // With the root in place, a camera that was given no files can still be listed from "/".
    camera->AddFolder("/");
    m_cameras.emplace_back(address, camera);
    return camera;
}

int FakeGphotoCalls::Autodetect(std::vector<CameraAddress>& cameras) {
    cameras.clear();
    for (const auto& [address, camera] : m_cameras)
        if (camera->connected) cameras.push_back(address);
    return gphoto::kOk;
}

// Finds the camera by address alone, whether or not it is marked as connected, and ignores the
// time limit. An unknown address gives null.
std::unique_ptr<CameraCalls> FakeGphotoCalls::Camera(const CameraAddress& address, std::chrono::milliseconds) {
    for (const auto& [known, camera] : m_cameras)
        if (known == address) return std::make_unique<FakeCameraCalls>(camera);
    return nullptr;
}

std::string FakeGphotoCalls::Reason(int result) const {
    if (result == gphoto::kUsbClaim) return "Could not claim the USB device";
    if (result == gphoto::kUsbFind) return "Could not find the requested device on the USB port";
    return "result " + std::to_string(result);
}

}  // namespace kalvo::test
