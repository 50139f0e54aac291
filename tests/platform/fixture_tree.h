#pragma once

#include <string>

namespace kalvo::test {

// The text of tests/platform/fixtures/<name>.
std::string PlatformFixture(const std::string& name);

// Builds the tree a fixture describes under `root`: each line "path -> target" makes a symbolic link,
// "path = text" a file holding the text; blank lines and lines starting with "#" are skipped.
bool BuildFixtureTree(const std::string& description, const std::string& root);

// `text` with every "@ROOT@" replaced by `root`.
std::string WithRoot(std::string text, const std::string& root);

}  // namespace kalvo::test
