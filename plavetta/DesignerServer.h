#pragma once
// DesignerServer: the designer's end of the local link. It owns the
// QLocalServer on the per-user socket, reads request lines from any number of
// connections, tells its owner about each request and answers it with one line
// (see shell/DesignerProtocol.h).
//
// When a record file is set, every request is appended to it as the line it
// came as ("PATH /x/y", "FRONT", "QUERY") and flushed before the answer goes
// out, so whoever waits for the answer finds the line in the file.
//
// Failure: listen() answers false when the socket is held by a live designer
// (the caller then hands over and quits) or cannot be made; a socket file
// left behind by a designer that died is removed and taken over. A malformed
// line is answered "ERR" and otherwise ignored. Lives on the GUI thread.
#include <QLocalServer>
#include <QObject>
#include <QString>

class QLocalSocket;

namespace bv {

class DesignerServer : public QObject {
    Q_OBJECT
public:
    explicit DesignerServer(QObject* parent = nullptr);

    // Listens on `socketPath`. False when another live server holds it or the
    // socket cannot be created (`error` says which).
    bool listen(const QString& socketPath, QString* error = nullptr);
    QString socketPath() const { return server_.fullServerName(); }

    void setRecordFile(const QString& path) { recordPath_ = path; }

Q_SIGNALS:
    void pathReceived(const QString& path);
    void frontRequested();

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket* socket);
    void record(const QByteArray& line);

    QLocalServer server_;
    QString recordPath_;
};

}  // namespace bv
