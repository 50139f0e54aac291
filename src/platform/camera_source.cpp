/*
 * Lets a run list, examine, open and delete a camera's files as it would those of a folder. A path
 * first passes InCamera, which turns its text into the camera's own path and refuses one of
 * another camera; the question then goes to the camera through WithCamera on the shared
 * connection. Facts serves Status, Open and OpenToCopy, and the two opening calls hand its size to
 * the file object they return. Failure words the errors that List, OpenToCopy and Delete report.
 */
#include "platform/camera_source.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/camera_copy_stream.h"
#include "platform/camera_read_file.h"
#include "platform/listed_entries.h"

namespace kalvo {

CameraSource::CameraSource(std::string root, CameraConnectionRef camera, DriveLookup drive, std::string heldMessage)
    : m_root(std::move(root)), m_camera(std::move(camera)), m_drive(std::move(drive)),
      m_heldMessage(std::move(heldMessage)) {}

std::optional<CameraPath> CameraSource::InCamera(const std::string& path) const {
    std::optional<CameraPath> inCamera = CameraPath::FromText(path);
    // Model and port must both match: a path written for port usb:001,004 is refused once the
    // connection's camera sits on usb:001,005.
    if (!inCamera || !(inCamera->camera == m_camera->Address())) return std::nullopt;
    return inCamera;
}

std::string CameraSource::Failure(ReasonWord action, const std::string& path, int result,
                                  const std::string& reason) const {
    // A camera held by another program fails whatever is asked of it, so the message names that
    // cause and leaves out the path and the library's reason.
    if (result == gphoto::kUsbClaim) return m_heldMessage;
    return ReasonText(action) + " " + path + ": " + reason;
}

std::unique_ptr<SourceListing> CameraSource::List(const std::string& folder, std::string* error) {
    const std::optional<CameraPath> path = InCamera(folder);
    if (!path) return nullptr;
    std::string inCamera = path->inCamera;
    // Folder paths of a run end in "/", the camera is asked without it; the top folder "/" has to
    // stay as it is.
    if (inCamera.size() > 1 && inCamera.back() == '/') inCamera.pop_back();
    std::vector<DirectoryEntry> entries;
    std::string reason;
    // Both listings and the facts of each file are fetched within one WithCamera call, so no other
    // user of the connection comes in between.
    const int result = m_camera->WithCamera(
        [&](CameraCalls& calls) {
            std::vector<std::string> folders, files;
            int listed = calls.ListFolders(inCamera, folders);
            if (listed >= 0) listed = calls.ListFiles(inCamera, files);
            if (listed < 0) return listed;
            for (const std::string& name : folders) entries.push_back({name, DirectoryEntry::Type::Folder});
            for (const std::string& name : files) {
                CameraFileFacts facts;
                // A file that vanished since it was listed is listed as no file, as a folder listing does.
                const bool known = calls.FileInfo(inCamera, name, facts) >= 0;
                entries.push_back({name, known ? DirectoryEntry::Type::File : DirectoryEntry::Type::Other,
                                   facts.size, facts.writeTime});
            }
            return listed;
        },
        &reason);
    if (result < 0) {
        if (error != nullptr) *error = Failure(ReasonWord::OpeningFolder, folder, result, reason);
        return nullptr;
    }
    return std::make_unique<ListedEntries>(std::move(entries));
}

int CameraSource::Facts(const CameraPath& path, CameraFileFacts& facts, std::string* reason) {
    const std::string folder = path.Folder();
    const std::string name = path.Name();
    return m_camera->WithCamera([&](CameraCalls& calls) { return calls.FileInfo(folder, name, facts); }, reason);
}

bool CameraSource::HasFolder(const CameraPath& path) {
    // The top folder has no parent whose listing could name it, so a camera that answers at all
    // has it. Any other folder is looked for in its parent: for "/store/DCIM/" the folders of
    // "/store" must include "DCIM". A listing that fails counts as no such folder.
    if (path.Name().empty()) return m_camera->WithCamera([](CameraCalls&) { return gphoto::kOk; }) >= 0;
    const std::string parent = path.Folder();
    std::vector<std::string> folders;
    return m_camera->WithCamera([&](CameraCalls& calls) { return calls.ListFolders(parent, folders); }) >= 0 &&
           std::ranges::count(folders, path.Name()) > 0;
}

bool CameraSource::Status(const std::string& path, FileStatus& status) {
    status = FileStatus{};
    const std::optional<CameraPath> inCamera = InCamera(path);
    if (!inCamera) return false;
    CameraFileFacts facts;
    // A final "/" can only mean a folder, which saves asking the camera for a file. Without it the
    // path is tried as a file first, then as a folder, so "/DCIM" is found as well.
    if (inCamera->inCamera.back() != '/' && Facts(*inCamera, facts, nullptr) >= 0) {
        status.type = PathType::File;
        status.size = facts.size;
        status.writeTime = facts.writeTime;
        status.readOnly = !facts.deletable;
        return true;
    }
    if (!HasFolder(*inCamera)) return false;
    status.type = PathType::Folder;
    return true;
}

std::unique_ptr<SourceFile> CameraSource::Open(const std::string& path) {
    const std::optional<CameraPath> inCamera = InCamera(path);
    CameraFileFacts facts;
    if (!inCamera || Facts(*inCamera, facts, nullptr) < 0) return nullptr;
    // The camera is asked only for the facts here; the file's bytes are first fetched when the
    // returned object is read.
    return std::make_unique<CameraReadFile>(m_camera, inCamera->Folder(), inCamera->Name(), facts.size);
}

std::unique_ptr<SourceFile> CameraSource::OpenToCopy(const std::string& path, SourceStamp& stamp,
                                                     std::string& error) {
    const std::optional<CameraPath> inCamera = InCamera(path);
    CameraFileFacts facts;
    std::string reason;
    // A path that is not this camera's is reported like a missing file, without asking the camera.
    const int result = inCamera ? Facts(*inCamera, facts, &reason) : gphoto::kFileNotFound;
    if (result < 0) {
        error = Failure(ReasonWord::Opening, path, result, reason);
        return nullptr;
    }
    stamp.permissions = facts.deletable ? 0644 : 0444;
    // A write time below zero becomes 0, the start of 1970. The facts hold no time of access, so
    // the write time stands in for it.
    stamp.writeTime = timespec{static_cast<time_t>(std::max<int64_t>(facts.writeTime, 0)), 0};
    stamp.accessTime = stamp.writeTime;
    return std::make_unique<CameraCopyStream>(m_camera, inCamera->Folder(), inCamera->Name(), facts.size);
}

bool CameraSource::Delete(const std::string& path, std::string* error) {
    const std::optional<CameraPath> inCamera = InCamera(path);
    // A path of another camera returns false and leaves the error text untouched.
    if (!inCamera) return false;
    const std::string folder = inCamera->Folder();
    const std::string name = inCamera->Name();
    std::string reason;
    const int result =
        m_camera->WithCamera([&](CameraCalls& calls) { return calls.Delete(folder, name); }, &reason);
    if (result >= 0) return true;
    if (error != nullptr) *error = Failure(ReasonWord::Deleting, path, result, reason);
    return false;
}

std::optional<CardPlace> CameraSource::CardPlaceOf(const std::string& path) {
    const std::optional<CameraPath> inCamera = InCamera(path);
    if (!inCamera) return std::nullopt;
    // The identity is used instead of the address because the port can change when the camera is
    // plugged in again.
    return CardPlace{m_camera->Identity(), inCamera->inCamera};
}

char CameraSource::DriveLetterOf(const std::string& path) const { return m_drive ? m_drive(path) : 0; }

}  // namespace kalvo
