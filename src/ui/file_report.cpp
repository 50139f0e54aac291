/*
 * Collects a line for each skipped file and each failed step, then joins them under one heading.
 */
#include "ui/file_report.h"

#include "app/builtin_strings.h"
#include "engine/model/text_source.h"

namespace kalvo {

void FileReport::Add(const FileOutcome& outcome) {
    if (outcome.result == FileResult::Skipped) {
        const std::string reason = m_texts.Format(SkipReasonText(outcome.skipReason), {outcome.dest});
        m_lines.push_back(m_texts.Format(kSkippedWordText, {}) + ": " + outcome.source + " -> " + outcome.dest + " (" +
                          reason + ")");
    }
    // Skipped files pass through here too: a skip with two problems gives three lines.
    for (const FileProblem& problem : outcome.problems) {
        // The step's number is added to the first step text's id, so those texts need consecutive
        // ids in the enum's order.
        m_lines.push_back(m_texts.Format(kFailedWordText, {}) + ": " + outcome.source + ": " +
                          m_texts.Format(kFirstFileStepText + static_cast<int>(problem.step), {}) + ": " +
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
