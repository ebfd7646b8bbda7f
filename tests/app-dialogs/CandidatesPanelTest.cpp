// The "Candidatos" panel through the real main window: the words that fit the
// slot at the cursor, greyed when they block a crossing, placing one with
// Return and with a double click (one step of "Deshacer"), following the
// cursor, and "Rellenar el resto" as a job. On a 3 x 3 ring around one clue cell.
#include "TestMain.h"
#include "app/CandidatesPanel.h"
#include "app/MainFrame.h"
#include "app/MenuTable.h"
#include "app/RunController.h"
#include "app/ShellCommands.h"
#include "app/TW4App.h"
#include "shell/AppState.h"
#include "shell/RunCommands.h"
#include "view/TW4Window.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace bv;

class CandidatesPanelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void listsFittingWordsAndGreysTheBlocking_data();
    void listsFittingWordsAndGreysTheBlocking();
    void placesByReturnAndDoubleClickAndUndoes();
    void followsTheCursor();
    void fillsTheRestKeepingThePlacedLetters();
    void aFillThatCannotBeDoneChangesNothing();

private:
    QStringList shown() const;
    QStringList greyed() const;
    void typeAt(int col, int row, QChar letter);

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<TW4App> app_;
    CandidatesPanel* panel_ = nullptr;
};
BV_REGISTER_TEST(CandidatesPanelTest);

void CandidatesPanelTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QFile reg(dir_->filePath("registry.ini"));
    QVERIFY(reg.open(QIODevice::WriteOnly));
    reg.write(QStringLiteral("[HKEY_CLASSES_ROOT\\w5.Application\\Dictionary]\n@=%1/dic\n"
                             "[HKEY_CLASSES_ROOT\\w5.Application\\ModelOgVej]\n@=%2/data\n"
                             "[HKEY_CLASSES_ROOT\\w5.Application\\Skabelon]\n@=%2/data\n"
                             "[HKEY_CLASSES_ROOT\\w5.Application\\Gemmested]\n@=%3\n")
                  .arg(BV_BINARY_DIR, BV_SOURCE_DIR, dir_->path())
                  .toUtf8());
    reg.close();
    TW4App::Options o;
    o.paths.startDir = dir_->path().toStdString();
    o.paths.settingsPath = dir_->filePath("W5E.ini").toStdString();
    o.paths.registryPath = dir_->filePath("registry.ini").toStdString();
    o.programPath = "/usr/bin/brisvane";
    o.show = false;
    app_ = std::make_unique<TW4App>(o);
    MainFrame& f = app_->frame();
    f.showComplexMenu();  // editing on
    AppState& s = app_->state();
    s.document = Kpoint(3, 3);
    s.document.setClue(2, 2, "");
    s.replaceDictionary(1000);
    s.language.setLanguage(9, app_->host());
    for (const char* w : {"SOL", "SAL", "LAS", "LOS", "OSA", "ASO", "ALA", "OLA"}) s.dictionary->addWord(w);
    f.documentChanged();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    panel_ = &f.findChild<ShellCommands*>()->candidates();
    QVERIFY(!panel_->isVisible());  // hidden until asked for
    QVERIFY(f.runCommand(cmd::kCandidates));
    QVERIFY(panel_->isVisible());
}

void CandidatesPanelTest::cleanup() {
    app_.reset();
    dir_.reset();
}

QStringList CandidatesPanelTest::shown() const {
    QStringList out;
    for (int i = 0; i < panel_->list()->topLevelItemCount(); ++i) out << panel_->list()->topLevelItem(i)->text(0);
    return out;
}

QStringList CandidatesPanelTest::greyed() const {
    QStringList out;
    const QColor normal = panel_->list()->palette().color(QPalette::Active, QPalette::Text);
    for (int i = 0; i < panel_->list()->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = panel_->list()->topLevelItem(i);
        if (item->foreground(0).color() != normal && item->foreground(0).style() != Qt::NoBrush) out << item->text(0);
    }
    return out;
}

