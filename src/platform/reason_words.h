#pragma once

#include <string>
#include <vector>

namespace kalvo {

// Our own words in the reasons for a failure, which the platform and the engine build deep below any
// string table ("while creating the folder" and the path, then the system's reason). They are English
// until a front end gives the words of its language, once at start-up before any run (SetReasonWords);
// a "%s" in one stands for a path or a command.
enum class ReasonWord {
    ClearingReadOnly,            // while clearing the read-only attribute of
    SettingFileTime,             // while setting the file time of
    Deleting,                    // while deleting
    CreatingFolder,              // while creating the folder
    Replacing,                   // while replacing
    SettingPermissions,          // while setting the permissions of
    Reading,                     // while reading
    Writing,                     // while writing
    CopyingTo,                   // while copying %s to
    Opening,                     // while opening
    ReadingStatus,               // while reading the status of
    CopyingNotAFile,             // while copying (not a file)
    GivingCopyItsName,           // while giving the copy its name
    ReplacingReadOnly,           // while replacing the read-only file
    CopyingOntoItself,           // while copying onto itself
    OpeningFolder,               // while opening the folder
    CreatingTemporaryFile,       // while creating a temporary file in
    Flushing,                    // while flushing
    Closing,                     // while closing
    GivingFileItsName,           // while giving the file its name
    FlushingFolder,              // while flushing the folder of
    Encoding,                    // while encoding
    NoPictureToSave,             // no decoded picture to save as
    NoEncoder,                   // no JPEG encoder for
    NotReadableJpeg,             // %s is not a readable JPEG
    CopyNotReadableJpeg,         // the copy is not a readable JPEG
    DoesNotDecode,               // %s does not decode
    CopyDoesNotDecode,           // the copy does not decode
    ThumbnailCannotBeSized,      // the thumbnail cannot be sized
    CommandNotStarted,           // %s could not be started
    TurnedDoesNotDecode,         // the turned picture does not decode; the copy stays unturned
    SameFile,                    // the source and the destination are the same file
    CopyNotEqual,                // the copy does not read back equal to %s
    NoOutputFolder,              // the output folder pattern gives no folder
    CopyNamesTaken,              // every name chosen for the copy was taken by another program first
    NoThumbnailFolder,           // the thumbnail folder pattern gives no folder
    WouldReplaceOwnCopy,         // it would replace %s, which this run copied
    ThumbnailNamesTaken,         // every name chosen for it was taken by another program first
    FolderGone,                  // the folder %s is not there after it was created
    StaysUnturned,               // %s; the copy stays unturned
    TakingHoldOfCopy,            // while taking hold of the copy
    TakingHoldOf,                // while taking hold of
    LargerThan,                  // larger than %s
    SourceUnderAnotherSpelling,  // %s is the source itself under another spelling, so the source stays
};
constexpr int kReasonWordCount = static_cast<int>(ReasonWord::SourceUnderAnotherSpelling) + 1;

// The words of the reasons from now on, in the order of ReasonWord; an empty one keeps the English.
// Start-up calls it once, before any thread reads a reason word.
void SetReasonWords(std::vector<std::string> words);

// The English word, as the program has it of its own.
const char* EnglishReasonWord(ReasonWord word);

// The word in the language given, with its "%s" replaced by `argument`.
std::string ReasonText(ReasonWord word, const std::string& argument = {});

}  // namespace kalvo
