// The designer window driven as a user drives it: click a clue cell, type the
// clue, undo and redo, save, reopen; the questions on unsaved clues; clues
// that cannot be kept; a clue memory that is locked.
#include "plavetta/CrosswordCanvas.h"
#include "plavetta/PlavettaHelp.h"
#include "plavetta/PlavettaWindow.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>
#include <sqlite3.h>

using bv::PlavettaWindow;

namespace {

// The 5 x 5 grid: (3,3) serves SA across and SA down.
QString writeBasic(const QTemporaryDir& dir) {
    const QString path = dir.filePath("x5_000.005");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("5\t5\r\n#####\r\n#AMOR\r\n#R#SA\r\n#OSOL\r\n#SAL#\r\n");
    return path;
}

void click(PlavettaWindow& w, int column, int row) {
    QTest::mouseClick(w.canvas(), Qt::LeftButton, {}, w.canvas()->cellCentre(column, row));
}

void type(PlavettaWindow& w, const QString& text) {
    w.clueEdit()->selectAll();
    // Key events for ASCII; other letters arrive as an input method would give them.
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(w.clueEdit(), c.toLatin1());
        else
            w.clueEdit()->insert(QString(c));
    }
    QTest::keyClick(w.clueEdit(), Qt::Key_Return);
}

std::string clueOf(const PlavettaWindow& w, const std::string& word, bv::Answer::Direction dir) {
    const auto& s = *w.session();
    for (size_t i = 0; i < s.answers().answers.size(); ++i)
        if (s.answers().answers[i].word == word && s.answers().answers[i].direction == dir) return s.clues()[i];
    return "<none>";
}

}  // namespace

class ClueWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typeSaveReopen();
    void refusedClues_data();
    void refusedClues();
    void unsavedCluesAsk();
    void lockedMemory();
    void helpPage();
    void unfitClueMarked();
    void furnitureSavedAndExported();
};

