#pragma once
// DesignerLink: the program's end of the hand-off to the designer.
//
// handToDesigner(path, front) finds the designer on its per-user socket or
// starts it: up to seven times from "../Plavetta/" taken relative to a given
// directory (the current directory of the run), then once from the directory
// of the installed programs. Each start waits until the designer listens (or
// its process has ended, or the wait is over). With the designer reached, the
// path request and then, when `front` is set, the front request are sent, and
// each is answered before handToDesigner goes on. When no designer can be
// reached, the file is shown in a read-only text window instead (nothing for
// an empty path). When `front` is off, the main window is raised again after
// every start attempt and after the text window, so that a run's own window
// stays in front.
//
// A path the channel cannot carry whole (more than 1999 characters, a line
// break) is not handed over; the front request still goes out. Nothing is
// reported: a designer that does not answer in time is treated as answered.
// The hooks make starting programs, showing the text window and raising the
// main window replaceable (tests count start attempts).
//
// Threads: handToDesigner may run on a worker thread (a run's, or a job's) so
// that its waits do not hold up the window; the default hooks and those of
// the program then carry the window work to the GUI thread. A stop flag set
// meanwhile ends the start attempts and the waits for answers early (nothing
// more is sent, no text window is shown).
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>

class QLocalSocket;

namespace bv {

class DesignerLink {
public:
    static constexpr int kStartAttempts = 7;
    // The designer's program as it lies beside the program's own directory.
    static constexpr const char* kDesignerDir = "../Plavetta/";
    static constexpr const char* kDesignerProgram = "plavetta";

    struct Hooks {
        // Starts `program` detached with `workDir` as its current directory;
        // answers the new process's id, 0 when it could not be started.
        std::function<qint64(const QString& program, const QString& workDir)> start;
        std::function<void(const QString& path)> showText;
        std::function<void()> raiseMain;
        // The directories of the installed programs, tried after the seven starts.
        std::function<QStringList()> installedDirs;
    };

    // Hooks left empty take the defaults: QProcess::startDetached, a
    // TextWindow, nothing to raise, the application's own directory (and, in
    // the build tree, its sibling plavetta/).
    explicit DesignerLink(QString socketPath = QString(), Hooks hooks = {});

    void handToDesigner(const std::string& path, bool front, const QString& relativeTo,
                        const std::atomic<bool>* stop = nullptr);

    QString socketPath() const { return socketPath_; }
    // How long one start waits for the designer to listen, and one request for its answer.
    std::chrono::milliseconds startWait{8000};
    std::chrono::milliseconds answerWait{20000};

private:
    bool connected(QLocalSocket& socket);
    bool send(QLocalSocket& socket, const std::string& line, const std::atomic<bool>* stop);
    bool tryStart(const QString& program, const QString& workDir, QLocalSocket& socket,
                  const std::atomic<bool>* stop);

    QString socketPath_;
    Hooks hooks_;
};

}  // namespace bv
