#pragma once

#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/source.h"

namespace kalvo::test {

// A card held in memory, as a camera that is no folder would hand its files over: files under full
// paths below the root, folders only as the paths imply them. Chosen reads and deletes fail. The copy
// stream and the worker of a run use it side by side.
class MemorySource : public Source {
public:
    MemorySource(std::string root, char drive) : m_root(std::move(root)), m_drive(drive) {}

    // A file below the root (`relative` uses '/' between folders).
    void Add(const std::string& relative, std::vector<uint8_t> bytes, int64_t writeTime,
             bool readOnly = false);
    // Every read of `path` beyond its first `goodBytes` bytes fails with `error`.
    void FailReadsAfter(const std::string& path, uint64_t goodBytes, int error = EIO);
    // Deleting `path` fails with `error`.
    void FailDelete(const std::string& path, int error = EBUSY);

    bool Holds(const std::string& path) const;

    const std::string& Root() const override { return m_root; }
    std::unique_ptr<SourceListing> List(const std::string& folder, std::string* error) override;
    bool Status(const std::string& path, FileStatus& status) override;
    std::unique_ptr<SourceFile> Open(const std::string& path) override;
    std::unique_ptr<SourceFile> OpenToCopy(const std::string& path, SourceStamp& stamp,
                                           std::string& error) override;
    bool Delete(const std::string& path, std::string* error) override;
    char DriveLetterOf(const std::string& path) const override;

private:
    struct File {
        std::shared_ptr<const std::vector<uint8_t>> bytes;
        int64_t writeTime = -1;
        bool readOnly = false;
        uint64_t goodBytes = UINT64_MAX;
        int readError = 0;
        int deleteError = 0;
    };
    std::unique_ptr<SourceFile> OpenLocked(const File& file) const;

    std::string m_root;
    char m_drive;
    mutable std::mutex m_mutex;
    std::map<std::string, File> m_files;  // by full path
};

}  // namespace kalvo::test
