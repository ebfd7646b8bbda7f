// The designer and a crossword file that someone else writes: a second
// designer, a `brisvane-cli finish` run in another process, an old crossword
// of the same name, a file cut short. Each case checks the file's bytes after
// and what the window says or asks.
#include "plavetta/CrosswordCanvas.h"
#include "plavetta/PlavettaWindow.h"

#include "platform/TextFile.h"

#include <QFile>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using bv::PlavettaWindow;

namespace {

const QByteArray kBasic = "5\t5\r\n#####\r\n#AMOR\r\n#R#SA\r\n#OSOL\r\n#SAL#\r\n";

QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
    return path;
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

size_t answerOf(const PlavettaWindow& w, const std::string& word) {
    const auto& answers = w.session()->answers().answers;
    for (size_t i = 0; i < answers.size(); ++i)
        if (answers[i].word == word) return i;
    qFatal("no answer %s", word.c_str());
}

void setClue(PlavettaWindow& w, const std::string& word, const QString& clue) {
    w.selectAnswer(answerOf(w, word));
    QVERIFY(w.commitClue(clue));
}

QString clueOf(const PlavettaWindow& w, const std::string& word) {
    return QString::fromStdString(w.session()->clues()[answerOf(w, word)]);
}

// A window with its own clue memory; message boxes never open.
struct Designer {
    PlavettaWindow w;
    QStringList asked;  // the replace questions asked
    bool replace = false;
    explicit Designer(const QTemporaryDir& dir, const QString& memory = QStringLiteral("clues.sqlite"))
        : w(nullptr, dir.filePath(memory)) {
        w.setAskForTest([] { return QMessageBox::Cancel; });
        w.setOverwriteAskForTest([this](const QString& text) {
            asked << text;
            return replace;
        });
    }
};

}  // namespace

class DiskChangeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void twoDesigners_data();
    void twoDesigners();
    void finishInAnotherProcess();
    void oldCrosswordOfTheSameName();
    void oldCrosswordReplacedMeanwhile();
    void damagedCrosswordFile_data();
    void damagedCrosswordFile();
};

void DiskChangeTest::twoDesigners_data() {
    QTest::addColumn<bool>("secondHasWork");  // unsaved clues in the second window
    QTest::addColumn<bool>("replace");        // the answer to the question
    QTest::newRow("second clean: reads the first's save") << false << false;
    QTest::newRow("second unsaved, keeps the first's save") << true << false;
    QTest::newRow("second unsaved, replaces it") << true << true;
}

// Two designers on one crossword: the first saves; the second either shows
// that save (nothing of its own unsaved) or asks before replacing it.
void DiskChangeTest::twoDesigners() {
    QFETCH(bool, secondHasWork);
    QFETCH(bool, replace);
    QTemporaryDir dir;
    const QString basic = writeFile(dir.filePath("x5_000.005"), kBasic);
    const QString ktd = basic + ".ktd";
    Designer first(dir, "a.sqlite"), second(dir, "b.sqlite");
    first.w.addCrossword(basic);
    second.w.addCrossword(basic);
    setClue(first.w, "AMOR", QStringLiteral("Del primero"));
    if (secondHasWork) setClue(second.w, "AROS", QStringLiteral("Del segundo"));
    QString error;
    QVERIFY2(first.w.saveCurrent(&error), qPrintable(error));
    const QByteArray firstSave = bytesOf(ktd);
    QVERIFY(firstSave.contains("Del primero"));

    // The watcher looks after a change; the test does not wait for it.
    second.w.checkDisk();
    if (!secondHasWork) {
        QCOMPARE(clueOf(second.w, "AMOR"), QStringLiteral("Del primero"));
        QVERIFY(second.w.statusBar()->currentMessage().contains(QStringLiteral("se ha vuelto a leer")));
        QVERIFY(!second.w.isWindowModified());
        return;
    }
    QVERIFY(second.w.statusBar()->currentMessage().contains(QStringLiteral("al guardar se le preguntará")));
    QCOMPARE(clueOf(second.w, "AROS"), QStringLiteral("Del segundo"));
    second.replace = replace;
    QCOMPARE(second.w.saveCurrent(&error), replace);
    QCOMPARE(second.asked.size(), 1);
    QVERIFY2(second.asked[0].contains(QStringLiteral("ha cambiado en el disco desde que se leyó")),
             qPrintable(second.asked[0]));
    if (replace) {
        QVERIFY(bytesOf(ktd).contains("Del segundo"));
        QVERIFY(!bytesOf(ktd).contains("Del primero"));
        QVERIFY(!second.w.isWindowModified());
        // The first now sees the second's save in turn.
        first.w.checkDisk();
        QCOMPARE(clueOf(first.w, "AROS"), QStringLiteral("Del segundo"));
    } else {
        QCOMPARE(bytesOf(ktd), firstSave);
        QVERIFY(error.isEmpty());  // declined, not failed: no second message
        QVERIFY(second.w.isWindowModified());
        QVERIFY(second.w.statusBar()->currentMessage().contains(QStringLiteral("No se ha guardado")));
    }
}