void ClueWindowTest::typeSaveReopen() {
    QTemporaryDir dir;
    const QString basic = writeBasic(dir);
    const QString memory = dir.filePath("clues.sqlite");
    using D = bv::Answer::Direction;
    {
        PlavettaWindow w(nullptr, memory);
        w.resize(900, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.addCrossword(basic);
        QVERIFY(w.session());
        QVERIFY(w.windowTitle().contains(QStringLiteral("x5_000.005")));
        QVERIFY(!w.isWindowModified());

        // The clue cell serving two answers: the across one first, a second click the down one.
        click(w, 3, 3);
        QCOMPARE(w.session()->answers().answers[*w.selectedAnswer()].direction, D::Across);
        type(w, QStringLiteral("Sílaba de \"sal\""));
        QCOMPARE(clueOf(w, "SA", D::Across), std::string("Sílaba de “sal”"));
        QVERIFY(w.isWindowModified());
        click(w, 3, 3);
        click(w, 3, 3);
        QCOMPARE(w.session()->answers().answers[*w.selectedAnswer()].direction, D::Down);
        type(w, QStringLiteral("Hacia abajo"));
        // A letter cell selects the across answer through it.
        click(w, 3, 2);
        QCOMPARE(w.session()->answers().answers[*w.selectedAnswer()].word, std::string("AMOR"));
        type(w, QStringLiteral("Cariño"));
        QCOMPARE(clueOf(w, "AMOR", D::Across), std::string("Cariño"));

        // The answer list shows the clues and marks the missing ones.
        const auto* list = w.answerList();
        int missing = 0;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            missing += list->topLevelItem(i)->text(1).contains(QStringLiteral("falta"));
        QCOMPARE(static_cast<size_t>(missing), w.session()->uncluedCount());
        QCOMPARE(missing, 5);

        w.undoStack()->undo();
        QCOMPARE(clueOf(w, "AMOR", D::Across), std::string());
        w.undoStack()->redo();
        QCOMPARE(clueOf(w, "AMOR", D::Across), std::string("Cariño"));

        QString error;
        QVERIFY2(w.saveCurrent(&error), qPrintable(error));
        QVERIFY(!w.isWindowModified());
        QVERIFY(QFile::exists(basic + ".ktd"));
        // Undoing after the save makes the work unsaved again.
        w.undoStack()->undo();
        QVERIFY(w.isWindowModified());
        w.undoStack()->redo();
        QVERIFY(!w.isWindowModified());
    }
    // Reopened: the clues come back from the crossword file beside the basic one.
    PlavettaWindow w(nullptr, memory);
    w.addCrossword(basic);
    QCOMPARE(clueOf(w, "SA", D::Across), std::string("Sílaba de “sal”"));
    QCOMPARE(clueOf(w, "SA", D::Down), std::string("Hacia abajo"));
    QCOMPARE(clueOf(w, "AMOR", D::Across), std::string("Cariño"));
    QVERIFY(!w.isWindowModified());
    // The memory offers the saved clue for the same word; a click uses it.
    QVERIFY(w.memoryAvailable());
    const auto& answers = w.session()->answers().answers;
    for (size_t i = 0; i < answers.size(); ++i)
        if (answers[i].word == "SAL") w.selectAnswer(i);
    QCOMPARE(w.memoryList()->count(), 0);  // SAL was never clued
    for (size_t i = 0; i < answers.size(); ++i)
        if (answers[i].word == "AMOR") w.selectAnswer(i);
    QCOMPARE(w.memoryList()->count(), 1);
    QCOMPARE(w.memoryList()->item(0)->text(), QStringLiteral("Cariño"));
}

void ClueWindowTest::refusedClues_data() {
    QTest::addColumn<QString>("clue");
    QTest::addColumn<QString>("why");
    QTest::newRow("too long for a clue cell") << QString(2000, QChar('a')) << "1999";
    QTest::newRow("no Windows-1252 form") << QStringLiteral("raíz √") << "cannot hold";
}

void ClueWindowTest::refusedClues() {
    QFETCH(QString, clue);
    QFETCH(QString, why);
    QTemporaryDir dir;
    PlavettaWindow w(nullptr, dir.filePath("clues.sqlite"));
    w.setAskForTest([] { return QMessageBox::Cancel; });  // also keeps message boxes away
    w.addCrossword(writeBasic(dir));
    w.selectAnswer(0);
    QVERIFY(!w.commitClue(clue));
    QVERIFY(w.statusBar()->currentMessage().contains(why));
    QCOMPARE(w.session()->clues()[0], std::string());
    QCOMPARE(w.undoStack()->count(), 0);
    QVERIFY(!w.isWindowModified());
}

void ClueWindowTest::unsavedCluesAsk() {
    QTemporaryDir dir;
    const QString basic = writeBasic(dir);
    PlavettaWindow w(nullptr, dir.filePath("clues.sqlite"));
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    int asked = 0;
    w.setAskForTest([&] {
        ++asked;
        return answer;
    });
    w.show();
    w.addCrossword(basic);
    w.selectAnswer(0);
    w.clueEdit()->setText(QStringLiteral("Pista"));  // typed, not yet entered: still work
    // Cancel keeps the window open with its work.
    QVERIFY(!w.close());
    QCOMPARE(asked, 1);
    QCOMPARE(w.session()->clues()[0], std::string("Pista"));
    QVERIFY(w.isVisible());
    // A crossword received meanwhile is listed but does not replace the work.
    QFile other(dir.filePath("x3_000.002"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("3\t2\r\nA#B\r\nCDE\r\n");
    other.close();
    w.addCrossword(other.fileName());
    QCOMPARE(w.crosswords().size(), 2);
    QCOMPARE(QString::fromStdString(w.session()->sourcePath()), basic);
    // Picking it asks; Save writes the work and opens the other one.
    answer = QMessageBox::Save;
    w.list()->setCurrentRow(1);
    QCOMPARE(asked, 2);
    QVERIFY(QFile::exists(basic + ".ktd"));
    QCOMPARE(QString::fromStdString(w.session()->sourcePath()), other.fileName());
    QVERIFY(w.close());
}

void ClueWindowTest::lockedMemory() {
    QTemporaryDir dir;
    const QString memory = dir.filePath("clues.sqlite");
    {
        PlavettaWindow first(nullptr, memory);  // makes the database
        QVERIFY(first.memoryAvailable());
    }
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(memory.toUtf8().constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    PlavettaWindow w(nullptr, memory);
    QVERIFY(!w.memoryAvailable());
    QVERIFY(w.statusBar()->currentMessage().contains(QStringLiteral("locked")));
    // The designer works on without its memory.
    const QString basic = writeBasic(dir);
    w.addCrossword(basic);
    w.selectAnswer(0);
    QVERIFY(w.commitClue(QStringLiteral("Sin memoria")));
    QString error;
    QVERIFY2(w.saveCurrent(&error), qPrintable(error));
    QVERIFY(QFile::exists(basic + ".ktd"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

void ClueWindowTest::helpPage() {
    bv::PlavettaHelp help;
    const QString shown = help.showPage();
    QCOMPARE(QFileInfo(shown).fileName(), QStringLiteral("plavetta.html"));
    QVERIFY(help.toPlainText().contains(QStringLiteral("Memoria de pistas")));
}

void ClueWindowTest::unfitClueMarked() {
    QTemporaryDir dir;
    PlavettaWindow w(nullptr, dir.filePath("clues.sqlite"));
    w.setAskForTest([] { return QMessageBox::Discard; });
    w.addCrossword(writeBasic(dir));
    QVERIFY(w.unfitAnswers().empty());
    QVERIFY(w.clueSize() >= 6.0);
    QVERIFY(w.fitLabel()->text().contains(QStringLiteral("pt")));
    click(w, 1, 2);  // AMOR's clue cell
    const size_t amor = *w.selectedAnswer();
    QString longClue;
    for (int i = 0; i < 110; ++i) longClue += QStringLiteral("palabra ");
    // While it is typed: the field says it does not fit.
    w.clueEdit()->setText(longClue);
    w.checkTyped();
    QVERIFY(w.typedClueUnfit());
    QVERIFY(w.fitLabel()->text().contains(QStringLiteral("no cabe")));
    // Entered: marked in the answer list and on the grid, the others keep their size.
    QVERIFY(w.commitClue(longClue));
    QCOMPARE(w.unfitAnswers(), std::set<size_t>{amor});
    QVERIFY(w.answerList()->topLevelItem(static_cast<int>(amor))->text(1).contains(QStringLiteral("no cabe a 6 pt")));
    w.selectAnswer(amor == 0 ? 1 : 0);  // so that AMOR is not tinted as the selection
    click(w, 4, 5);
    const QImage shot = w.canvas()->grab().toImage();
    const QColor mark = shot.pixelColor(w.canvas()->cellCentre(1, 2) + QPoint(-8, -8));
    QVERIFY2(mark.red() > 200 && mark.blue() < 160, qPrintable(mark.name()));
    // Shortened, the mark goes.
    w.selectAnswer(amor);
    QVERIFY(w.commitClue(QStringLiteral("Sentimiento")));
    QVERIFY(w.unfitAnswers().empty());
    QVERIFY(!w.answerList()->topLevelItem(static_cast<int>(amor))->text(1).contains(QStringLiteral("no cabe")));
}

void ClueWindowTest::furnitureSavedAndExported() {
    QTemporaryDir dir;
    const QString basic = writeBasic(dir);
    {
        PlavettaWindow w(nullptr, dir.filePath("clues.sqlite"));
        w.setAskForTest([] { return QMessageBox::Discard; });
        w.addCrossword(basic);
        w.printSettings().title = QStringLiteral("Autodefinido");
        w.printSettings().author = QStringLiteral("Ana Ruiz");
        w.printSettings().number = QStringLiteral("Nº 7");
        w.applyPrintSettings();
        QVERIFY(w.session()->dirty());
        QString error;
        QVERIFY2(w.saveCurrent(&error), qPrintable(error));
        QVERIFY(QFile::exists(basic + ".ktd.page"));
    }
    PlavettaWindow again(nullptr, dir.filePath("clues.sqlite"));
    again.addCrossword(basic);
    QCOMPARE(again.session()->furniture().title, std::string("Autodefinido"));
    QCOMPARE(again.session()->furniture().number, std::string("Nº 7"));
    QVERIFY(!again.session()->dirty());
    const QString ipuz = dir.filePath("x.ipuz");
    QString error;
    QVERIFY2(again.exportShown(ipuz, &error), qPrintable(error));
    QFile f(ipuz);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray json = f.readAll();
    QVERIFY(json.contains("\"author\": \"Ana Ruiz\""));
    QVERIFY(json.contains("\"clueplacement\": \"blocks\""));
}

QTEST_MAIN(ClueWindowTest)
#include "ClueWindowTest.moc"
