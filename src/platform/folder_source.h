#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/source.h"

namespace kalvo {

// The files below a folder of the file system (a card's folder, a dropped file or folder), read and
// deleted with the system's own calls and the fault hooks of the file services.
class FolderSource : public Source {
public:
    // Answers the drive letter of a path (0 for none).
    using DriveLookup = std::function<char(const std::string& path)>;

    // The files below `root`; `drive` says on which drive a path lies, none without it.
    explicit FolderSource(std::string root, DriveLookup drive = {});

    // The file system itself, for a file that was collected from no source: rooted nowhere, on no drive.
    static const SourceRef& Plain();

    const std::string& Root() const override { return m_root; }
    std::unique_ptr<SourceListing> List(const std::string& folder, std::string* error) override;
    bool Status(const std::string& path, FileStatus& status) override;
    std::unique_ptr<SourceFile> Open(const std::string& path) override;
    std::unique_ptr<SourceFile> OpenToCopy(const std::string& path, SourceStamp& stamp,
                                           std::string& error) override;
    bool Delete(const std::string& path, std::string* error) override;
    char DriveLetterOf(const std::string& path) const override;

private:
    std::string m_root;
    DriveLookup m_drive;
};

}  // namespace kalvo
