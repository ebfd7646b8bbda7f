// The designer's clue suggestions driven from the keyboard and the mouse:
// taking one (Up/Down and Enter, Alt+1…9, a click, Enter in the list),
// "Sugerir todas" as one undo step with its marks, "Siguiente sin pista",
// Enter from the last answer, typing from the answer list, undo in the clue
// field, and a clue deleted from the memory.
#include "clues/MemoryClueSource.h"
#include "plavetta/CrosswordCanvas.h"
#include "plavetta/PlavettaWindow.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>

using bv::PlavettaWindow;

namespace {

// Answers in order: 0 AMOR, 1 AROS, 2 OSOL (down), 3 RAL, 4 SA (across),
// 5 OSOL (across), 6 SA (down), 7 SAL.
QString writeBasic(const QTemporaryDir& dir) {
    const QString path = dir.filePath("x5_000.005");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("5\t5\r\n#####\r\n#AMOR\r\n#R#SA\r\n#OSOL\r\n#SAL#\r\n");
    return path;
}

// The memory source, when given, comes before the table, so memory clues head the suggestion list;
// the table holds three clues for AMOR in the order Cariño, Afecto, Pasión, which the row numbers
// in the tests depend on.
bv::ClueSuggester fixtureChain(bv::ClueMemory* memory = nullptr) {
    bv::ClueSuggester chain;
    if (memory) chain.add(std::make_unique<bv::MemoryClueSource>(*memory));
    chain.add(std::make_unique<bv::TableClueSource>(
        "palabras cortas", std::vector<std::pair<std::string, std::string>>{
                               {"AMOR", "Cariño"}, {"AMOR", "Afecto"}, {"AMOR", "Pasión"}, {"AROS", "Anillos"},
                               {"RAL", "Tono de color"}, {"SA", "Sílaba"}, {"SAL", "Condimento"}}));
    return chain;
}

// dir is declared before w so that it already exists when w's clue memory path is built, since
// members are constructed in declaration order; the window is shown and activated because the key
// tests need real focus.
struct Window {
    QTemporaryDir dir;
    PlavettaWindow w{nullptr, dir.filePath("clues.sqlite")};
    explicit Window(bool withMemory = false) {
        w.setAskForTest([] { return QMessageBox::Discard; });
        w.setSuggester(fixtureChain(withMemory ? &w.memory() : nullptr));
        w.resize(900, 700);
        w.show();
        w.activateWindow();
        w.addCrossword(writeBasic(dir));
    }
    // Reads the clue stored for answer i; it assumes the crossword opened, so session() is not
    // null.
    std::string clue(size_t i) const { return w.session()->clues()[i]; }
};

}  // namespace

class SuggestionWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void takeSuggestion_data();
    void takeSuggestion();
    void suggestAllIsOneStepAndMarks();
    void nextWithoutClue();
    void typingInTheListGoesToTheClue();
    void undoInTheClueField();
    void forgetFromTheMemory();
};

// how is a list of steps separated by spaces, and selectedAfter is the answer selected once the
// clue is taken.
void SuggestionWindowTest::takeSuggestion_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("clue");
    QTest::addColumn<int>("selectedAfter");
    QTest::newRow("Down, Enter") << "down" << "Cariño" << 1;
    QTest::newRow("Down, Down, Enter") << "down down" << "Afecto" << 1;
    // Traced: the first Down goes to row 0, the next two to rows 1 and 2, Up goes back to row 1,
    // which is Afecto.
    QTest::newRow("Down x3, Up, Enter") << "down down down up" << "Afecto" << 1;
    QTest::newRow("Alt+3") << "alt3" << "Pasión" << 1;
    QTest::newRow("a click stays") << "click2" << "Afecto" << 0;
    QTest::newRow("Enter in the list") << "list2" << "Afecto" << 1;
    // Down puts Cariño in the field, the cursor goes to its end and x is typed after it, so the
    // stored clue is the edited text.
    QTest::newRow("Down, then typed over") << "down type" << "Cariñox" << 1;
}

