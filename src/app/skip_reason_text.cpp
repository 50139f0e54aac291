/*
 * Picks the table text for a skipped file: two reasons have texts of their own, and the others
 * take the id kFirstSkipReasonText plus the enumerator's value.
 */
#include "app/skip_reason_text.h"

#include "app/builtin_strings.h"
#include "platform/system_info.h"

namespace kalvo {

std::string SkipReasonText(const TextSource& texts, const FileOutcome& outcome, const std::string& dest) {
    if (outcome.skipReason == SkipReason::ShotNotImported) return texts.Format(kShotNotImportedText, {dest});
    if (outcome.skipReason != SkipReason::ImportedBefore)
        return texts.Format(kFirstSkipReasonText + static_cast<int>(outcome.skipReason), {dest});
    LocalTime on;
    std::string date;
    // When the time cannot be split, `date` stays empty and the text is still formatted with it.
    if (SplitLocalTime(outcome.importedOn, on))
        date = texts.Format(kImportedDateText, {int64_t{on.year}, int64_t{on.month}, int64_t{on.day},
                                                int64_t{on.hour}, int64_t{on.minute}});
    return texts.Format(kImportedBeforeText, {date, dest});
}

}  // namespace kalvo
