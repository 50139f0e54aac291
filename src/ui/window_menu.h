#pragma once

#include <QMenu>

#include <functional>
#include <map>

namespace kalvo {

class StringTable;

// The main window's menu of commands (the system-menu entries of the window): options, save, abort,
// execute, window size, the help page and about, with their command numbers, texts, order and
// separators. Opened with Alt+Space, by a right-click on the window's background, and with the
// context-menu key and Shift+F10 unless an edit has the focus.
class WindowMenu {
public:
    using Command = std::function<void(int command)>;

    // No entries when text 101 is empty, as a module that lacks it asks.
    WindowMenu(const StringTable& texts, QWidget* window, Command command);

    QMenu& Menu() { return m_menu; }
    // Greys entry `command` out, or back in.
    void SetEnabled(int command, bool enabled);
    // The entry of `command`, or null.
    QAction* Entry(int command) const;

private:
    void Add(int command, const std::string& text);

    QMenu m_menu;
    Command m_command;
    std::map<int, QAction*> m_entries;
};

}  // namespace kalvo
