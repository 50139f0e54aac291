#pragma once

#include <string>

namespace kalvo {

// The text shown when a drive could not be taken offline; both "%c" stand for the drive letter. The
// front end replaces it with the entry of its string table (text 108) when it has one.
inline constexpr const char* kDefaultEjectFailedText =
    "%c ドライブをイジェクトできませんでした\n現在他のプログラムで %c ドライブを参照してはいないでしょうか";

// How the card layer tells the user something: the window shows a message box, the terminal prints.
class CardMessages {
public:
    virtual ~CardMessages() = default;

    // A warning the user must acknowledge; returns once it was dismissed.
    virtual void ShowWarning(const std::string& text) = 0;
};

}  // namespace kalvo
