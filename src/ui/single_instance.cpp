#include "ui/single_instance.h"

#include <QLocalSocket>

namespace kalvo {

namespace {

constexpr int kAnswerWaitMs = 1000;
constexpr char kRaiseRequest[] = "raise\n";

}  // namespace

SingleInstance::SingleInstance(std::function<void()> raise, QString name)
    : m_name(std::move(name)), m_raise(std::move(raise)) {
    QObject::connect(&m_server, &QLocalServer::newConnection, &m_server, [this] {
        while (QLocalSocket* peer = m_server.nextPendingConnection()) {
            QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            QObject::connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
                if (peer->readAll().contains("raise")) m_raise();
            });
        }
    });
}

bool SingleInstance::BecomeFirst() {
    if (AskFirstToRaise()) return false;
    if (m_server.listen(m_name)) return true;
    // A name left behind by a start that ended without closing its server: nobody answers on it.
    QLocalServer::removeServer(m_name);
    return m_server.listen(m_name);
}

bool SingleInstance::AskFirstToRaise() {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kAnswerWaitMs)) return false;
    socket.write(kRaiseRequest);
    socket.waitForBytesWritten(kAnswerWaitMs);
    socket.disconnectFromServer();
    return true;
}

}  // namespace kalvo
