/*
 * Serves the Source interface from the local file system by handing requests to DirectoryListing,
 * FileReader and the file services. Paths are used as they come and are not joined to m_root.
 * List, Open and OpenToCopy return an object the caller owns, or null on failure.
 */
#include "platform/folder_source.h"

#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "platform/file_fault_point.h"
#include "platform/file_reader.h"

namespace kalvo {

namespace {

class FolderListing : public SourceListing {
public:
    bool Open(const std::string& folder, std::string* error) { return m_listing.Open(folder, error); }
    bool Next(DirectoryEntry& entry) override { return m_listing.Next(entry); }

private:
    DirectoryListing m_listing;
};

}  // namespace

FolderSource::FolderSource(std::string root, DriveLookup drive)
    : m_root(std::move(root)), m_drive(std::move(drive)) {}

const SourceRef& FolderSource::Plain() {
    // Made on first use and shared from then on, with an empty root and no drive lookup.
    static const SourceRef plain = std::make_shared<FolderSource>(std::string());
    return plain;
}

std::unique_ptr<SourceListing> FolderSource::List(const std::string& folder, std::string* error) {
    auto listing = std::make_unique<FolderListing>();
    if (!listing->Open(folder, error)) return nullptr;
    return listing;
}

bool FolderSource::Status(const std::string& path, FileStatus& status) {
    return GetFileStatus(path, status);
}

std::unique_ptr<SourceFile> FolderSource::Open(const std::string& path) {
    auto file = std::make_unique<FileReader>();
    if (!file->Open(path)) return nullptr;
    return file;
}

std::unique_ptr<SourceFile> FolderSource::OpenToCopy(const std::string& path, SourceStamp& stamp,
                                                     std::string& error) {
    auto file = std::make_unique<FileReader>();
    if (!file->OpenToCopy(path)) {
        error = FileErrorText(ReasonWord::Opening, path);
        return nullptr;
    }
    struct stat status {};
    // Asks the open descriptor, not the path, so the type and the stamp belong to the file being
    // copied even if another takes its name meanwhile.
    if (fstat(file->Descriptor(), &status) != 0) {
        error = FileErrorText(ReasonWord::ReadingStatus, path);
        return nullptr;
    }
    if (!S_ISREG(status.st_mode)) {
        // fstat succeeded, so errno holds no reason of its own until this sets one.
        errno = EINVAL;
        error = FileErrorText(ReasonWord::CopyingNotAFile, path);
        return nullptr;
    }
    stamp.permissions = status.st_mode & 0777;
    stamp.accessTime = status.st_atim;
    stamp.writeTime = status.st_mtim;
    return file;
}

bool FolderSource::Delete(const std::string& path, std::string* error) {
    return DeleteFile(path, error);
}

char FolderSource::DriveLetterOf(const std::string& path) const {
    // Calling an empty std::function would throw, hence the test.
    return m_drive ? m_drive(path) : 0;
}

}  // namespace kalvo
