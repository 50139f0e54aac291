#include "ui/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QTimer>

#include <algorithm>

#include "platform/system_info.h"

namespace kalvo {

namespace {

constexpr int kAnswerWaitMs = 1000;
constexpr char kRaiseRequest[] = "raise\n";
constexpr qint64 kLongestRequest = 64;
// Every open connection holds a descriptor of the window's process. Were they to run out, the server
// could not take the next connection and would close, and its name with it; so it holds few.
constexpr size_t kMostPeers = 16;
// A start that asks writes its request as soon as it is connected.
constexpr int kIdlePeerMs = 2000;

}  // namespace

QString SingleInstance::SessionName() {
    const std::string runtime = UserRuntimeFolder();
    if (!runtime.empty()) return QString::fromStdString(runtime) + QLatin1Char('/') + QLatin1String(kName);
    return QStringLiteral("%1/%2_%3").arg(QDir::tempPath(), QLatin1String(kName)).arg(UserId());
}

SingleInstance::SingleInstance(std::function<void()> raise, QString name)
    : m_name(std::move(name)), m_raise(std::move(raise)) {
    QObject::connect(&m_server, &QLocalServer::newConnection, &m_server, [this] { TakePeers(); });
}

SingleInstance::~SingleInstance() {
    while (!m_peers.empty()) Drop(m_peers.front());
}

InstanceRole SingleInstance::BecomeFirst() {
    const Ask ask = AskFirstToRaise();
    if (ask.raised) return InstanceRole::Raised;
    if (m_server.listen(m_name)) return InstanceRole::First;
    const bool nameTaken = m_server.serverError() == QAbstractSocket::AddressInUseError;
    // A name left behind by a start that ended without closing its server: nobody listens on it.
    if (nameTaken && ask.error == QLocalSocket::ConnectionRefusedError) {
        QLocalServer::removeServer(m_name);
        if (m_server.listen(m_name)) return InstanceRole::First;
    } else if (nameTaken && ask.error != QLocalSocket::SocketAccessError) {
        // A start that listens but did not take the connection in time, too busy to, still owns it.
        m_failure = m_name + QStringLiteral(": ") + ask.reason;
        return InstanceRole::Unanswered;
    }
    m_failure = m_name + QStringLiteral(": ") + m_server.errorString();
    return InstanceRole::Unguarded;
}

SingleInstance::Ask SingleInstance::AskFirstToRaise() {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kAnswerWaitMs)) return {false, socket.error(), socket.errorString()};
    socket.write(kRaiseRequest);
    socket.waitForBytesWritten(kAnswerWaitMs);
    socket.disconnectFromServer();
    return {true, QLocalSocket::UnknownSocketError, QString()};
}

// The oldest connection makes room for a new one: a start that asks has written its request by the
// time it is taken, and it is read before many more connections can be taken.
void SingleInstance::TakePeers() {
    while (QLocalSocket* peer = m_server.nextPendingConnection()) {
        if (m_peers.size() >= kMostPeers) Drop(m_peers.front());
        m_peers.push_back(peer);
        QObject::connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
            if (peer->canReadLine() || peer->bytesAvailable() >= kLongestRequest) Answer(peer);
        });
        QObject::connect(peer, &QLocalSocket::disconnected, peer, [this, peer] { Answer(peer); });
        QTimer::singleShot(kIdlePeerMs, peer, [this, peer] { Drop(peer); });
    }
}

// A connection makes one request and is closed after it.
void SingleInstance::Answer(QLocalSocket* peer) {
    const QByteArray request = peer->readLine(kLongestRequest).trimmed();
    Drop(peer);
    if (request == "raise") m_raise();
}

void SingleInstance::Drop(QLocalSocket* peer) {
    const auto found = std::find(m_peers.begin(), m_peers.end(), peer);
    if (found == m_peers.end()) return;
    m_peers.erase(found);
    QObject::disconnect(peer, nullptr, nullptr, nullptr);
    peer->abort();
    peer->deleteLater();
}

}  // namespace kalvo