// brisvane-cli finish, another process, writes the crossword file the window has open.
void DiskChangeTest::finishInAnotherProcess() {
    const QString cli = QStringLiteral(BV_BINARY_DIR "/cli/brisvane-cli");
    if (!QFile::exists(cli)) QSKIP("brisvane-cli is not built");
    QTemporaryDir dir;
    const QString basic = writeFile(dir.filePath("x5_000.005"), kBasic);
    const QString ktd = basic + ".ktd";
    writeFile(dir.filePath("t.tsv"), "AMOR\tDe finish\n");
    Designer d(dir);
    d.w.addCrossword(basic);
    setClue(d.w, "AROS", QStringLiteral("Del diseñador"));
    QString error;
    QVERIFY2(d.w.saveCurrent(&error), qPrintable(error));
    setClue(d.w, "SAL", QStringLiteral("Sin guardar"));

    QProcess finish;
    finish.setWorkingDirectory(dir.path());
    finish.start(cli, {QStringLiteral("finish"), basic, QStringLiteral("--clues"), QStringLiteral("t.tsv"),
                       QStringLiteral("--no-memory")});
    QVERIFY(finish.waitForFinished(30000));
    QCOMPARE(finish.exitCode(), 3);  // answers left without a clue
    const QByteArray afterFinish = bytesOf(ktd);
    // finish kept the designer's saved clue and added its own.
    QVERIFY(afterFinish.contains("De finish"));
    QVERIFY(afterFinish.contains(QString("Del diseñador").toLatin1()));

    // The window notices (its watcher, or this look) and asks before replacing.
    QTRY_VERIFY_WITH_TIMEOUT(
        d.w.statusBar()->currentMessage().contains(QStringLiteral("al guardar se le preguntará")), 3000);
    QVERIFY(!d.w.saveCurrent(&error));
    QCOMPARE(d.asked.size(), 1);
    QCOMPARE(bytesOf(ktd), afterFinish);
}

