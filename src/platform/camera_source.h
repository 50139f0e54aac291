#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/camera_connection.h"
#include "platform/camera_path.h"
#include "platform/reason_words.h"
#include "platform/source.h"

namespace kalvo {

// The files of a camera or phone below one of its folders, read and deleted through libgphoto2. Paths
// are CameraPath texts. The camera's own file time and protection stand in for the file system's:
// a file the camera will not delete is read-only. Every call goes through the camera's connection,
// which lets one at a time through.
class CameraSource : public Source {
public:
    using DriveLookup = std::function<char(const std::string& path)>;

    // `root` is the CameraPath text the run starts at; `heldMessage` is what a listing says when
    // another program holds the camera.
    CameraSource(std::string root, CameraConnectionRef camera, DriveLookup drive, std::string heldMessage);

    const std::string& Root() const override { return m_root; }
    std::unique_ptr<SourceListing> List(const std::string& folder, std::string* error) override;
    bool Status(const std::string& path, FileStatus& status) override;
    std::unique_ptr<SourceFile> Open(const std::string& path) override;
    std::unique_ptr<SourceFile> OpenToCopy(const std::string& path, SourceStamp& stamp,
                                           std::string& error) override;
    bool Delete(const std::string& path, std::string* error) override;
    char DriveLetterOf(const std::string& path) const override;
    // The camera, by its model and serial number, and the camera's own path of the file.
    std::optional<CardPlace> CardPlaceOf(const std::string& path) override;

private:
    // The camera's path of `path`; nullopt for a path of another camera or none.
    std::optional<CameraPath> InCamera(const std::string& path) const;
    // What the camera says of the file: the library's result, with its reason for a failure.
    int Facts(const CameraPath& path, CameraFileFacts& facts, std::string* reason);
    bool HasFolder(const CameraPath& path);
    std::string Failure(ReasonWord action, const std::string& path, int result, const std::string& reason) const;

    std::string m_root;
    CameraConnectionRef m_camera;
    DriveLookup m_drive;
    std::string m_heldMessage;
};

}  // namespace kalvo
