/*
 * Keeps paths with their file versions in a list, so that a decision can be tested against the
 * disk again later.
 */
#include "engine/copy/decision_basis.h"

#include <algorithm>

namespace kalvo {

void DecisionBasis::Note(const std::string& path) {
    const bool known = std::any_of(m_files.begin(), m_files.end(), [&](const auto& file) { return file.first == path; });
    if (!known) m_files.emplace_back(path, GetFileVersion(path));
}

bool DecisionBasis::Holds() const {
    // With nothing noted this is true.
    return std::all_of(m_files.begin(), m_files.end(),
                       [](const auto& file) { return GetFileVersion(file.first) == file.second; });
}

}  // namespace kalvo
