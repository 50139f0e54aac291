/*
 * Converts between the stored settings and what the options dialog's controls hold, in both
 * directions. Periods go through PositionOf and ValueOf, which must be given the same lowest value
 * and span for a slider, while qualities are only clamped. ValuesOf fills the dialog's values and
 * CopyBack writes them into both settings records, so a field added to one needs its counterpart
 * in the other. Nothing here keeps state between calls.
 */
#include "ui/options_mapping.h"

#include <algorithm>
#include <string>

#include "app/comma_list.h"
#include "app/decimal_number.h"
#include "engine/model/extension_list.h"

namespace kalvo {

namespace {

// Both spans are whole multiples of the 100 track steps, 40 ms and 2 ms a step, so ValueOf divides
// without remainder and PositionOf finds the same position again. With a span of 250, position 1
// would give 2 above the lowest and come back as 0.
constexpr int64_t kDetectLowest = 1000;
constexpr int64_t kDetectSpan = 4000;
constexpr int64_t kPeriodLowest = 16;
constexpr int64_t kPeriodSpan = 200;
constexpr int64_t kTrackSpan = OptionsMapping::kTrackMaximum - OptionsMapping::kTrackMinimum;

// Takes 64 bits so that the narrowing to int happens only after the clamp, when the number is
// within 0..100.
int ClampToTrack(int64_t position) {
    return static_cast<int>(
        std::clamp<int64_t>(position, OptionsMapping::kTrackMinimum, OptionsMapping::kTrackMaximum));
}

// Whole-number arithmetic, so that a setting that lies exactly on a step shows at that step; a
// floating-point quotient such as 0.29 * 100 would fall just short of it and lose a step each time.
// 64 bits, because a setting read from the file may be any 32-bit value.
int PositionOf(int32_t value, int64_t lowest, int64_t span) {
    // Multiplies before dividing, as the quotient alone would be 0 for a value short of the full
    // span. A strip period of 100 gives 84 * 100 / 200 = 42; one of 10 gives -3, which the clamp
    // turns into 0.
    return ClampToTrack((static_cast<int64_t>(value) - lowest) * kTrackSpan / span);
}

int32_t ValueOf(int position, int64_t lowest, int64_t span) {
    // Clamping first keeps the result within the slider's range: strip position 42 gives 84 + 16 =
    // 100, and 120 counts as 100 and gives 216.
    return static_cast<int32_t>(static_cast<int64_t>(ClampToTrack(position)) * span / kTrackSpan + lowest);
}

}  // namespace

int OptionsMapping::DetectPosition(int32_t detectTime) {
    return PositionOf(detectTime, kDetectLowest, kDetectSpan);
}

int32_t OptionsMapping::DetectTime(int position) {
    return ValueOf(position, kDetectLowest, kDetectSpan);
}

int OptionsMapping::PeriodPosition(int32_t period) {
    return PositionOf(period, kPeriodLowest, kPeriodSpan);
}

int32_t OptionsMapping::Period(int position) {
    return ValueOf(position, kPeriodLowest, kPeriodSpan);
}

int OptionsMapping::QualityPosition(int32_t quality) {
    return ClampToTrack(quality);
}

int32_t OptionsMapping::Quality(int position) {
    return ClampToTrack(position);
}

int32_t OptionsMapping::SerialDigits(std::string_view text) {
    // An empty edit reads as 0 and becomes 1; 12 becomes 6.
    return std::clamp(ReadDecimalInt(text), kFewestDigits, kMostDigits);
}

OptionsValues OptionsMapping::ValuesOf(const ImportSettings& settings, const WindowSettings& window) {
    OptionsValues values;
    values.detectPosition = DetectPosition(window.m_detect_time);
    values.picbarPosition = PeriodPosition(window.m_picbar_time);
    values.glPosition = PeriodPosition(window.m_gl_time);
    values.jpegQuality = QualityPosition(settings.m_jpeg_q.Stored());
    values.thumbnailQuality = QualityPosition(settings.m_thumb_jpeg_q.Stored());
    values.bilinear = settings.m_bilinear;
    values.flyingThumbnails = settings.m_glPicture;
    values.extensions = FormatCommaList(settings.m_extensions);
    values.otherThanDcim = settings.m_CHECK_OTHERTHANDCIM;
    values.serialSeparator = settings.m_serialChar;
    values.serialDigits = settings.m_serialColumn;
    values.alwaysSerial = settings.m_ALWAYSSN;
    values.mediaInfo = settings.b_media_info;
    values.skipImported = settings.b_skip_imported;
    values.backupFolder = settings.m_backup_dir;
    const auto extensionCase = static_cast<int32_t>(settings.m_ex_upper);
    values.extensionCase = extensionCase >= 0 && extensionCase <= 2 ? extensionCase : -1;
    values.smartReplace = settings.m_SMARTREPLACE;
    values.viewerSupport = settings.m_CHECK_LUMRA_SUPPORT;
    values.viewerFolder = settings.m_EDIT_LUMRA_DIR;
    values.timeShift = settings.m_time_shift;
    values.timeZone = settings.m_time_zone;
    return values;
}

void OptionsMapping::CopyBack(const OptionsValues& values, ImportSettings& settings, WindowSettings& window) {
    settings.m_ex_upper = static_cast<ExtensionCase>(values.extensionCase);
    window.m_picbar_time = Period(values.picbarPosition);
    window.m_gl_time = Period(values.glPosition);
    window.m_detect_time = DetectTime(values.detectPosition);
    // Quality clamps once more, so a number outside 0..100 cannot reach the settings from here.
    settings.m_jpeg_q = JpegQuality(Quality(values.jpegQuality));
    settings.m_thumb_jpeg_q = JpegQuality(Quality(values.thumbnailQuality));
    settings.m_bilinear = values.bilinear;
    settings.m_extensions = NormalizeExtensionList(ParseCommaList(values.extensions));
    settings.m_serialChar = values.serialSeparator;
    settings.m_serialColumn = values.serialDigits;
    settings.m_glPicture = values.flyingThumbnails;
    settings.m_ALWAYSSN = values.alwaysSerial;
    settings.b_media_info = values.mediaInfo;
    settings.b_skip_imported = values.skipImported;
    settings.m_backup_dir = values.backupFolder;
    settings.m_SMARTREPLACE = values.smartReplace;
    settings.m_CHECK_LUMRA_SUPPORT = values.viewerSupport;
    settings.m_EDIT_LUMRA_DIR = values.viewerFolder;
    settings.m_CHECK_OTHERTHANDCIM = values.otherThanDcim;
    settings.m_time_shift = values.timeShift;
    settings.m_time_zone = values.timeZone;
}

}  // namespace kalvo
