// The stand-in designer over a real local socket: answers, record file,
// taking over a dead socket, refusing a live one, and the window's list,
// picture and export.
#include "plavetta/CrosswordCanvas.h"
#include "plavetta/DesignerServer.h"
#include "plavetta/PlavettaWindow.h"

#include <QFile>
#include <QListWidget>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using bv::DesignerServer;

namespace {

// Writes one request line, then runs the event loop in 5 ms steps for up to five seconds, because
// the server lives in this same thread and can only answer while events are processed; it returns
// the trimmed reply, or an empty array if no full line arrived in time.
QByteArray ask(QLocalSocket& s, const QByteArray& line) {
    s.write(line + "\n");
    s.flush();
    QDeadlineTimer deadline(5000);
    while (!s.canReadLine() && !deadline.hasExpired()) QTest::qWait(5);
    return s.readLine().trimmed();
}

}  // namespace

class PlavettaTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answersAndRecords();
    void staleSocketTakenOver();
    void liveSocketRefused();
    void windowShowsAndExports();
};

// Each request the server answers is recorded, one line each, and only the PATH requests raise
// pathReceived and only FRONT raises frontRequested; the refused HELLO is in neither the signals
// nor the record file, which is why it holds four lines.
void PlavettaTest::answersAndRecords() {
    QTemporaryDir dir;
    DesignerServer server;
    server.setRecordFile(dir.filePath("record.txt"));
    QVERIFY(server.listen(dir.filePath("sock")));
    QSignalSpy paths(&server, &DesignerServer::pathReceived);
    QSignalSpy fronts(&server, &DesignerServer::frontRequested);

    QLocalSocket s;
    s.connectToServer(dir.filePath("sock"));
    QVERIFY(s.waitForConnected(2000));
    // One slash plus 1998 characters is 1999 characters, and since each ñ takes two bytes in UTF-8
    // the request carries 1 + 1998 × 2 = 3997 path bytes, so the server must read a long line
    // whole and decode it as UTF-8.
    const QString longPath = "/" + QString(1998, QChar(u'ñ'));  // 1999 characters, more bytes in UTF-8
    QCOMPARE(ask(s, "PATH /tmp/x10_000.010"), QByteArray("OK"));
    QCOMPARE(ask(s, "PATH " + longPath.toUtf8()), QByteArray("OK"));
    QCOMPARE(ask(s, "FRONT"), QByteArray("OK"));
    // The same "2" comes back in liveSocketRefused, where no PATH was ever sent, so this reply
    // does not count the paths received here.
    QCOMPARE(ask(s, "QUERY"), QByteArray("2"));
    QCOMPARE(ask(s, "HELLO"), QByteArray("ERR"));

    QCOMPARE(paths.size(), 2);
    QCOMPARE(paths.at(0).at(0).toString(), QStringLiteral("/tmp/x10_000.010"));
    QCOMPARE(paths.at(1).at(0).toString(), longPath);
    QCOMPARE(fronts.size(), 1);

    QFile rec(dir.filePath("record.txt"));
    QVERIFY(rec.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = rec.readAll().split('\n');
    QCOMPARE(lines.size(), 5);  // four requests and the empty piece after the last line end
    QCOMPARE(lines[0], QByteArray("PATH /tmp/x10_000.010"));
    QCOMPARE(QString::fromUtf8(lines[1]), "PATH " + longPath);
    QCOMPARE(lines[2], QByteArray("FRONT"));
    QCOMPARE(lines[3], QByteArray("QUERY"));
}

// An ordinary empty file sits where the socket goes; listen has to clear it away and succeed, and
// a real client must then reach the new server.
void PlavettaTest::staleSocketTakenOver() {
    QTemporaryDir dir;
    const QString path = dir.filePath("sock");
    {
        // A socket file nobody listens on, as a designer that died leaves it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    DesignerServer server;
    QString error;
    QVERIFY2(server.listen(path, &error), qPrintable(error));
    QLocalSocket s;
    s.connectToServer(path);
    QVERIFY(s.waitForConnected(2000));
    QCOMPARE(ask(s, "FRONT"), QByteArray("OK"));
}

// A second listen on a path a live server holds must fail with a message, and must not take the
// socket from the first server.
void PlavettaTest::liveSocketRefused() {
    QTemporaryDir dir;
    DesignerServer first;
    QVERIFY(first.listen(dir.filePath("sock")));
    DesignerServer second;
    QString error;
    QVERIFY(!second.listen(dir.filePath("sock"), &error));
    QVERIFY(!error.isEmpty());
    // The first designer still owns the socket.
    QLocalSocket s;
    s.connectToServer(dir.filePath("sock"));
    QVERIFY(s.waitForConnected(2000));
    QCOMPARE(ask(s, "QUERY"), QByteArray("2"));
}

// The first line gives the grid size and two rows of three cells follow, so the picture is
// expected three wide.
void PlavettaTest::windowShowsAndExports() {
    QTemporaryDir dir;
    QFile f(dir.filePath("x3_000.002"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("3\t2\r\nA#B\r\nCDE\r\n");
    f.close();

    bv::PlavettaWindow w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Plavetta"));
    QString error;
    // With no crossword shown, exporting fails.
    QVERIFY(!w.exportShown(dir.filePath("none.svg"), &error));  // nothing shown yet

    // A path that cannot be read still enters the list, but shows no picture.
    w.addCrossword(dir.filePath("missing"));
    QVERIFY(!w.canvas()->picture());
    w.addCrossword(f.fileName());
    QCOMPARE(w.crosswords(), QStringList({dir.filePath("missing"), f.fileName()}));
    // The crossword added last becomes the current row and is the one shown.
    QCOMPARE(w.list()->currentRow(), 1);
    QVERIFY(w.canvas()->picture());
    QCOMPARE(w.canvas()->picture()->width, 3);

    // The same shown picture is exported to two files that differ only in their suffix, and each
    // must come out non-empty.
    QVERIFY2(w.exportShown(dir.filePath("out.svg"), &error), qPrintable(error));
    QVERIFY2(w.exportShown(dir.filePath("out.pdf"), &error), qPrintable(error));
    QVERIFY(QFile(dir.filePath("out.svg")).size() > 0);
    QVERIFY(QFile(dir.filePath("out.pdf")).size() > 0);

    // Going back to the unreadable entry clears the picture again.
    w.list()->setCurrentRow(0);
    QVERIFY(!w.canvas()->picture());
}

QTEST_MAIN(PlavettaTest)
#include "PlavettaTest.moc"
