#pragma once

namespace kalvo {

// The numbers of the window's texts.
constexpr int kFirstTextId = 101;
constexpr int kLastTextId = 148;

// Texts of the window that the start-up of both front ends shows.
constexpr int kEjectFailedText = 108;
constexpr int kNoCardText = 127;

// Texts of the terminal, numbered after the window's so that a language module carries them too: the
// confirmation question (with the number of files), the answers that mean yes (separated by ","),
// and the usage, one line per option.
constexpr int kConfirmQuestionText = 201;
constexpr int kConfirmYesText = 202;
constexpr int kUsageText = 203;
constexpr int kFirstTerminalTextId = 201;
constexpr int kLastTerminalTextId = 203;

// True for every number the string table holds.
constexpr bool IsTextId(int id) {
    return (id >= kFirstTextId && id <= kLastTextId) || (id >= kFirstTerminalTextId && id <= kLastTerminalTextId);
}

// The program's own (Japanese) text `id`, UTF-8; an empty text for a number outside the table.
const char* BuiltInText(int id);

}  // namespace kalvo
