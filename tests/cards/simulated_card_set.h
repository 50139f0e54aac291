#pragma once

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace kalvo::test {

// A folder of simulated drives for card tests.
class SimulatedCardSet {
public:
    // A drive folder, with a DCIM folder when `dcim` is set, and its drive file when `settings` is given.
    void Drive(char letter, bool dcim, const std::string& settings = "") const {
        std::filesystem::create_directories(Root(letter) + (dcim ? "DCIM" : ""));
        if (!settings.empty()) WriteTextFile(m_dir / (std::string(1, letter) + ".drive"), settings);
    }
    void Card(char letter, const std::string& settings = "") const { Drive(letter, true, settings); }

    std::string Root(char letter) const { return m_dir / (std::string(1, letter) + "/"); }
    std::string Dcim(char letter) const { return Root(letter) + "DCIM/"; }
    bool Present(char letter) const { return std::filesystem::is_directory(Root(letter)); }
    const std::string& Path() const { return m_dir.Path(); }

private:
    TempDir m_dir;
};

}  // namespace kalvo::test
