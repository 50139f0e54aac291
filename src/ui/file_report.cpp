#include "ui/file_report.h"

#include "app/builtin_strings.h"
#include "app/skip_reason_text.h"
#include "engine/model/text_source.h"

namespace kalvo {

void FileReport::Add(const FileOutcome& outcome) {
    if (outcome.result == FileResult::Skipped) {
        const std::string reason = SkipReasonText(m_texts, outcome, outcome.dest);
        m_lines.push_back(m_texts.Format(kSkippedWordText, {}) + ": " + outcome.source + " -> " + outcome.dest + " (" +
                          reason + ")");
    }
    for (const FileProblem& problem : outcome.problems) {
        m_lines.push_back(m_texts.Format(kFailedWordText, {}) + ": " + outcome.source + ": " +
                          m_texts.Format(FileStepText(problem.step), {}) + ": " +
                          problem.reason);
    }
}

std::string FileReport::Text() const {
    if (m_lines.empty()) return {};
    std::string text = m_texts.Format(kFileReportText, {});
    for (const std::string& line : m_lines) text += "\n" + line;
    return text;
}

}  // namespace kalvo
