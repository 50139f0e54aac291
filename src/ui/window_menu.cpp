/*
 * Builds the main window's command menu and the keys that open it. The entries hold no behaviour
 * of their own: a triggered entry passes its command number to the callback given at construction.
 * The same number is the key under which SetEnabled and Entry find the entry later.
 */
#include "ui/window_menu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>

#include "app/builtin_strings.h"
#include "app/string_table.h"
#include "ui/main_window_ids.h"

namespace kalvo {

namespace {

constexpr int kAboutText = 101;
constexpr int kOptionsText = 103;
constexpr int kSaveText = 104;
constexpr int kAbortText = 105;
constexpr int kExecuteText = 106;
constexpr int kWindowSizeText = 146;

// An edit keeps the context-menu key and Shift+F10 for its own menu (cut, copy, paste).
bool ShowEditMenu() {
    // May be null when no widget has the focus; both casts then give null and the caller opens the
    // window's menu instead.
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<QLineEdit*>(focus) == nullptr && qobject_cast<QPlainTextEdit*>(focus) == nullptr) return false;
    const QPoint middle = focus->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, middle, focus->mapToGlobal(middle));
    // sendEvent delivers before it returns, so the event can live on the stack.
    QApplication::sendEvent(focus, &event);
    return true;
}

}  // namespace

// The menu is a member and also a child of the window, so this object must be destroyed before the
// window deletes its children.
WindowMenu::WindowMenu(const StringTable& texts, QWidget* window, Command command)
    : m_menu(window), m_command(std::move(command)) {
    const auto open = [this, window] { m_menu.popup(window->mapToGlobal(QPoint(0, 0))); };
    auto* altSpace = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), window);
    // With the menu as context, the connection ends when the menu is destroyed; the shortcut
    // belongs to the window and may outlive this object, which the lambda uses.
    QObject::connect(altSpace, &QShortcut::activated, &m_menu, open);
    // Desktops keep Alt+Space for their own window menu; the context-menu key and Shift+F10 reach
    // the program on every desktop.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        auto* opener = new QShortcut(keys, window);
        QObject::connect(opener, &QShortcut::activated, &m_menu, [open] {
            if (!ShowEditMenu()) open();
        });
    }
    // The shortcuts above are connected either way; only the entries depend on this text.
    if (texts.Text(kAboutText).empty()) return;
    m_menu.addSeparator();
    Add(ids::kMenuOptions, texts.Text(kOptionsText));
    Add(ids::kMenuSave, texts.Text(kSaveText));
    Add(ids::kMenuAbort, texts.Text(kAbortText));
    Add(ids::kMenuExecute, texts.Text(kExecuteText));
    m_menu.addSeparator();
    Add(ids::kMenuWindowSize, texts.Text(kWindowSizeText));
    m_menu.addSeparator();
    Add(ids::kMenuHelpPage, texts.Text(kHelpPageText));
    Add(ids::kMenuAbout, texts.Text(kAboutText));
}

void WindowMenu::Add(int command, const std::string& text) {
    QAction* entry = m_menu.addAction(QString::fromStdString(text));
    QObject::connect(entry, &QAction::triggered, &m_menu, [this, command] { m_command(command); });
    m_entries[command] = entry;
}

void WindowMenu::SetEnabled(int command, bool enabled) {
    // A menu built without entries finds null here, so callers need not check for that case.
    if (QAction* entry = Entry(command)) entry->setEnabled(enabled);
}

QAction* WindowMenu::Entry(int command) const {
    const auto found = m_entries.find(command);
    return found != m_entries.end() ? found->second : nullptr;
}

}  // namespace kalvo
