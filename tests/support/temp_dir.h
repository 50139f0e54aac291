#pragma once

#include <cstddef>
#include <string>

namespace kalvo::test {

// A fresh folder under the system's temporary folder, removed with everything in it when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder's path, without a trailing separator.
    const std::string& Path() const { return m_path; }
    // Path() joined with a relative name.
    std::string operator/(const std::string& relative) const { return m_path + "/" + relative; }

private:
    std::string m_path;
};

// Writes `content` to `path`, creating its parent folders; returns false on any failure.
bool WriteTextFile(const std::string& path, const std::string& content);
// The whole content of a file, or an empty text when it cannot be read.
std::string ReadTextFile(const std::string& path);
// The first `count` bytes of a file (fewer when it is shorter), for files too large to read whole.
std::string ReadFileStart(const std::string& path, size_t count);

}  // namespace kalvo::test
