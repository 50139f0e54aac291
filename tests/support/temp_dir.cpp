/*
 * Makes and removes a test's own folder, and writes and reads small files whole or in part.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace kalvo::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "kalvo-test-XXXXXX").string();
    // mkdtemp puts the name it chose over the X's in `pattern`, so the path is taken only
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Tests may leave files without write bits behind; as root or owner removal still works.
    fs::remove_all(m_path, ec);
}

bool WriteTextFile(const std::string& path, const std::string& content) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    // Flushing first brings out write errors that the buffer would still hide.
    return static_cast<bool>(out.flush());
}

std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ReadFileStart(const std::string& path, size_t count) {
    std::ifstream in(path, std::ios::binary);
    std::string start(count, '\0');
    in.read(start.data(), static_cast<std::streamsize>(count));
    // Cuts off the zeros that a short or failed read left unfilled.
    start.resize(static_cast<size_t>(in.gcount()));
    return start;
}

}  // namespace kalvo::test
