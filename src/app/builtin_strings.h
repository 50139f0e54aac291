#pragma once

#include "engine/model/file_outcome.h"
#include "engine/model/run_problem.h"

namespace kalvo {

// The numbers of the window's texts.
constexpr int kFirstTextId = 101;
constexpr int kLastTextId = 148;

// Texts of the window that the start-up of both front ends shows.
constexpr int kEjectFailedText = 108;
constexpr int kNoCardText = 127;

// Texts of our own, numbered after the window's so that a language module carries them too: the
// terminal's confirmation question (with the number of files), the answers that mean yes (separated
// by ","), and the usage's heading, which the options' lines follow; then the window menu's help
// page entry.
constexpr int kConfirmQuestionText = 201;
constexpr int kConfirmYesText = 202;
constexpr int kUsageText = 203;
// The window menu's entry that opens the help page next to the program.
constexpr int kHelpPageText = 204;
// The language of the texts as a language code ("ja", "en"): Qt's own dialogs are shown in it.
constexpr int kLanguageCodeText = 205;
// The messages of a refused command line (CommandLineErrorText).
constexpr int kIllegalOptionText = 206;
constexpr int kUnknownOptionText = 207;
constexpr int kIllegalEnvironmentText = 208;
// The usage's lines of the options, one text an option (the option table says which): the value's
// name, a tab, what the option does.
constexpr int kFirstOptionText = 209;
constexpr int kLastOptionText = 232;
// The terminal's words for what became of a file: copied, skipped, failed.
constexpr int kCopiedWordText = 233;
constexpr int kSkippedWordText = 234;
constexpr int kFailedWordText = 235;
// The names of a file's steps in the order of FileStep (copy, verify, make writable, turn, thumbnail,
// delete source, set file time), then those of the run's own steps in the order of RunStep (collect,
// hand-off list).
constexpr int kFirstFileStepText = 236;
constexpr int kFirstRunStepText = 243;
// What a message box on the terminal is, in the order of MessageIcon: error, warning, information.
constexpr int kFirstMessageKindText = 245;
// The progress bar's times: elapsed, then left.
constexpr int kBarTimesText = 248;
// Why a file was skipped, in the order of SkipReason: its name is taken under the collision rule;
// the name holds this run's own copy; the name holds another picture while sources are deleted.
constexpr int kFirstSkipReasonText = 249;
// A language module that did not load, with its fault.
constexpr int kModuleRefusedText = 252;
// Our own words in the reasons for a failure, in the order of ReasonWord.
constexpr int kFirstReasonText = 253;
// The heading of the closing box's list of the files not copied and the steps that failed.
constexpr int kFileReportText = 297;
// The usage's lines of the import ledger's options, as those of the others.
constexpr int kImportedOptionText = 298;
constexpr int kForgetImportedOptionText = 299;
// What --imported and --forget-imported print: an empty ledger; a card's heading (its identity); the
// naming rule of a run's date and the run's heading (that date); a file (path on the card, library
// path) and one with a backup (the backup path after those); the number of records forgotten; a card
// without records; a ledger that cannot be used (the reason).
constexpr int kNoImportsText = 300;
constexpr int kImportedCardText = 301;
constexpr int kRunDatePatternText = 302;
constexpr int kImportedRunText = 303;
constexpr int kImportedFileText = 304;
constexpr int kImportedFileWithBackupText = 305;
constexpr int kForgottenImportsText = 306;
constexpr int kNoImportsOfCardText = 307;
constexpr int kLedgerFaultText = 308;
constexpr int kFirstOwnTextId = 201;
// The run's warning that its copies were read back from memory (RunTexts), and the usage's line of
// -verify.
constexpr int kVerifyOptionText = 310;
// The backup: the name of its step (a file's and the run's); the summary's line of it (RunTexts) and
// its reasons for a failed backup and its warning before a run it may not hold; the usage's line of
// -backupdir; the title of the box that chooses its folder.
constexpr int kBackupStepText = 311;
constexpr int kBackupOptionText = 316;
constexpr int kBrowseBackupTitle = 317;
constexpr int kLastOwnTextId = 317;

// Skipping what was imported before: why a file was skipped (the date, the library path); the run's
// step of the import ledger; the summary's count (RunTexts); the usage's line of -skipimported; the
// date of the skip reason (year, month, day, hour, minute); the count of the closing message of a run
// that copied nothing (RunTexts).
constexpr int kImportedBeforeText = 330;
constexpr int kLedgerStepText = 331;
constexpr int kSkipImportedOptionText = 333;
constexpr int kImportedDateText = 334;
constexpr int kFirstSkipImportedTextId = 330;
constexpr int kLastSkipImportedTextId = 335;

// The texts naming a file's step and a run's step: the backup's and the ledger's came after the
// others' and have numbers of their own; the run's verify step is named as a file's.
constexpr int FileStepText(FileStep step) {
    return step == FileStep::Backup ? kBackupStepText : kFirstFileStepText + static_cast<int>(step);
}
constexpr int RunStepText(RunStep step) {
    if (step == RunStep::Verify) return FileStepText(FileStep::Verify);
    if (step == RunStep::Ledger) return kLedgerStepText;
    return step == RunStep::Backup ? kBackupStepText : kFirstRunStepText + static_cast<int>(step);
}

// The texts of cameras and phones: one that another program (the desktop's file manager) holds (with
// the camera's model and its port); one that was let go and may be unplugged (with its model); the
// usage's line of -camera.
constexpr int kCameraHeldText = 350;
constexpr int kCameraReleasedText = 351;
constexpr int kCameraOptionText = 352;
constexpr int kFirstCameraTextId = 350;
constexpr int kLastCameraTextId = 352;

// The desktop's texts: the usage's lines of -notify and --watch, and what the watcher says.
constexpr int kFirstDesktopTextId = 390;
constexpr int kNotifyOptionText = 390;
constexpr int kWatchOptionText = 391;
// "%s" is the program's name.
constexpr int kWatchingText = 392;
constexpr int kLastDesktopTextId = 392;

// Camera clocks and time zones: the usage's lines of -timeshift, -timezone, -timeshift-for and
// --clock-offset; the refusals of a clock shift, of a camera's own shift ("MAKER MODEL=SHIFT") and of
// a zone; what --clock-offset says of a file without a shooting time of its own and of a time it
// cannot read; what -timeshift-for says when the shift is stored (shift, camera) and when Kalvo.ini
// cannot be written.
constexpr int kFirstClockTextId = 400;
constexpr int kTimeShiftOptionText = 400;
constexpr int kTimeZoneOptionText = 401;
constexpr int kTimeShiftForOptionText = 402;
constexpr int kClockOffsetOptionText = 403;
constexpr int kBadTimeShiftText = 404;
constexpr int kBadCameraTimeShiftText = 405;
constexpr int kUnknownTimeZoneText = 406;
constexpr int kNoShootingTimeText = 407;
constexpr int kBadClockTimeText = 408;
constexpr int kCameraShiftStoredText = 409;
constexpr int kSettingsNotWrittenText = 410;
constexpr int kLastClockTextId = 410;

// Companions: why a companion was not imported (its shot was not); the summary's line of the
// companions copied (RunTexts); the usage's line of -companions.
constexpr int kFirstCompanionTextId = 420;
constexpr int kShotNotImportedText = 420;
constexpr int kCompanionsOptionText = 422;
constexpr int kLastCompanionTextId = 422;

// The ranges of numbers the string table holds; the numbers between them hold no text.
struct TextIdRange {
    int first;
    int last;
};
inline constexpr TextIdRange kTextIdRanges[] = {
    {kFirstTextId, kLastTextId},
    {kFirstOwnTextId, kLastOwnTextId},
    {kFirstSkipImportedTextId, kLastSkipImportedTextId},
    {kFirstClockTextId, kLastClockTextId},
    {kFirstCameraTextId, kLastCameraTextId},
    {kFirstDesktopTextId, kLastDesktopTextId},
    {kFirstCompanionTextId, kLastCompanionTextId},
};
constexpr int HighestTextId() {
    int highest = 0;
    for (const TextIdRange& range : kTextIdRanges) highest = range.last > highest ? range.last : highest;
    return highest;
}
inline constexpr int kHighestTextId = HighestTextId();

// True for every number the string table holds.
constexpr bool IsTextId(int id) {
    for (const TextIdRange& range : kTextIdRanges)
        if (id >= range.first && id <= range.last) return true;
    return false;
}

// The program's own (Japanese) text `id`, UTF-8; an empty text for a number outside the table.
const char* BuiltInText(int id);

}  // namespace kalvo
