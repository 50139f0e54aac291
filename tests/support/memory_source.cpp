/*
 * Keeps files in a map by full path and answers the calls of a source from it, folders being
 * worked out from the paths on each listing. Every method that touches the map takes the one
 * mutex, so two threads can share a source. An opened file takes a shared hold of the bytes and a
 * copy of the read fault, and from then on reads without the map or the lock.
 */
#include "support/memory_source.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

#include "platform/listed_entries.h"

namespace kalvo::test {

namespace {

class MemoryFile : public SourceFile {
public:
    MemoryFile(std::shared_ptr<const std::vector<uint8_t>> bytes, uint64_t goodBytes, int error)
        : m_bytes(std::move(bytes)), m_goodBytes(goodBytes), m_error(error) {}

    size_t Read(uint8_t* buffer, size_t size) override {
        const size_t got = ReadAt(m_position, buffer, size);
        m_position += got;
        return got;
    }

    // Ends at the nearest of the file's end, the good bytes and the asked range: with 10 bytes of
    // which 4 are good, 8 asked at offset 2 give 2, and any read from offset 4 on gives 0. errno
    // is left alone, so here a failed read looks like the end of the file.
    size_t ReadAt(uint64_t offset, uint8_t* buffer, size_t size) override {
        const uint64_t end = std::min<uint64_t>({m_bytes->size(), m_goodBytes, offset + size});
        if (offset >= end) return 0;
        std::memcpy(buffer, m_bytes->data() + offset, end - offset);
        return static_cast<size_t>(end - offset);
    }

    uint64_t Size() const override { return m_bytes->size(); }

    // Tells a failure from the end, which Read cannot. With 4 good bytes of 10, a block of 8 first
    // returns 4 and the next call returns -1 with errno set; at the true end it returns 0.
    ptrdiff_t ReadBlock(uint8_t* buffer, size_t size) override {
        if (m_position >= m_goodBytes && m_position < m_bytes->size()) {
            errno = m_error;
            return -1;
        }
        return static_cast<ptrdiff_t>(Read(buffer, size));
    }

private:
    std::shared_ptr<const std::vector<uint8_t>> m_bytes;
    uint64_t m_goodBytes;
    int m_error;
    uint64_t m_position = 0;
};

std::string Failure(const char* action, const std::string& path, int error) {
    return std::string(action) + " " + path + ": " + std::strerror(error);
}

}  // namespace

void MemorySource::Add(const std::string& relative, std::vector<uint8_t> bytes, int64_t writeTime,
                       bool readOnly) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Adding a path again replaces its bytes, time and read-only mark, but faults set for it
    // earlier stay.
    File& file = m_files[m_root + relative];
    file.bytes = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    file.writeTime = writeTime;
    file.readOnly = readOnly;
}

void MemorySource::FailReadsAfter(const std::string& path, uint64_t goodBytes, int error) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Takes the full path, root included, and throws std::out_of_range when no such file was
    // added. Files already open keep the limit they were opened with.
    m_files.at(path).goodBytes = goodBytes;
    m_files.at(path).readError = error;
}

void MemorySource::FailDelete(const std::string& path, int error) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_files.at(path).deleteError = error;
}

bool MemorySource::Holds(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_files.count(path) != 0;
}

std::unique_ptr<SourceListing> MemorySource::List(const std::string& folder, std::string* error) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<DirectoryEntry> entries;
    std::set<std::string> folders;
    for (const auto& [path, file] : m_files) {
        // A plain prefix test, so `folder` must end with its slash: "/card/DCIM/" leaves
        // "100CANON/A.JPG" of a path, which yields the folder "100CANON".
        if (path.rfind(folder, 0) != 0) continue;
        const std::string rest = path.substr(folder.size());
        const size_t slash = rest.find('/');
        // The set lets a folder through once, however many files lie below it; it gets the write
        // time of its first file in path order.
        if (slash == std::string::npos) {
            entries.push_back({rest, DirectoryEntry::Type::File, file.bytes->size(), file.writeTime});
        } else if (folders.insert(rest.substr(0, slash)).second) {
            entries.push_back({rest.substr(0, slash), DirectoryEntry::Type::Folder, 0, file.writeTime});
        }
    }
    // A folder exists only through the files below it, so one without any is reported as missing.
    // The root may be empty.
    if (entries.empty() && folder != m_root) {
        if (error != nullptr) *error = Failure("Opening", folder, ENOENT);
        return nullptr;
    }
    return std::make_unique<ListedEntries>(std::move(entries));
}

bool MemorySource::Status(const std::string& path, FileStatus& status) {
    std::lock_guard<std::mutex> lock(m_mutex);
    status = FileStatus{};
    const auto found = m_files.find(path);
    if (found == m_files.end()) return false;
    status.type = PathType::File;
    status.size = found->second.bytes->size();
    status.writeTime = found->second.writeTime;
    status.readOnly = found->second.readOnly;
    return true;
}

// The caller must hold m_mutex, which is not recursive: locking it again here would hang.
std::unique_ptr<SourceFile> MemorySource::OpenLocked(const File& file) const {
    return std::make_unique<MemoryFile>(file.bytes, file.goodBytes, file.readError);
}

std::unique_ptr<SourceFile> MemorySource::Open(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_files.find(path);
    return found == m_files.end() ? nullptr : OpenLocked(found->second);
}

std::unique_ptr<SourceFile> MemorySource::OpenToCopy(const std::string& path, SourceStamp& stamp,
                                                     std::string& error) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_files.find(path);
    if (found == m_files.end()) {
        error = Failure("Opening", path, ENOENT);
        return nullptr;
    }
    stamp.permissions = found->second.readOnly ? 0444 : 0644;
    stamp.writeTime = stamp.accessTime = timespec{static_cast<time_t>(found->second.writeTime), 0};
    return OpenLocked(found->second);
}

bool MemorySource::Delete(const std::string& path, std::string* error) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_files.find(path);
    // A missing file comes first, then the read-only mark, which hides a fault set with
    // FailDelete; 0 lets the delete go ahead.
    const int code = found == m_files.end()   ? ENOENT
                     : found->second.readOnly ? EACCES
                                              : found->second.deleteError;
    if (code != 0) {
        if (error != nullptr) *error = Failure("Deleting", path, code);
        return false;
    }
    m_files.erase(found);
    return true;
}

char MemorySource::DriveLetterOf(const std::string&) const {
    return m_drive;
}

}  // namespace kalvo::test
