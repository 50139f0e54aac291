#pragma once

#include <QLocalServer>
#include <QLocalSocket>
#include <QString>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace kalvo {

// How a start stands towards the other starts of the same user and session.
enum class InstanceRole {
    First,       // this start owns the name: it opens the window
    Raised,      // another start owns the name and has been asked to raise its window: this start ends
    Unanswered,  // another start owns the name but took no request (Failure says why): this start ends
    Unguarded,   // the name cannot be had (Failure says why): the window opens all the same, since
                 // a start that ended without one would leave the user with no window at all
};

// Keeps a second start of the program from opening a second window: the first start owns a local
// server under a name of the user's own; a later start finds it, asks it to raise its window and
// ends. The name is released only when the owning object dies, after the window has closed.
// Lives on the user interface thread.
class SingleInstance {
public:
    static constexpr const char* kName = "kalvo_kalvo";

    // The name of this user's session: kName in $XDG_RUNTIME_DIR (a folder only the user may
    // enter), else kName in the folder kalvo-<user id> of the shared temporary folder, which
    // BecomeFirst makes the user's own, so that neither user's start meets the other's name.
    static QString SessionName();

    // `raise` runs in the first instance whenever a later start asks for its window. `name` is the
    // program's own unless a test gives another.
    explicit SingleInstance(std::function<void()> raise, QString name = SessionName());
    // `open` runs in the first instance instead of `raise` when a later start hands over the paths
    // the desktop opened the program on; without it, such a start only raises the window.
    using Open = std::function<void(const std::vector<std::string>& paths)>;
    void SetOpen(Open open) { m_open = std::move(open); }
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Asks the start that owns the name to raise its window; when nobody answers under the name,
    // takes it, also from a start that ended without giving it back. The name's folder is made when
    // missing; a folder that others may write in, or a name another user listens on, leaves the
    // start Unguarded. `openPaths`, when there are any, go to the owner with the request.
    InstanceRole BecomeFirst(const std::vector<std::string>& openPaths = {});

    // The name and the reason, after BecomeFirst answered Unanswered or Unguarded.
    const QString& Failure() const { return m_failure; }

private:
    // What came of asking the owner of the name.
    struct Ask {
        enum class Outcome {
            Raised,     // it took the request
            Stranger,   // another user listens on the name (`reason` says who): it was not asked
            Unreached,  // no connection: `error` and `reason` say why
        };
        Outcome outcome = Outcome::Unreached;
        QString reason;
        QLocalSocket::LocalSocketError error = QLocalSocket::UnknownSocketError;
    };
    Ask AskFirstToRaise(const std::vector<std::string>& openPaths);
    void TakePeers();
    void Answer(QLocalSocket* peer);
    void Drop(QLocalSocket* peer);

    QString m_name;
    std::function<void()> m_raise;
    Open m_open;
    QString m_failure;
    std::deque<QLocalSocket*> m_peers;  // open connections, oldest first; owned by m_server
    QLocalServer m_server;
};

}  // namespace kalvo