// A crossword file beside the basic crossword that belongs to an old crossword
// of the same name (another grid), or is no crossword file: opened without its
// clues, and the save asks before replacing it.
void DiskChangeTest::oldCrosswordOfTheSameName() {
    for (const QByteArray& old : {QByteArray("notes\n"), QByteArray()}) {
        QTemporaryDir dir;
        const QString basic = writeFile(dir.filePath("x5_000.005"), kBasic);
        const QString ktd = basic + ".ktd";
        QByteArray before = old;
        if (old.isEmpty()) {
            // A finished crossword of another grid under the same name.
            std::string bytes;
            QVERIFY(bv::TextFile::read(BV_SOURCE_DIR "/tests/documents/data/clued.025.ktd", bytes));
            before = QByteArray::fromStdString(bytes).replace("\"M\"", "\"A\"");
        }
        writeFile(ktd, before);
        Designer d(dir);
        d.w.addCrossword(basic);
        QVERIFY(d.w.session());
        QVERIFY(d.w.statusBar()->currentMessage().contains(QStringLiteral("no se reemplaza sin preguntar")));
        QCOMPARE(clueOf(d.w, "AROS"), QString());
        setClue(d.w, "AMOR", QStringLiteral("Nuevo"));
        QString error;
        QVERIFY(!d.w.saveCurrent(&error));
        QCOMPARE(d.asked.size(), 1);
        QVERIFY2(d.asked[0].startsWith(QStringLiteral("Ya existe ")), qPrintable(d.asked[0]));
        QVERIFY2(d.asked[0].contains(old.isEmpty() ? QStringLiteral("guarda otro crucigrama")
                                                   : QStringLiteral("no es un archivo de crucigrama")),
                 qPrintable(d.asked[0]));
        QCOMPARE(bytesOf(ktd), before);
        d.replace = true;
        QVERIFY2(d.w.saveCurrent(&error), qPrintable(error));
        QVERIFY(bytesOf(ktd).contains("Nuevo"));
    }
}

// The old crossword file is replaced by this crossword's own (finish ran)
// while clues are unsaved: the question is about that save, not the old file.
void DiskChangeTest::oldCrosswordReplacedMeanwhile() {
    QTemporaryDir dir;
    const QString basic = writeFile(dir.filePath("x5_000.005"), kBasic);
    const QString ktd = writeFile(basic + ".ktd", "notes\n");
    Designer d(dir);
    d.w.addCrossword(basic);
    setClue(d.w, "AMOR", QStringLiteral("Nuevo"));
    std::string fixture;
    QVERIFY(bv::TextFile::read(BV_SOURCE_DIR "/tests/documents/data/clued.025.ktd", fixture));
    QVERIFY(bv::TextFile::writeAtomic(ktd.toStdString(), fixture));
    QString error;
    QVERIFY(!d.w.saveCurrent(&error));
    QCOMPARE(d.asked.size(), 1);
    QVERIFY2(d.asked[0].contains(QStringLiteral("ha cambiado en el disco")), qPrintable(d.asked[0]));
    QCOMPARE(bytesOf(ktd), QByteArray::fromStdString(fixture));
}

void DiskChangeTest::damagedCrosswordFile_data() {
    QTest::addColumn<bool>("openTheCrosswordFile");  // else the basic crossword beside it
    QTest::newRow("beside the basic crossword") << false;
    QTest::newRow("opened itself") << true;
}

// A crossword file cut short is not opened, so no save can make it look whole.
void DiskChangeTest::damagedCrosswordFile() {
    QFETCH(bool, openTheCrosswordFile);
    QTemporaryDir dir;
    const QString basic = writeFile(dir.filePath("x5_000.005"), kBasic);
    const QString ktd = basic + ".ktd";
    std::string bytes;
    QVERIFY(bv::TextFile::read(BV_SOURCE_DIR "/tests/documents/data/clued.025.ktd", bytes));
    const QByteArray cut = QByteArray::fromStdString(bytes.substr(0, bytes.size() / 2));
    writeFile(ktd, cut);
    Designer d(dir);
    d.w.addCrossword(openTheCrosswordFile ? ktd : basic);
    QVERIFY(!d.w.session());
    QVERIFY2(d.w.canvas()->text().contains(QStringLiteral("is damaged")), qPrintable(d.w.canvas()->text()));
    QVERIFY(d.w.canvas()->text().contains(QStringLiteral("no se abre")));
    QString error;
    QVERIFY(!d.w.saveCurrent(&error));
    QCOMPARE(bytesOf(ktd), cut);
    QVERIFY(!QFile::exists(ktd + ".ktd"));
}

QTEST_MAIN(DiskChangeTest)
#include "DiskChangeTest.moc"
