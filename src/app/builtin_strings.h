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
// by ","), and the usage, one line per option; then the window menu's help page entry.
constexpr int kConfirmQuestionText = 201;
constexpr int kConfirmYesText = 202;
constexpr int kUsageText = 203;
// The window menu's entry that opens the help page next to the program.
constexpr int kHelpPageText = 204;
constexpr int kFirstOwnTextId = 201;
constexpr int kLastOwnTextId = 204;

// True for every number the string table holds.
constexpr bool IsTextId(int id) {
    return (id >= kFirstTextId && id <= kLastTextId) || (id >= kFirstOwnTextId && id <= kLastOwnTextId);
}

// The program's own (Japanese) text `id`, UTF-8; an empty text for a number outside the table.
const char* BuiltInText(int id);

}  // namespace kalvo
