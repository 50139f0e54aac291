#pragma once

#include <QLocalServer>

#include <QString>

#include <functional>

namespace kalvo {

// Keeps a second start of the program from opening a second window: the first start owns a local
// server of the program's name; a later start finds it, asks it to raise its window and ends. The
// name is released only when the owning object dies, after the window has closed.
class SingleInstance {
public:
    static constexpr const char* kName = "kalvo_kalvo";

    // `raise` runs in the first instance whenever a later start asks for its window. `name` is the
    // program's own unless a test gives another.
    explicit SingleInstance(std::function<void()> raise, QString name = kName);

    // True when this start is the first and now owns the name; false when another start owns it
    // (it has been asked to raise its window) or the name cannot be had.
    bool BecomeFirst();

private:
    bool AskFirstToRaise();

    QString m_name;
    QLocalServer m_server;
    std::function<void()> m_raise;
};

}  // namespace kalvo
