#include "plavetta/DesignerServer.h"

#include "shell/DesignerProtocol.h"

#include <QFile>
#include <QLocalSocket>

namespace bv {

namespace {

// A line longer than any request can be is dropped rather than buffered forever.
constexpr qsizetype kMaxLine = static_cast<qsizetype>(DesignerProtocol::kMaxPath) * 4 + 16;

}  // namespace

DesignerServer::DesignerServer(QObject* parent) : QObject(parent) {
    connect(&server_, &QLocalServer::newConnection, this, &DesignerServer::onNewConnection);
}

bool DesignerServer::listen(const QString& socketPath, QString* error) {
    // Listening with access options replaces whatever lies at the path, so
    // look first whether a live designer answers there.
    {
        QLocalSocket probe;
        probe.connectToServer(socketPath);
        if (probe.waitForConnected(1000)) {
            if (error) *error = QStringLiteral("another designer is running");
            return false;
        }
    }
    // Nobody answers: a file left there belongs to a designer that died.
    QLocalServer::removeServer(socketPath);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (server_.listen(socketPath)) return true;
    if (error) *error = server_.errorString();
    return false;
}

void DesignerServer::onNewConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        // Another user's process never gets an answer (nor hands a path over).
        if (!DesignerProtocol::peerIsSameUser(static_cast<int>(socket->socketDescriptor()))) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        if (socket->bytesAvailable() > 0) onReadyRead(socket);
    }
}

void DesignerServer::onReadyRead(QLocalSocket* socket) {
    if (!socket->canReadLine() && socket->bytesAvailable() > kMaxLine) {
        // No request is that long: the peer does not speak the protocol.
        socket->abort();
        return;
    }
    while (socket->canReadLine()) {
        QByteArray line = socket->readLine();
        const auto request = DesignerProtocol::parse(std::string_view(line.constData(), line.size()));
        if (!request) {
            socket->write("ERR\n");
            socket->flush();
            continue;
        }
        line.chop(1);
        if (line.endsWith('\r')) line.chop(1);
        record(line);
        // The owner handles the request before the answer lets the sender go on.
        if (request->kind == DesignerRequest::Kind::Path)
            Q_EMIT pathReceived(QString::fromUtf8(request->path.data(), static_cast<qsizetype>(request->path.size())));
        else if (request->kind == DesignerRequest::Kind::Front)
            Q_EMIT frontRequested();
        const auto answer = DesignerProtocol::answerTo(*request);
        socket->write(answer.data(), static_cast<qint64>(answer.size()));
        socket->write("\n");
        socket->flush();
    }
}

void DesignerServer::record(const QByteArray& line) {
    if (recordPath_.isEmpty()) return;
    QFile f(recordPath_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    f.write(line);
    f.write("\n");
    f.flush();
}

}  // namespace bv
