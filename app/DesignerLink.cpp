/*
 * Finds the designer's per-user local socket or starts the designer, then sends it line requests.
 * The constructor fills in any hooks left empty. connected checks the private folder and the
 * peer's user before it counts a connection, and tryStart starts one program and polls until it
 * listens. send writes one line and waits for one answer line, and handToDesigner runs this
 * sequence, honouring the stop flag between each wait.
 */
#include "app/DesignerLink.h"

#include "app/TextWindow.h"
#include "platform/qt/GuiCall.h"
#include "shell/DesignerProtocol.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <sys/types.h>

namespace bv {

namespace {

// Signal 0 sends nothing and only tests that the process exists and can be signalled; a pid of 0
// or below would address process groups, so it is refused.
bool processAlive(qint64 pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0; }

// A null stop flag means the work is never stopped.
bool isSet(const std::atomic<bool>* stop) { return stop != nullptr && stop->load(); }

// Runs `f` on the GUI thread, waiting for it from a worker.
void onGui(const std::function<void()>& f) { callOnGui(QCoreApplication::instance(), f); }

}  // namespace

DesignerLink::DesignerLink(QString socketPath, Hooks hooks) : socketPath_(std::move(socketPath)), hooks_(std::move(hooks)) {
    // An empty path takes the protocol's per-user socket.
    if (socketPath_.isEmpty()) socketPath_ = QString::fromStdString(DesignerProtocol::socketPath());
    if (!hooks_.start)
        hooks_.start = [](const QString& program, const QString& workDir) -> qint64 {
            qint64 pid = 0;
            // A program that is not executable gives 0, which tryStart reads as not started.
            if (!QFileInfo(program).isExecutable()) return 0;
            return QProcess::startDetached(program, {}, workDir, &pid) ? pid : 0;
        };
    // The window opens through onGui, because handToDesigner may run on a worker thread.
    if (!hooks_.showText) hooks_.showText = [](const QString& path) { onGui([&] { TextWindow::showFile(path); }); };
    if (!hooks_.raiseMain) hooks_.raiseMain = [] {};
    if (!hooks_.installedDirs)
        hooks_.installedDirs = [] {
            const QString dir = QCoreApplication::applicationDirPath();
            // Installed, both programs lie in bin/; in the build tree the
            // designer has its own folder beside the program's.
            return QStringList{dir, QDir(dir).absoluteFilePath(QStringLiteral("../plavetta"))};
        };
}

bool DesignerLink::connected(QLocalSocket& socket) {
    // Any earlier connection is dropped, so each try starts fresh.
    socket.abort();
    // The paths go only to a designer of this user: in a folder only this
    // user can enter, and with this user at the other end.
    if (DesignerProtocol::usesPrivateFolder() && socketPath_.toStdString() == DesignerProtocol::socketPath() &&
        !DesignerProtocol::privateFolder(socketPath_.toStdString(), false))
        return false;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(500)) return false;
    // A connection whose peer is another user is closed and does not count.
    if (!DesignerProtocol::peerIsSameUser(static_cast<int>(socket.socketDescriptor()))) {
        socket.abort();
        return false;
    }
    return true;
}

bool DesignerLink::tryStart(const QString& program, const QString& workDir, QLocalSocket& socket,
                            const std::atomic<bool>* stop) {
    const qint64 pid = hooks_.start(program, workDir);
    if (pid == 0) return false;
    // With the default startWait of 8000 ms and 50 ms sleeps, this is about 160 polls.
    QDeadlineTimer deadline(startWait);
    while (!deadline.hasExpired() && !isSet(stop)) {
        if (connected(socket)) return true;
        // Once the started process has ended, one last connect is tried and the deadline is not
        // waited out.
        if (!processAlive(pid)) return connected(socket);
        QThread::msleep(50);
    }
    return false;
}

bool DesignerLink::send(QLocalSocket& socket, const std::string& line, const std::atomic<bool>* stop) {
    socket.write(line.data(), static_cast<qint64>(line.size()));
    // The newline ends the request, because the channel is line-based.
    socket.write("\n", 1);
    if (!socket.waitForBytesWritten(static_cast<int>(answerWait.count()))) return false;
    QDeadlineTimer deadline(answerWait);
    // Waited for in short steps, so that a stop is seen within a moment.
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || isSet(stop)) return false;
        // Each wait is at most 100 ms; a timed-out wait only ends the loop when the socket is no
        // longer connected.
        if (!socket.waitForReadyRead(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 100))) &&
            socket.state() != QLocalSocket::ConnectedState)
            return false;
    }
    // The answer's content is discarded: any line counts as answered.
    socket.readLine();
    return true;
}

void DesignerLink::handToDesigner(const std::string& path, bool front, const QString& relativeTo,
                                  const std::atomic<bool>* stop) {
    QLocalSocket socket;
    // A designer that already listens is used without starting anything.
    bool found = connected(socket);
    const QString baseDir = relativeTo.isEmpty() ? QDir::currentPath() : relativeTo;
    const QString designerDir = QDir(baseDir).absoluteFilePath(QString::fromLatin1(kDesignerDir));
    // With relativeTo empty and the current directory /x, each try starts /x/../Plavetta/plavetta
    // in that folder.
    for (int attempt = 0; !found && attempt < kStartAttempts && !isSet(stop); ++attempt) {
        found = tryStart(QDir(designerDir).absoluteFilePath(QString::fromLatin1(kDesignerProgram)), designerDir, socket,
                         stop);
        if (!front) hooks_.raiseMain();
    }
    if (!found) {
        for (const QString& dir : hooks_.installedDirs()) {
            if (isSet(stop)) break;
            // The installed programs start in baseDir, not in their own directory.
            found = tryStart(QDir(dir).absoluteFilePath(QString::fromLatin1(kDesignerProgram)), baseDir, socket, stop);
            if (!front) hooks_.raiseMain();
            if (found) break;
        }
    }
    // Once stopped, nothing is sent and no text window is shown.
    if (isSet(stop)) return;
    if (!found) {
        if (!path.empty()) hooks_.showText(QString::fromStdString(path));
        if (!front) hooks_.raiseMain();
        return;
    }
    if (!path.empty()) {
        // pathRequest gives no line for a path the channel cannot carry; the front request below
        // still goes out.
        if (const auto line = DesignerProtocol::pathRequest(path)) send(socket, *line, stop);
    }
    if (front && !isSet(stop)) send(socket, DesignerProtocol::frontRequest(), stop);
    socket.disconnectFromServer();
}

}  // namespace bv
