#include "ui/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTimer>

#include <algorithm>

#include "platform/system_info.h"
#include "platform/user_owned.h"

namespace kalvo {

namespace {

constexpr int kAnswerWaitMs = 1000;
constexpr char kRaiseRequest[] = "raise\n";
constexpr qint64 kLongestRequest = 64;
// The paths a start hands over follow this line, each ending in a NUL byte, up to the asker's
// hanging up; more than the longest open request is none.
constexpr char kOpenRequest[] = "open\n";
constexpr qint64 kOpenRequestSize = sizeof kOpenRequest - 1;
constexpr qint64 kLongestOpenRequest = qint64{1} << 16;
// Every open connection holds a descriptor of the window's process. Were they to run out, the server
// could not take the next connection and would close, and its name with it; so it holds few.
constexpr size_t kMostPeers = 16;
// A start that asks writes its request as soon as it is connected.
constexpr int kIdlePeerMs = 2000;

}  // namespace

QString SingleInstance::SessionName() {
    const std::string runtime = UserRuntimeFolder();
    if (!runtime.empty()) return QString::fromStdString(runtime) + QLatin1Char('/') + QLatin1String(kName);
    return QStringLiteral("%1/kalvo-%2/%3").arg(QDir::tempPath()).arg(UserId()).arg(QLatin1String(kName));
}

SingleInstance::SingleInstance(std::function<void()> raise, QString name)
    : m_name(std::move(name)), m_raise(std::move(raise)) {
    QObject::connect(&m_server, &QLocalServer::newConnection, &m_server, [this] { TakePeers(); });
}

SingleInstance::~SingleInstance() {
    while (!m_peers.empty()) Drop(m_peers.front());
}

InstanceRole SingleInstance::BecomeFirst(const std::vector<std::string>& openPaths) {
    // In a folder that others may write in, the name could be anybody's, listened on to be asked.
    std::string folderFailure;
    if (!MakePrivateFolder(QFileInfo(m_name).path().toStdString(), folderFailure)) {
        m_failure = m_name + QStringLiteral(": ") + QString::fromStdString(folderFailure);
        return InstanceRole::Unguarded;
    }
    const Ask ask = AskFirstToRaise(openPaths);
    if (ask.outcome == Ask::Outcome::Raised) return InstanceRole::Raised;
    // Not this user's start: it is neither asked nor its name taken over, and the window opens.
    if (ask.outcome == Ask::Outcome::Stranger) {
        m_failure = m_name + QStringLiteral(": ") + ask.reason;
        return InstanceRole::Unguarded;
    }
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

SingleInstance::Ask SingleInstance::AskFirstToRaise(const std::vector<std::string>& openPaths) {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kAnswerWaitMs))
        return {Ask::Outcome::Unreached, socket.errorString(), socket.error()};
    unsigned long peer = 0;
    if (!SocketPeerUserId(socket.socketDescriptor(), peer))
        return {Ask::Outcome::Stranger, QStringLiteral("the user listening on it cannot be told")};
    if (peer != UserId())
        return {Ask::Outcome::Stranger, QStringLiteral("user id %1 listens on it").arg(peer)};
    QByteArray request(openPaths.empty() ? kRaiseRequest : kOpenRequest);
    for (const std::string& path : openPaths)
        request += QByteArray(path.data(), static_cast<qsizetype>(path.size())) + '\0';
    socket.write(request);
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(kAnswerWaitMs)) {
    }
    socket.disconnectFromServer();
    return {Ask::Outcome::Raised, QString()};
}

// The oldest connection makes room for a new one: a start that asks has written its request by the
// time it is taken, and it is read before many more connections can be taken.
void SingleInstance::TakePeers() {
    while (QLocalSocket* peer = m_server.nextPendingConnection()) {
        if (m_peers.size() >= kMostPeers) Drop(m_peers.front());
        m_peers.push_back(peer);
        QObject::connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
            // An open request is answered when the asker hangs up, having written all its paths.
            if (peer->peek(kOpenRequestSize) == kOpenRequest) {
                if (peer->bytesAvailable() > kLongestOpenRequest) Drop(peer);
                return;
            }
            if (peer->canReadLine() || peer->bytesAvailable() >= kLongestRequest) Answer(peer);
        });
        QObject::connect(peer, &QLocalSocket::disconnected, peer, [this, peer] { Answer(peer); });
        QTimer::singleShot(kIdlePeerMs, peer, [this, peer] { Drop(peer); });
    }
}

// A connection makes one request and is closed after it.
void SingleInstance::Answer(QLocalSocket* peer) {
    if (peer->peek(kOpenRequestSize) == kOpenRequest) {
        const QByteArray request = peer->read(kLongestOpenRequest + 1);
        Drop(peer);
        if (request.size() > kLongestOpenRequest) return;
        std::vector<std::string> paths;
        for (const QByteArray& path : request.mid(kOpenRequestSize).split('\0'))
            if (!path.isEmpty()) paths.push_back(path.toStdString());
        if (m_open && !paths.empty()) {
            m_open(paths);
            return;
        }
        m_raise();
        return;
    }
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
