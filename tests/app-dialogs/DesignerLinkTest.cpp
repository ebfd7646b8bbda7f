// The hand-off to the designer: start attempts and the text window when no
// designer comes, and the real stand-in designer started from ../Plavetta/.
#include "TestMain.h"
#include "app/DesignerLink.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

using bv::DesignerLink;

// Both tests drive DesignerLink through its Hooks, which replace process start, the text window,
// raising the main window and the list of installed directories.
class DesignerLinkTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void missingDesigner_data();
    void missingDesigner();
    void realDesignerStartedBesideTheRun();
};
BV_REGISTER_TEST(DesignerLinkTest);

// Each row gives the path handed over, the front flag and how many times the main window must be
// raised.
void DesignerLinkTest::missingDesigner_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("front");
    QTest::addColumn<int>("raises");
    // A crossword of a run, not brought to the front, raises nine times; the last crossword,
    // brought to the front, and an empty path raise none.
    QTest::newRow("crossword of a run") << "/tmp/dest/x10_000.010" << false << 9;
    QTest::newRow("last crossword") << "/tmp/dest/x10_001.010" << true << 0;
    QTest::newRow("call the designer, no file") << "" << true << 0;
}

void DesignerLinkTest::missingDesigner() {
    QFETCH(QString, path);
    QFETCH(bool, front);
    QFETCH(int, raises);
    QTemporaryDir dir;
    QStringList started, shown;
    int raised = 0;
    DesignerLink::Hooks hooks;
    // Returning 0 makes every start attempt fail.
    hooks.start = [&](const QString& program, const QString&) -> qint64 {
        started << program;
        return 0;
    };
    hooks.showText = [&](const QString& p) { shown << p; };
    hooks.raiseMain = [&] { ++raised; };
    hooks.installedDirs = [] { return QStringList{QStringLiteral("/opt/bv/bin")}; };
    DesignerLink link(dir.filePath("sock"), hooks);
    link.handToDesigner(path.toStdString(), front, dir.filePath("dest"));

    QStringList expected;
    // Seven attempts at plavetta in Plavetta beside the destination directory, then one in each
    // installed directory, here only /opt/bv/bin.
    for (int i = 0; i < 7; ++i) expected << QDir::cleanPath(dir.filePath("dest/../Plavetta/plavetta"));
    expected << QStringLiteral("/opt/bv/bin/plavetta");
    // Cleaned so that the dest/.. form and its resolved form compare equal.
    for (QString& s : started) s = QDir::cleanPath(s);
    QCOMPARE(started, expected);
    // With no designer the path goes to the text window; an empty path shows nothing.
    QCOMPARE(shown, path.isEmpty() ? QStringList() : QStringList{path});
    QCOMPARE(raised, raises);
}

void DesignerLinkTest::realDesignerStartedBesideTheRun() {
#ifndef BV_PLAVETTA
    QSKIP("the stand-in designer is not built");
#else
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("Plavetta"));
    QVERIFY(QDir(dir.path()).mkpath("dest"));
    QVERIFY(QDir(dir.path()).mkpath("run"));
    QVERIFY(QFile::link(QStringLiteral(BV_PLAVETTA), dir.filePath("Plavetta/plavetta")));
    const QString record = dir.filePath("record.txt");

    QList<qint64> pids;
    DesignerLink::Hooks hooks;
    hooks.start = [&](const QString& program, const QString& workDir) -> qint64 {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", dir.filePath("run"));
        env.insert("PLAVETTA_RECORD", record);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.setProgram(program);
        p.setWorkingDirectory(workDir);
        qint64 pid = 0;
        // Returns 0 on failure, as the first test's hook does, else the pid, which is kept for the
        // kill at the end.
        if (!p.startDetached(&pid)) return 0;
        pids << pid;
        return pid;
    };
    // Any fallback to the text window fails the test.
    hooks.showText = [](const QString& p) { QFAIL(qPrintable("text window for " + p)); };
    hooks.installedDirs = [] { return QStringList{}; };
    DesignerLink link(dir.filePath("run/brisvane-designer"), hooks);

    const QString a = dir.filePath("dest/x10_000.010");
    // 1999 characters in all; each é takes two bytes in UTF-8, so the path as bytes is much longer
    // than 1999.
    const QString longPath = dir.filePath("dest/") + QString(1999 - dir.filePath("dest/").size(), QChar(u'é'));
    QCOMPARE(longPath.size(), 1999);
    link.handToDesigner(a.toStdString(), false, dir.filePath("dest"));
    link.handToDesigner(longPath.toStdString(), false, dir.filePath("dest"));
    link.handToDesigner("", true, dir.filePath("dest"));
    // Only the first handoff starts a process; the next two reach the designer already running.
    QCOMPARE(pids.size(), 1);  // started once, found afterwards

    QFile f(record);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    // The designer receives all three in order; the empty path with front set arrives as FRONT.
    QCOMPARE(lines, QStringList({"PATH " + a, "PATH " + longPath, "FRONT"}));
    // The detached designers are ended so they do not outlive the test.
    for (qint64 pid : pids) ::kill(static_cast<pid_t>(pid), SIGTERM);
#endif
}

#include "DesignerLinkTest.moc"