// Clicks the cell and types a letter there, as the user does.
void CandidatesPanelTest::typeAt(int col, int row, QChar letter) {
    TW4Window* view = app_->frame().view();
    const int step = view->rowStepForClient();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(view->margin() + (col - 1) * step + step / 2, view->margin() + (row - 1) * step + step / 2));
    if (!letter.isNull()) QTest::keyClick(view, letter.toLatin1());
}

void CandidatesPanelTest::listsFittingWordsAndGreysTheBlocking_data() {
    QTest::addColumn<QString>("letters");  // "col,row,letter;..." typed first
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("grey");
    QTest::newRow("open top row") << "" << 1 << 1 << QStringList{"ALA", "ASO", "LAS", "LOS", "OLA", "OSA", "SAL", "SOL"}
                                  << QStringList{};
    QTest::newRow("right column needs A or O at its top")
        << "3,2,L" << 1 << 1 << QStringList{"ALA", "ASO", "LAS", "LOS", "OLA", "OSA", "SAL", "SOL"}
        << QStringList{"LAS", "LOS", "SAL", "SOL"};
    QTest::newRow("first letter given") << "1,1,O" << 1 << 1 << QStringList{"OLA", "OSA"} << QStringList{};
    QTest::newRow("no word fits") << "1,1,X" << 1 << 1 << QStringList{} << QStringList{};
}

void CandidatesPanelTest::listsFittingWordsAndGreysTheBlocking() {
    QFETCH(QString, letters);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QStringList, words);
    QFETCH(QStringList, grey);
    for (const QString& l : letters.split(';', Qt::SkipEmptyParts)) {
        const QStringList p = l.split(',');
        typeAt(p[0].toInt(), p[1].toInt(), p[2][0]);
    }
    typeAt(col, row, QChar());  // only the click: the cursor to the slot
    QVERIFY(panel_->slot());
    QCOMPARE(shown(), words);
    QCOMPARE(greyed(), grey);
    for (int i = 0; i < panel_->list()->topLevelItemCount(); ++i)
        QCOMPARE(panel_->list()->topLevelItem(i)->text(1), QStringLiteral("50"));  // unscored: the default
    QVERIFY(panel_->header()->text().startsWith(QStringLiteral("Horizontal (1,1), 3 letras: ")));
}

