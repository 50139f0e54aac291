/*
 * Builds the preview by running the edited folder and name patterns through ExpandNamePattern,
 * with fixed sample values in place of a real picture. The sample's shooting time is settled by
 * the clock rules once, and that one result feeds the time line, the folder and the name, so the
 * three agree. The import time goes in as given.
 */
#include "app/naming_preview.h"

#include "app/text_normalization.h"
#include "engine/model/text_source.h"
#include "engine/naming/clock_rules.h"
#include "engine/naming/name_pattern.h"
#include "platform/string_list.h"
#include "platform/system_info.h"

namespace kalvo {

namespace {

enum TextId {
    kThumbnailHeading = 135,
    kFileHeading = 136,
    kShotAt = 137,
    kFolderLine = 138,
    kNameLine = 139,
};

// The sample: a picture of a card in the first drive, with no camera information.
constexpr char kSampleName[] = "SAMPLE00001";
constexpr char kSampleFolder[] = "/media/SAMPLE/DCIM";
constexpr char kSampleMaker[] = "Maker";
constexpr char kSampleModel[] = "Model";
constexpr char kSampleExtension[] = "JPG";

// The sample's time is a moment, so that a zone shows on it as on a movie's.
int64_t SampleShootingTime(const PreviewInput& input) {
    ClockRulesError error = ClockRulesError::None;
    std::string unread;
    // `error` and `unread` are filled for the call's sake and dropped: the preview reports no
    // clock error and falls back to the time it was given.
    const std::optional<ClockRules> clock = ClockRules::From(input.timeShift, input.timeZone, {}, error, unread);
    if (!clock) return input.shootingTime;
    return clock->Settle({input.shootingTime, true, std::nullopt}, clock->ShiftFor(kSampleMaker, kSampleModel));
}

std::string Expand(const std::string& pattern, const PreviewInput& input, int64_t shootingTime, const char* source,
                   const char* appended) {
    return ExpandNamePattern(pattern, shootingTime, input.importTime, source, kSampleMaker, kSampleModel,
                             kSampleExtension, input.counter, appended);
}

std::string ShotAtLine(const TextSource& texts, int64_t time) {
    LocalTime t;
    SplitLocalTime(time, t);
    return texts.Format(kShotAt, {int64_t{t.year}, int64_t{t.month}, int64_t{t.day}, int64_t{t.hour},
                                  int64_t{t.minute}, int64_t{t.second}});
}

}  // namespace

std::string NamingPreviewText(const TextSource& texts, PreviewKind kind, const PreviewInput& input) {
    // The folder text loses its outer white space before it is normalized; the name pattern goes
    // to its own normalizer as typed.
    const std::string folder = NormalizeFolderPath(TrimWhiteSpace(input.folderText));
    const std::string pattern = NormalizeNamePattern(input.patternText);
    const int heading = kind == PreviewKind::Files ? kFileHeading : kThumbnailHeading;
    const int64_t shot = SampleShootingTime(input);
    // The four parts are joined with nothing between them, so a line break has to come from the
    // texts themselves. The folder is expanded with the sample folder as source and nothing
    // appended, the name with the sample name and its extension.
    return texts.Format(heading, {}) + ShotAtLine(texts, shot) +
           texts.Format(kFolderLine, {Expand(folder, input, shot, kSampleFolder, "")}) +
           texts.Format(kNameLine, {Expand(pattern, input, shot, kSampleName, kSampleExtension)});
}

}  // namespace kalvo