void SuggestionWindowTest::takeSuggestion() {
    QFETCH(QString, how);
    QFETCH(QString, clue);
    QFETCH(int, selectedAfter);
    Window t;
    QVERIFY(QTest::qWaitForWindowActive(&t.w));
    t.w.selectAnswer(0);
    // With no memory, AMOR's three suggestions all come from the table, and each row carries the
    // source name under Qt::UserRole.
    QCOMPARE(t.w.memoryList()->count(), 3);
    QCOMPARE(t.w.memoryList()->item(0)->data(Qt::UserRole).toString(), QStringLiteral("palabras cortas"));
    t.w.clueEdit()->setFocus();
    QLineEdit* edit = t.w.clueEdit();
    for (const QString& step : how.split(' ')) {
        if (step == "down") QTest::keyClick(edit, Qt::Key_Down);
        if (step == "up") QTest::keyClick(edit, Qt::Key_Up);
        if (step == "type") {
            edit->end(false);
            QTest::keyClick(edit, Qt::Key_X);
        }
        if (step == "alt3") QTest::keyClick(edit, Qt::Key_3, Qt::AltModifier);
        if (step == "click2") {
            QListWidget* l = t.w.memoryList();
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(1)).center());
        }
        if (step == "list2") {
            t.w.memoryList()->setFocus();
            t.w.memoryList()->setCurrentRow(1);
            QTest::keyClick(t.w.memoryList(), Qt::Key_Return);
        }
    }
    // Only the arrow steps leave a suggestion waiting for Enter; Alt+3, the click and Enter in the
    // list take theirs by themselves.
    if (how.startsWith("down")) QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(QString::fromStdString(t.clue(0)), clue);
    // Taking a clue from the keyboard moves on to answer 1, while a click keeps answer 0 selected.
    QCOMPARE(static_cast<int>(*t.w.selectedAnswer()), selectedAfter);
    QVERIFY(!t.w.isSuggested(0));  // chosen by the maker: nothing to confirm
    QCOMPARE(t.w.undoStack()->count(), 1);
}

void SuggestionWindowTest::suggestAllIsOneStepAndMarks() {
    Window t;
    t.w.selectAnswer(0);
    QTest::mouseClick(t.w.suggestAllButton(), Qt::LeftButton);
    // OSOL, answers 2 and 5, has no clue in the table, so it stays empty and unmarked; SA, answers
    // 4 and 6, gets Sílaba at both places.
    const std::vector<std::string> want{"Cariño", "Anillos", "", "Tono de color", "Sílaba", "", "Sílaba",
                                        "Condimento"};
    for (size_t i = 0; i < want.size(); ++i) {
        QCOMPARE(t.clue(i), want[i]);
        QCOMPARE(t.w.isSuggested(i), !want[i].empty());
    }
    QCOMPARE(t.w.undoStack()->count(), 1);
    // A suggested clue is shown in italics in column 1 of the answer list.
    QVERIFY(t.w.answerList()->topLevelItem(1)->font(1).italic());
    QVERIFY(!t.w.answerList()->topLevelItem(2)->font(1).italic());
    t.w.undoStack()->undo();
    for (size_t i = 0; i < want.size(); ++i) {
        QCOMPARE(t.clue(i), std::string());
        QVERIFY(!t.w.isSuggested(i));
    }
    t.w.undoStack()->redo();
    QCOMPARE(t.clue(7), std::string("Condimento"));
    QVERIFY(t.w.isSuggested(7));
    // Enter on a suggested clue confirms it; an edit ends the mark too.
    t.w.selectAnswer(0);
    // Enter with the text unchanged confirms the suggestion, keeps the clue and moves on to answer
    // 1.
    QTest::keyClick(t.w.clueEdit(), Qt::Key_Return);
    QVERIFY(!t.w.isSuggested(0));
    QCOMPARE(t.clue(0), std::string("Cariño"));
    QCOMPARE(*t.w.selectedAnswer(), size_t(1));
    t.w.clueEdit()->setText(QStringLiteral("Argollas"));
    QTest::keyClick(t.w.clueEdit(), Qt::Key_Return);
    QVERIFY(!t.w.isSuggested(1));
    // Editing one clue takes away only that clue's mark; answer 3 keeps its own.
    QVERIFY(t.w.isSuggested(3));
    // Clues already there are kept by a second "Sugerir todas".
    QCOMPARE(t.w.suggestAll(), size_t(0));
    QCOMPARE(t.clue(1), std::string("Argollas"));
}

