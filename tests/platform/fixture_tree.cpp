/*
 * Turns short text descriptions into real folders, files and symbolic links for tests. Text read
 * by PlatformFixture goes to BuildFixtureTree, which works line by line and gives up at the first
 * failure, leaving what it has already made; WithRoot fills in absolute paths.
 */
#include "platform/fixture_tree.h"

#include <filesystem>
#include <sstream>
#include <system_error>

#include "support/temp_dir.h"

namespace kalvo::test {

namespace fs = std::filesystem;

std::string PlatformFixture(const std::string& name) {
    return ReadTextFile(std::string(KALVO_SOURCE_DIR) + "/tests/platform/fixtures/" + name);
}

namespace {

bool MakeLink(const std::string& root, const std::string& path, const std::string& target) {
    std::error_code ec;
    fs::path link = fs::path(root) / path;
    fs::create_directories(link.parent_path(), ec);
    // Reuses ec, so a failed folder creation shows up here as a missing parent. A path that
    // already exists fails too.
    fs::create_symlink(target, link, ec);
    return !ec;
}

}  // namespace

bool BuildFixtureTree(const std::string& description, const std::string& root) {
    std::istringstream in(description);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        size_t arrow = line.find(" -> ");
        if (arrow != std::string::npos) {
            if (!MakeLink(root, line.substr(0, arrow), line.substr(arrow + 4))) return false;
            continue;
        }
        size_t equals = line.find(" = ");
        if (equals == std::string::npos) return false;
        if (!WriteTextFile(root + "/" + line.substr(0, equals), line.substr(equals + 3) + "\n")) return false;
    }
    return true;
}

std::string WithRoot(std::string text, const std::string& root) {
    const std::string marker = "@ROOT@";
    // Resumes after the inserted root, so a root that itself contains the marker cannot loop
    // forever.
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + root.size())) {
        text.replace(at, marker.size(), root);
    }
    return text;
}

}  // namespace kalvo::test
