/*
 * Turns a reason code into the words of an error text, preferring a supplied wording over the
 * built-in English. SetReasonWords stores a list that later ReasonText calls consult by position.
 * The process shares that list without a lock, so it must be set before other threads build texts.
 */
#include "platform/reason_words.h"

#include <iterator>

namespace kalvo {

namespace {

// Indexed by the value of ReasonWord, so the order must follow the enum's.
constexpr const char* kEnglish[] = {
    "while clearing the read-only attribute of",
    "while setting the file time of",
    "while deleting",
    "while creating the folder",
    "while replacing",
    "while setting the permissions of",
    "while reading",
    "while writing",
    "while copying %s to",
    "while opening",
    "while reading the status of",
    "while copying (not a file)",
    "while giving the copy its name",
    "while replacing the read-only file",
    "while copying onto itself",
    "while opening the folder",
    "while creating a temporary file in",
    "while flushing",
    "while closing",
    "while giving the file its name",
    "while flushing the folder of",
    "while encoding",
    "no decoded picture to save as",
    "no JPEG encoder for",
    "%s is not a readable JPEG",
    "the copy is not a readable JPEG",
    "%s does not decode",
    "the copy does not decode",
    "the thumbnail cannot be sized",
    "%s could not be started",
    "the turned picture does not decode; the copy stays unturned",
    "the source and the destination are the same file",
    "the copy does not read back equal to %s",
    "the output folder pattern gives no folder",
    "every name chosen for the copy was taken by another program first",
    "the thumbnail folder pattern gives no folder",
    "it would replace %s, which this run copied",
    "every name chosen for it was taken by another program first",
    "the folder %s is not there after it was created",
    "%s; the copy stays unturned",
    "while taking hold of the copy",
    "while taking hold of",
    "larger than %s",
    "%s is the source itself under another spelling, so the source stays",
};
// Catches a missing or surplus entry, but not two that are swapped.
static_assert(std::size(kEnglish) == kReasonWordCount);

// Built on first use, so it is ready even during static initialization.
std::vector<std::string>& Given() {
    static std::vector<std::string> words;
    return words;
}

}  // namespace

void SetReasonWords(std::vector<std::string> words) {
    Given() = std::move(words);
}

const char* EnglishReasonWord(ReasonWord word) {
    return kEnglish[static_cast<int>(word)];
}

std::string ReasonText(ReasonWord word, const std::string& argument) {
    const auto index = static_cast<size_t>(word);
    const std::vector<std::string>& given = Given();
    // A short list or an empty entry falls back to English for that word alone.
    std::string text = index < given.size() && !given[index].empty() ? given[index] : EnglishReasonWord(word);
    const size_t mark = text.find("%s");
    // Only the first mark is filled: "while copying %s to" with "a.jpg" gives "while copying a.jpg
    // to". Without a mark the argument is dropped.
    if (mark != std::string::npos) text.replace(mark, 2, argument);
    return text;
}

}  // namespace kalvo
