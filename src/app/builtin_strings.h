#pragma once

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
constexpr int kLastOwnTextId = 310;

// The texts of cameras and phones: one that another program (the desktop's file manager) holds; one
// that was let go and may be unplugged (the first with the camera's model and its port, the second with its model); the usage's
// line of -camera.
constexpr int kCameraHeldText = 350;
constexpr int kCameraReleasedText = 351;
constexpr int kCameraOptionText = 352;
constexpr int kFirstCameraTextId = 350;
constexpr int kLastCameraTextId = 352;

// The highest number the string table holds.
constexpr int kHighestTextId = kLastCameraTextId;

// True for every number the string table holds.
constexpr bool IsTextId(int id) {
    return (id >= kFirstTextId && id <= kLastTextId) || (id >= kFirstOwnTextId && id <= kLastOwnTextId) ||
           (id >= kFirstCameraTextId && id <= kLastCameraTextId);
}

// The program's own (Japanese) text `id`, UTF-8; an empty text for a number outside the table.
const char* BuiltInText(int id);

}  // namespace kalvo