void SuggestionWindowTest::nextWithoutClue() {
    Window t;
    QVERIFY(QTest::qWaitForWindowActive(&t.w));
    // No answer has been selected, and the comment's AMOR shows that answer 0 is selected once the
    // crossword is added.
    QVERIFY(t.w.commitClue(QStringLiteral("x")));  // AMOR
    t.w.selectAnswer(3);
    QVERIFY(t.w.commitClue(QStringLiteral("x")));
    t.w.selectAnswer(1);
    QVERIFY(t.w.commitClue(QStringLiteral("x")));
    QTest::mouseClick(t.w.nextUncluedButton(), Qt::LeftButton);
    // Answers 0, 1 and 3 have clues, so the first one without a clue after answer 1 is 2; from
    // there F3 skips the clued 3 and stops at 4.
    QCOMPARE(*t.w.selectedAnswer(), size_t(2));
    QTest::keyClick(t.w.clueEdit(), Qt::Key_F3);
    QCOMPARE(*t.w.selectedAnswer(), size_t(4));
    // Enter on the last answer goes to the first without a clue, from the top.
    t.w.selectAnswer(7);
    t.w.clueEdit()->setText(QStringLiteral("Condimento"));
    QTest::keyClick(t.w.clueEdit(), Qt::Key_Return);
    QCOMPARE(t.clue(7), std::string("Condimento"));
    // After the last answer the search starts again at the top, where 2 is the first without a
    // clue.
    QCOMPARE(*t.w.selectedAnswer(), size_t(2));
    // With every clue typed it stays where it is.
    for (size_t i = 0; i < 8; ++i) {
        t.w.selectAnswer(i);
        if (t.clue(i).empty()) QVERIFY(t.w.commitClue(QStringLiteral("y")));
    }
    t.w.selectAnswer(5);
    // With every answer clued there is nothing to move to: the call returns false and the
    // selection stays on 5.
    QVERIFY(!t.w.selectNextUnclued());
    QCOMPARE(*t.w.selectedAnswer(), size_t(5));
}

void SuggestionWindowTest::typingInTheListGoesToTheClue() {
    Window t;
    QVERIFY(QTest::qWaitForWindowActive(&t.w));
    QTreeWidget* list = t.w.answerList();
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(3));  // RAL, chosen in the list
    QTest::keyClick(list, Qt::Key_Down);          // the arrows still move in the list
    // The arrows move the current row, and the selected answer follows it, from 3 to 4.
    QCOMPARE(*t.w.selectedAnswer(), size_t(4));
    QTest::keyClicks(list, "Nota");
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t.w.clueEdit()));
    // The first letter typed in the list moves the focus to the clue field and is not lost there,
    // so the field holds all four letters.
    QCOMPARE(t.w.clueEdit()->text(), QStringLiteral("Nota"));
    QTest::keyClick(t.w.clueEdit(), Qt::Key_Return);
    QCOMPARE(t.clue(4), std::string("Nota"));
}

void SuggestionWindowTest::undoInTheClueField() {
    Window t;
    QVERIFY(QTest::qWaitForWindowActive(&t.w));
    t.w.selectAnswer(0);
    QLineEdit* edit = t.w.clueEdit();
    edit->setFocus();
    QTest::keyClicks(edit, "Uno");
    QTest::keyClick(edit, Qt::Key_Return);
    t.w.selectAnswer(0);
    edit->setFocus();
    QTest::keyClicks(edit, "abc");  // typed, not entered: Ctrl+Z drops it first
    // The first Ctrl+Z only brings back the committed text Uno and leaves the stored clue alone;
    // the next one undoes the commit itself, and Ctrl+Shift+Z redoes it, with the field following
    // the clue each time.
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("Uno"));
    QCOMPARE(t.clue(0), std::string("Uno"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(t.clue(0), std::string());
    QCOMPARE(edit->text(), QString());
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(t.clue(0), std::string("Uno"));
    QCOMPARE(edit->text(), QStringLiteral("Uno"));
}

void SuggestionWindowTest::forgetFromTheMemory() {
    Window t(true);
    QVERIFY(t.w.memory().remember({{"AMOR", "", "Cariñito", "a.ktd", "2024-01-01T00:00:00Z"},
                                   {"AMOR", "", "Querer", "b.ktd", "2023-01-01T00:00:00Z"}}));
    t.w.selectAnswer(0);
    // Two clues from the memory plus the three from the table make five rows, with the memory rows
    // first.
    QCOMPARE(t.w.memoryList()->count(), 5);
    QCOMPARE(t.w.memoryList()->item(0)->text(), QStringLiteral("Cariñito"));
    QCOMPARE(t.w.memoryList()->item(0)->data(Qt::UserRole).toString(), QStringLiteral("memoria"));
    // Row 2 is the first table row, and only memory rows can be forgotten.
    QVERIFY(!t.w.forgetSuggestion(2));  // not from the memory
    QVERIFY(t.w.forgetSuggestion(0));
    QCOMPARE(t.w.memoryList()->item(0)->text(), QStringLiteral("Querer"));
    t.w.memoryList()->setCurrentRow(0);
    // Delete in the list forgets the current memory row, which leaves only the three table rows
    // and nothing for AMOR in the memory.
    QTest::keyClick(t.w.memoryList(), Qt::Key_Delete);
    QCOMPARE(t.w.memoryList()->count(), 3);
    QVERIFY(t.w.memory().lookup("AMOR").empty());
}

QTEST_MAIN(SuggestionWindowTest)
#include "SuggestionWindowTest.moc"