void CandidatesPanelTest::placesByReturnAndDoubleClickAndUndoes() {
    AppState& s = app_->state();
    typeAt(1, 1, QChar());
    QCOMPARE(panel_->list()->currentItem()->text(0), QStringLiteral("ALA"));
    // Return on the list's current word.
    panel_->list()->setCurrentItem(panel_->list()->topLevelItem(6));  // SAL
    panel_->list()->setFocus();
    QTest::keyClick(panel_->list(), Qt::Key_Return);
    QCOMPARE(QString(QLatin1Char(s.document.letterOf(1, 1))) + QLatin1Char(s.document.letterOf(2, 1)) +
                 QLatin1Char(s.document.letterOf(3, 1)),
             QStringLiteral("SAL"));
    QVERIFY(panel_->undoButton()->isEnabled());
    // The list follows: the slot is full, its own word is the one left.
    QCOMPARE(shown(), QStringList{"SAL"});

    // A double click, on the down slot at the left.
    app_->frame().view()->setCursorCell(1, 1, true);
    panel_->refresh();
    QCOMPARE(shown(), (QStringList{"SAL", "SOL"}));
    QTreeWidgetItem* sol = panel_->list()->topLevelItem(1);
    const QRect r = panel_->list()->visualItemRect(sol);
    // As a user's double click comes: a click, then the second press.
    QTest::mouseClick(panel_->list()->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(panel_->list()->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(s.document.letterOf(1, 3), 'L');
    QCOMPARE(s.document.letterOf(1, 2), 'O');

    // Each placement is one step back.
    QTest::mouseClick(panel_->undoButton(), Qt::LeftButton);
    QVERIFY(s.document.letterOf(1, 2) == ' ' || s.document.letterOf(1, 2) == 0);
    QCOMPARE(s.document.letterOf(1, 1), 'S');
    QTest::mouseClick(panel_->undoButton(), Qt::LeftButton);
    QVERIFY(s.document.letterOf(1, 1) == ' ' || s.document.letterOf(1, 1) == 0);
    QVERIFY(!panel_->undoButton()->isEnabled());
}

void CandidatesPanelTest::followsTheCursor() {
    typeAt(1, 1, QChar());
    QCOMPARE(panel_->slot()->down, false);
    // The arrow down turns the typing direction: the list is the down slot's.
    QTest::keyClick(app_->frame().view(), Qt::Key_Down);
    QVERIFY(panel_->slot());
    QVERIFY(panel_->header()->text().startsWith(QStringLiteral("Vertical (1,")));
    // Typed letters narrow the list as they go in.
    typeAt(3, 1, QChar('O'));
    app_->frame().view()->setCursorCell(3, 1, true);
    panel_->refresh();
    QCOMPARE(shown(), (QStringList{"OLA", "OSA"}));
    // The clue cell: no slot.
    typeAt(2, 2, QChar());
    QVERIFY(!panel_->slot());
    QCOMPARE(panel_->list()->topLevelItemCount(), 0);
}

void CandidatesPanelTest::fillsTheRestKeepingThePlacedLetters() {
    AppState& s = app_->state();
    typeAt(1, 1, QChar());
    // SOL on top leaves one fill without a word twice: SAL down the left,
    // LAS or LOS down the right, the other along the bottom.
    panel_->list()->setCurrentItem(panel_->list()->topLevelItem(7));  // SOL
    QVERIFY(panel_->placeCurrent());
    QVERIFY(panel_->fillButton()->isEnabled());
    bool sawRun = false;
    connect(&app_->frame().findChild<ShellCommands*>()->runs(), &RunController::runStarted, this,
            [&] { sawRun = true; });
    QTest::mouseClick(panel_->fillButton(), Qt::LeftButton);
    QVERIFY(sawRun);  // on the job runner
    QCOMPARE(s.document.letterOf(1, 1), 'S');
    QCOMPARE(s.document.letterOf(2, 1), 'O');
    QCOMPARE(s.document.letterOf(3, 1), 'L');
    QCOMPARE(s.document.letterOf(1, 3), 'L');  // SAL down the left
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 3; ++x)
            if (!s.document.isClue(x, y)) QVERIFY2(s.document.letterOf(x, y) != ' ' && s.document.letterOf(x, y) != 0,
                                                    qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    // Nothing was saved for the user.
    QCOMPARE(QDir(dir_->path()).entryList({"x3_*"}, QDir::Files), QStringList{});
    // The fill is one step back.
    QVERIFY(panel_->undo());
    QCOMPARE(s.document.letterOf(1, 1), 'S');
    QVERIFY(s.document.letterOf(1, 3) == ' ' || s.document.letterOf(1, 3) == 0);
}

// OLA on top leaves no fill without a word twice: the fill gives up after
// its attempts, says so, and the grid stays as it was.
void CandidatesPanelTest::aFillThatCannotBeDoneChangesNothing() {
    AppState& s = app_->state();
    typeAt(1, 1, QChar());
    panel_->list()->setCurrentItem(panel_->list()->topLevelItem(4));  // OLA
    QVERIFY(panel_->placeCurrent());
    QVERIFY(!panel_->fillRest());
    QCOMPARE(app_->frame().statusText(),
             QStringLiteral("No se ha podido rellenar el resto del crucigrama con estas letras"));
    QCOMPARE(s.document.letterOf(1, 1), 'O');
    QVERIFY(s.document.letterOf(1, 3) == ' ' || s.document.letterOf(1, 3) == 0);
    QVERIFY(panel_->undo());  // the placement is still the step back
    QVERIFY(s.document.letterOf(1, 1) == ' ' || s.document.letterOf(1, 1) == 0);
}

#include "CandidatesPanelTest.moc"
