#pragma once

#include <string>
#include <vector>

#include "engine/model/file_outcome.h"

namespace kalvo {

class TextSource;

// The files of a run that were not copied or had a step fail, a line each with the step and the
// reason, in the words of the window's texts: what the closing box lists behind its details.
class FileReport {
public:
    explicit FileReport(const TextSource& texts) : m_texts(texts) {}

    void Clear() { m_lines.clear(); }
    void Add(const FileOutcome& outcome);
    // The heading and the lines; empty when every file went as planned.
    std::string Text() const;

private:
    const TextSource& m_texts;
    std::vector<std::string> m_lines;
};

}  // namespace kalvo
