// The main frame driven through its real menus, keys and dialogs.
#include "AppFixture.h"

#include "app/AboutDialog.h"
#include "app/HelpWindow.h"
#include "app/MenuTable.h"
#include "app/TSizeDialog.h"
#include "app/ZoomDialog.h"
#include "shell/AppState.h"
#include "view/TW4Window.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QtTest>

using namespace bv;
using bv::test::AppWorld;
using bv::test::ModalAnswerer;

namespace {

// Turns a 1-based column and row into the pixel at the cell's centre. With margin 4 and step 20,
// column 2 gives 4 + 20 + 10 = 34.
QPoint cellCentre(TW4Window* view, int col, int row) {
    const int step = view->rowStepForClient();
    return {view->margin() + (col - 1) * step + step / 2, view->margin() + (row - 1) * step + step / 2};
}

// Searches only the top-level popups of the menu bar. An item in a nested submenu, or in no menu,
// gives nullptr.
QMenu* popupOf(MainFrame& f, QAction* item) {
    for (QAction* top : f.menuBar()->actions())
        if (top->menu() && top->menu()->actions().contains(item)) return top->menu();
    return nullptr;
}

// Types into the first line edit of `fields` and presses the button.
ModalAnswerer::Handler fill(std::vector<QString> texts, bool ok = true) {
    // The texts go into the dialog's line edits in findChildren order, one each. Surplus texts or
    // edits are ignored. Any QDialog, message boxes included, is then accepted or rejected.
    return [texts, ok](QWidget* w) {
        auto edits = w->findChildren<QLineEdit*>();
        for (size_t i = 0; i < texts.size() && i < static_cast<size_t>(edits.size()); ++i) {
            edits[static_cast<qsizetype>(i)]->setText(texts[i]);
        }
        if (auto* d = qobject_cast<QDialog*>(w)) {
            if (ok)
                d->accept();
            else
                d->reject();
        }
    };
}

}  // namespace

class MainFrameTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // For both menus, each table item must exist with the table's text, status tip and enabled
    // state, the last matching whether a command is installed. There must be one menu-bar entry
    // per Popup row.
    void bothMenusCarryEveryTableEntry() {
        AppWorld world;
        auto app = world.start();
        MainFrame& f = app->frame();
        for (int resource : {kSimpleMenuResource, kComplexMenuResource}) {
            if (resource == kComplexMenuResource) f.showComplexMenu();
            int popups = 0;
            for (const MenuEntry& e : menuTable(resource)) {
                if (e.kind == MenuKind::Popup) ++popups;
                if (e.kind != MenuKind::Item) continue;
                QAction* a = f.action(e.id);
                QVERIFY2(a, qPrintable(QString::number(e.id)));
                const QString text = QString::fromUtf8(e.text.data(), static_cast<qsizetype>(e.text.size()));
                // At start-up the floor is 0, so the score-floor item's text is built with 0.
                QCOMPARE(a->text(), e.id == cmd::kMinScore ? MainFrame::minScoreItemText(text, 0) : text);
                QCOMPARE(a->statusTip(), QString::fromUtf8(e.hint.data(), static_cast<qsizetype>(e.hint.size())));
                QCOMPARE(a->isEnabled(), f.hasCommand(e.id));
            }
            QCOMPARE(f.menuBar()->actions().size(), popups);
        }
        // The complex menu, shown last, has seven popups.
        QCOMPARE(f.menuBar()->actions().size(), 7);
        // Separators stand where the resource has them: after "&Abrir...", before the exit.
        QMenu* rules = popupOf(f, f.action(cmd::kOpen));
        QVERIFY(rules);
        const auto items = rules->actions();
        // Index 1 is the separator right after the popup's first item.
        QVERIFY(items[1]->isSeparator());
        QVERIFY(items[items.indexOf(f.action(cmd::kExit)) - 1]->isSeparator());
    }

    // The specified items keep their places (and so their keyboard paths):
    // the score floor, a command of this program's own, stands last in its
    // popup in both menus, and names the floor in force when the popup opens.
    void floorItemStandsLastAndNamesTheFloor_data() {
        QTest::addColumn<int>("resource");
        QTest::addColumn<int>("itemBefore");
        QTest::newRow("simple menu, &Ande") << kSimpleMenuResource << cmd::kBuildEach;
        QTest::newRow("complex menu, &Generar") << kComplexMenuResource << cmd::kGenerateFresh;
    }
    void floorItemStandsLastAndNamesTheFloor() {
        QFETCH(int, resource);
        QFETCH(int, itemBefore);
        AppWorld world;
        auto app = world.start();
        MainFrame& f = app->frame();
        if (resource == kComplexMenuResource) f.showComplexMenu();
        QAction* floor = f.action(cmd::kMinScore);
        QVERIFY(floor);
        QMenu* popup = popupOf(f, floor);
        QVERIFY(popup);
        const auto items = popup->actions();
        QCOMPARE(items.last(), floor);
        QCOMPARE(items[items.size() - 2], f.action(itemBefore));
        QCOMPARE(floor->text(), QStringLiteral("&Puntuación mínima de las palabras (0)..."));
        // The floor is changed directly in the state. The new text can only come from the popup
        // rebuilding it as it opens.
        app->state().minScore = 60;
        popup->popup(f.mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        QCOMPARE(floor->text(), QStringLiteral("&Puntuación mínima de las palabras (60)..."));
        popup->close();
    }

    // The floor typed in its dialog stays when a rule file without MinScore
    // loads (as every click in the model guide does); the status bar says it.
    void floorFromTheDialogStaysAcrossARuleFileWithoutTheKey() {
        AppWorld world;
        // sin.skb holds only the section header, while con.skb also sets MinScore=30.
        world.writeFile(QStringLiteral("sin.skb"), QByteArray("[Skabelon]\r\n"));
        world.writeFile(QStringLiteral("con.skb"), QByteArray("[Skabelon]\r\nMinScore=30\r\n"));
        auto app = world.start();
        MainFrame& f = app->frame();
        f.showComplexMenu();
        ModalAnswerer modal;
        // The floor dialog is answered with 60 and accepted.
        modal.push(fill({QStringLiteral("60")}));
        f.action(cmd::kMinScore)->trigger();
        QCOMPARE(app->state().minScore, 60);
        f.openRuleFileNamed(world.path(QStringLiteral("sin.skb")).toStdString());
        QCOMPARE(app->state().minScore, 60);
        QCOMPARE(f.statusText(), QStringLiteral("Puntuación mínima en vigor: 60"));
        f.openRuleFileNamed(world.path(QStringLiteral("con.skb")).toStdString());
        // A rule file that does carry the key replaces the typed floor.
        QCOMPARE(app->state().minScore, 30);
    }

    void commandsOfLaterWindowsShowDisabledUntilInstalled() {
        AppWorld world;
        auto app = world.start();
        MainFrame& f = app->frame();
        f.setCommand(cmd::kBuild5, {});  // the program installs the runs: take it out again
        QVERIFY(!f.action(cmd::kBuild5)->isEnabled());
        int runs = 0;
        // Installing a callback enables the action, and an empty callback disables it again.
        f.setCommand(cmd::kBuild5, [&runs] { ++runs; });
        QVERIFY(f.action(cmd::kBuild5)->isEnabled());
        f.action(cmd::kBuild5)->trigger();
        QCOMPARE(runs, 1);
        f.setCommand(cmd::kBuild5, {});
        QVERIFY(!f.action(cmd::kBuild5)->isEnabled());
    }

    void menuSwitchKeepsEditMode_data() {
        QTest::addColumn<bool>("toggle");
        QTest::newRow("untouched") << false;
        QTest::newRow("toggled in the simple menu") << true;
    }
    void menuSwitchKeepsEditMode() {
        QFETCH(bool, toggle);
        AppWorld world;
        auto app = world.start();
        MainFrame& f = app->frame();
        AppState& s = app->state();
        QCOMPARE(s.editMode, false);
        if (toggle) f.action(cmd::kEditMode)->trigger();
        QCOMPARE(s.editMode, toggle);
        f.action(cmd::kComplexMenu)->trigger();
        QCOMPARE(s.simpleMenu, false);
        // The complex menu turns edit mode on whatever it was before.
        QCOMPARE(s.editMode, true);
        QCOMPARE(f.menuResource(), kComplexMenuResource);
        QVERIFY(f.action(cmd::kSize));
        QVERIFY(!f.action(cmd::kGuide));
        f.action(cmd::kSimpleMenu)->trigger();
        QCOMPARE(s.simpleMenu, true);
        // Going back to the simple menu restores the edit mode from before the switch.
        QCOMPARE(s.editMode, toggle);
        QCOMPARE(f.menuResource(), kSimpleMenuResource);
        // Switching back and forth leaves no old popups behind.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto menus = f.menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly).size();
        for (int i = 0; i < 5; ++i) {
            f.action(cmd::kComplexMenu)->trigger();
            f.action(cmd::kSimpleMenu)->trigger();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(f.menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly).size(), menus);
    }

    void f1OnHighlightedItemOpensItsPageInsteadOfRunningIt_data() {
        // To the menu widget, and as a user's key comes: to the popup's
        // window-system window first.
        QTest::addColumn<bool>("viaWindow");
        QTest::newRow("to the menu") << false;
        QTest::newRow("to the popup's window") << true;
    }

    void f1OnHighlightedItemOpensItsPageInsteadOfRunningIt() {
        QFETCH(bool, viaWindow);
        // With viaWindow the key goes to the popup's QWindow, the way a real key arrives, instead
        // of to the QMenu widget.
        auto pressF1 = [viaWindow](QMenu* menu) {
            if (viaWindow)
                QTest::keyClick(menu->windowHandle(), Qt::Key_F1);
            else
                QTest::keyClick(menu, Qt::Key_F1);
        };
        AppWorld world;
        world.writeFile(QStringLiteral("help/index.html"), QStringLiteral("<p>Contenido</p>"));
        // This numbered page is the one F1 on the kBuild5 item must open.
        world.writeFile(QStringLiteral("help/11849.html"), QStringLiteral("<p>Construye</p>"));
        auto app = world.start();
        MainFrame& f = app->frame();
        int runs = 0;
        f.setCommand(cmd::kBuild5, [&runs] { ++runs; });
        f.setCommand(cmd::kBuild500, [&runs] { ++runs; });
        QAction* item = f.action(cmd::kBuild5);
        QMenu* menu = popupOf(f, item);
        QVERIFY(menu);
        menu->popup(f.mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        menu->setActiveAction(item);
        pressF1(menu);
        QVERIFY(f.helpWindow());
        QVERIFY(f.helpWindow()->currentPage().endsWith(QStringLiteral("/11849.html")));
        // The highlighted command must not run when F1 is pressed.
        QCOMPARE(runs, 0);
        QTRY_VERIFY(!menu->isVisible());

        // An item without a page of its own falls back to the contents.
        menu->popup(f.mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        // No page file is written for kBuild500, so its F1 falls back to index.html.
        menu->setActiveAction(f.action(cmd::kBuild500));
        pressF1(menu);
        QVERIFY(f.helpWindow()->currentPage().endsWith(QStringLiteral("/index.html")));
        QCOMPARE(runs, 0);
    }

    void contextHelpTakesTheNextCommandAndEscEndsIt() {
        AppWorld world;
        world.writeFile(QStringLiteral("help/index.html"), QStringLiteral("<p>Contenido</p>"));
        world.writeFile(QStringLiteral("help/11848.html"), QStringLiteral("<p>Complejo</p>"));
        auto app = world.start();
        MainFrame& f = app->frame();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // Shift+F1 enters context-help mode, which is shown by the WhatsThis override cursor.
        QTest::keyClick(f.view(), Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY(f.contextHelpActive());
        QCOMPARE(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
                 Qt::WhatsThisCursor);
        // In context help, the next command opens its page instead of running, and the mode and
        // cursor both end.
        f.action(cmd::kComplexMenu)->trigger();
        QCOMPARE(f.menuResource(), kSimpleMenuResource);  // not run
        QVERIFY(f.helpWindow()->currentPage().endsWith(QStringLiteral("/11848.html")));
        QVERIFY(!f.contextHelpActive());
        QVERIFY(!QApplication::overrideCursor());

        QTest::keyClick(f.view(), Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY(f.contextHelpActive());
        // Esc leaves context help without opening a page, and the command after it runs normally.
        QTest::keyClick(f.view(), Qt::Key_Escape);
        QVERIFY(!f.contextHelpActive());
        QVERIFY(!QApplication::overrideCursor());
        f.action(cmd::kComplexMenu)->trigger();
        QCOMPARE(f.menuResource(), kComplexMenuResource);

        // Plain F1 opens the contents.
        f.helpWindow()->close();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(f.view(), Qt::Key_F1);
        QVERIFY(f.helpWindow()->isVisible());
        QVERIFY(f.helpWindow()->currentPage().endsWith(QStringLiteral("/index.html")));

        // Esc, as the user's key arrives at the help window, closes it.
        HelpWindow* help = f.helpWindow();
        help->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(help));
        // The key is sent to the help window's QWindow, as a user's key would arrive.
        QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!help->isVisible());
    }

    void editingTable() {
        AppWorld world;
        auto app = world.start();
        MainFrame& f = app->frame();
        Kpoint& doc = app->state().document;
        TW4Window* view = f.view();
        QVERIFY(QTest::qWaitForWindowExposed(&f));

        // Editing is off: keys and right clicks beep and change nothing.
        QTest::keyClicks(view, QStringLiteral("a"));
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, cellCentre(view, 2, 2));
        QCOMPARE(f.beepCount(), 2);
        QCOMPARE(f.lastBeep(), Beep::Refused);
        // A cell never written reads '\0'. Cells blanked later read ' '.
        QCOMPARE(doc.letterOf(1, 1), '\0');
        QVERIFY(!doc.isClue(2, 2));

        f.toggleEditMode();
        // The later checks count beeps from this point, after editing was turned on.
        const int beeps = f.beepCount();
        // Typing across, folded to upper case.
        QTest::keyClicks(view, QStringLiteral("ab"));
        QCOMPARE(doc.letterOf(1, 1), 'A');
        QCOMPARE(doc.letterOf(2, 1), 'B');
        QCOMPARE(view->cursorCol(), 3);
        QCOMPARE(view->cursorRow(), 1);
        // Up turns typing downwards (the cursor stays on row 1).
        QTest::keyClick(view, Qt::Key_Up);
        QTest::keyClicks(view, QStringLiteral("cd"));
        QCOMPARE(doc.letterOf(3, 1), 'C');
        QCOMPARE(doc.letterOf(3, 2), 'D');
        QCOMPARE(view->cursorRow(), 3);
        // Left, then Backspace: one step left and a blank there.
        QTest::keyClick(view, Qt::Key_Left);
        QCOMPARE(view->cursorCol(), 2);
        QTest::keyClick(view, Qt::Key_Backspace);
        // Backspace moves from column 2 to column 1 and blanks (1,3), since typing was going down
        // along row 3.
        QCOMPARE(view->cursorCol(), 1);
        QCOMPARE(doc.letterOf(1, 3), ' ');
        // Delete blanks the cursor cell and stays.
        f.onCellPressed(Qt::LeftButton, 1, 1);
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(doc.letterOf(1, 1), ' ');
        QCOMPARE(view->cursorCol(), 1);
        // Typing at the last column overwrites there.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellCentre(view, 10, 4));
        QCOMPARE(view->cursorCol(), 10);
        QCOMPARE(view->cursorRow(), 4);
        QTest::keyClick(view, Qt::Key_Right);  // across again
        // "x" lands on (10,4). The cursor cannot move past the last column, so "y" overwrites it
        // there, and no beep is given.
        QTest::keyClicks(view, QStringLiteral("xy"));
        QCOMPARE(doc.letterOf(10, 4), 'Y');
        QCOMPARE(view->cursorCol(), 10);
        QCOMPARE(f.beepCount(), beeps);

        // Right-click twice: a clue "??", then a letter cell holding a blank.
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, cellCentre(view, 2, 1));
        QVERIFY(doc.isClue(2, 1));
        QCOMPARE(doc.cell(2, 1).text, std::string("??"));
        f.onCellPressed(Qt::LeftButton, 2, 1);
        // Typing on a clue cell gives a ClueCell beep and leaves the cell a clue.
        QTest::keyClicks(view, QStringLiteral("z"));
        QCOMPARE(f.beepCount(), beeps + 1);
        QCOMPARE(f.lastBeep(), Beep::ClueCell);
        QVERIFY(doc.isClue(2, 1));
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, cellCentre(view, 2, 1));
        QVERIFY(!doc.isClue(2, 1));
        QCOMPARE(doc.letterOf(2, 1), ' ');

        // A click outside the grid leaves the cursor.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(view->cursorCol(), 2);
    }

    void sizeDialogChecksAndShowsTheTypedTextsAgain() {
        AppWorld world;
        auto app = world.start();
        MainFrame& f = app->frame();
        Kpoint& doc = app->state().document;
        // After the resize to 12 × 8 below, (10,8) keeps its Q and row 9 drops out.
        doc.setLetter(10, 8, 'Q');
        doc.setLetter(3, 9, 'R');
        ModalAnswerer modal;
        QString shownAgain;
        // Five modals in order: the size dialog with width 1, its error box, the dialog again with
        // the typed texts, height 41, its error box, and then 8 by 12 accepted.
        modal.push([](QWidget* w) {
            auto* d = qobject_cast<TSizeDialog*>(w);
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QStringLiteral("Dimensiones del crucigrama"));
            QCOMPARE(d->heightEdit()->text(), QStringLiteral("10"));
            QCOMPARE(d->widthEdit()->text(), QStringLiteral("10"));
            QCOMPARE(d->heightEdit()->maxLength(), 9);
            d->heightEdit()->setText(QStringLiteral("10"));
            d->widthEdit()->setText(QStringLiteral("1"));
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        modal.push([](QWidget* w) { qobject_cast<QMessageBox*>(w)->accept(); });
        modal.push([&shownAgain](QWidget* w) {
            auto* d = qobject_cast<TSizeDialog*>(w);
            shownAgain = d->heightEdit()->text() + QLatin1Char('x') + d->widthEdit()->text();
            d->heightEdit()->setText(QStringLiteral("41"));
            d->widthEdit()->setText(QStringLiteral("12"));
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        modal.push([](QWidget* w) { qobject_cast<QMessageBox*>(w)->accept(); });
        // The first line edit is the height and the second the width, so 8 is the height and 12
        // the width.
        modal.push(fill({QStringLiteral("8"), QStringLiteral("12")}));
        f.sizeCommand();
        QCOMPARE(modal.seen.size(), size_t{5});
        QCOMPARE(modal.seen[1].title, QStringLiteral("Ha sido dado un valor erróneo"));
        QCOMPARE(modal.seen[1].text, QStringLiteral("El valor de Ancho debe ser entre 3 y 40"));
        QCOMPARE(modal.seen[1].icon, QMessageBox::Critical);
        QCOMPARE(shownAgain, QStringLiteral("10x1"));
        QCOMPARE(modal.seen[3].text, QStringLiteral("El valor de Altura debe ser entre 3 y 40"));
        QCOMPARE(doc.width(), 12);
        QCOMPARE(doc.height(), 8);
        QCOMPARE(doc.letterOf(10, 8), 'Q');
        // Columns added by the resize start as never-written cells.
        QCOMPARE(doc.letterOf(11, 1), '\0');

        // The bounds themselves are accepted; Cancel changes nothing.
        for (const QString& side : {QStringLiteral("2"), QStringLiteral("40")}) {
            modal.push(fill({side, side}));
            f.sizeCommand();
            QCOMPARE(doc.width(), side.toInt());
            QCOMPARE(doc.height(), side.toInt());
        }
        // Cancel with 5 × 5 leaves the 40 × 40 size in place.
        modal.push(fill({QStringLiteral("5"), QStringLiteral("5")}, false));
        f.sizeCommand();
        QCOMPARE(doc.width(), 40);
    }

    void zoomDialogChecksPercentages() {
        AppWorld world;
        auto app = world.start();
        MainFrame& f = app->frame();
        TW4Window* view = f.view();
        ModalAnswerer modal;
        QString first;
        QString again;
        modal.push([&first](QWidget* w) {
            auto* d = qobject_cast<ZoomDialog*>(w);
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QStringLiteral("Zoom"));
            QCOMPARE(d->edit()->maxLength(), 7);
            first = d->edit()->text();
            // 4 is under the lower bound of 5, so an error box comes and the dialog shows "4"
            // again.
            d->edit()->setText(QStringLiteral("4"));
            d->accept();
        });
        modal.push([](QWidget* w) { qobject_cast<QMessageBox*>(w)->accept(); });
        modal.push([&again](QWidget* w) {
            auto* d = qobject_cast<ZoomDialog*>(w);
            again = d->edit()->text();
            d->edit()->setText(QStringLiteral("5"));
            d->accept();
        });
        f.zoomCommand();
        QCOMPARE(first, QStringLiteral("109.00"));
        QCOMPARE(modal.seen[1].text, QStringLiteral("El valor de Valor del Zoom debe ser entre 5 y 3000"));
        QCOMPARE(modal.seen[1].title, QStringLiteral("Ha sido dado un valor erróneo"));
        QCOMPARE(again, QStringLiteral("4"));
        // The percentage 5 is stored as the factor 0.05.
        QCOMPARE(view->zoom(), 0.05);
        QCOMPARE(view->verticalScrollBar()->maximum(), 4);  // 0.05 × 80

        modal.push(fill({QStringLiteral("123.05")}));
        f.zoomCommand();
        // zoomText writes the factor back as a percentage with two decimals.
        QCOMPARE(GridEditing::zoomText(view->zoom()), std::string("123.05"));
        modal.push(fill({QStringLiteral("300")}, false));
        f.zoomCommand();
        QCOMPARE(GridEditing::zoomText(view->zoom()), std::string("123.05"));
    }

    void rotateTwiceThroughTheMenuGivesBackDocumentAndRoute() {
        AppWorld world;
        auto app = world.start();
        MainFrame& f = app->frame();
        AppState& s = app->state();
        // The grid becomes 7 wide and 4 high, with a clue, a letter and a cleared right border at
        // known cells.
        s.document.resize(7, 4);
        s.document.setClue(2, 1, "Pista");
        s.document.setLetter(5, 3, 'K');
        s.document.cell(6, 2).rightBorder = false;
        // One across stop at x 0, y 1 with length 5, followed by a default stop, which the check
        // below shows to be the end marker.
        Vejstop a;
        a.x = 0;
        a.y = 1;
        a.len = 5;
        a.ret = kAcross;
        Vejstop end;
        s.route.append(a);
        s.route.append(end);
        const Kpoint before = s.document;
        f.showComplexMenu();
        f.action(cmd::kRotate)->trigger();
        // Rotation transposes the grid: (2,1) becomes (1,2), (5,3) becomes (3,5) and (6,2) becomes
        // (2,6). The route stop swaps x and y and turns from across to down.
        QCOMPARE(s.document.width(), 4);
        QCOMPARE(s.document.height(), 7);
        QVERIFY(s.document.isClue(1, 2));
        QCOMPARE(s.document.letterOf(3, 5), 'K');
        QVERIFY(!s.document.cell(2, 6).rightBorder);
        QCOMPARE(s.route.stops()[0].x, 1);
        QCOMPARE(s.route.stops()[0].y, 0);
        QCOMPARE(s.route.stops()[0].ret, kDown);
        QVERIFY(s.route.stops()[1].isEndMarker());
        f.action(cmd::kRotate)->trigger();
        // A second rotation gives back exactly the original document and route.
        QVERIFY(s.document == before);
        QCOMPARE(s.route.stops()[0].x, 0);
        QCOMPARE(s.route.stops()[0].ret, kAcross);

        // Clear blanks letters but keeps the clue text.
        f.action(cmd::kClear)->trigger();
        QCOMPARE(s.document.letterOf(5, 3), ' ');
        QCOMPARE(s.document.cell(2, 1).text, std::string("Pista"));
    }

    void f1InADialogOpensTheDialogsPage() {
        AppWorld world;
        world.writeFile(QStringLiteral("help/index.html"), QStringLiteral("<p>Contenido</p>"));
        world.writeFile(QStringLiteral("help/dialog-TSizeDialog.html"), QStringLiteral("<p>Tamaño</p>"));
        auto app = world.start();
        MainFrame& f = app->frame();
        ModalAnswerer modal;
        QString page;
        modal.push([&f, &page](QWidget* w) {
            // F1 goes to the focused widget in the dialog, or to the dialog itself when nothing
            // has focus.
            QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_F1);
            page = f.helpWindow() ? f.helpWindow()->currentPage() : QString();
            qobject_cast<QDialog*>(w)->reject();
        });
        f.sizeCommand();
        QVERIFY2(page.endsWith(QStringLiteral("/dialog-TSizeDialog.html")), qPrintable(page));
        // The dialog is rejected after F1, so the width stays 10.
        QCOMPARE(app->state().document.width(), 10);
    }

    void aboutBoxShowsTheVersion() {
        AppWorld world;
        auto app = world.start();
        ModalAnswerer modal;
        QString version;
        modal.push([&version](QWidget* w) {
            // The version text is read from the label whose objectName is "version".
            if (auto* label = w->findChild<QLabel*>(QStringLiteral("version"))) version = label->text();
            qobject_cast<QDialog*>(w)->accept();
        });
        app->frame().action(cmd::kAboutSimple)->trigger();
        QCOMPARE(modal.seen.at(0).title, QStringLiteral("Sobre el Brisvane"));
        QVERIFY(version.contains(AboutDialog::version()));
        QVERIFY(!AboutDialog::version().isEmpty());
    }

    void statusTextShowsAtOnce() {
        AppWorld world;
        auto app = world.start();
        // statusText is read straight after setting it, with no event processing in between.
        app->host().setStatusText("Registra el diccionario  - Espera por favor");
        QCOMPARE(app->frame().statusText(), QStringLiteral("Registra el diccionario  - Espera por favor"));
    }
};

// This file builds its own test program with QTEST_MAIN, separate from the registry in TestMain.
QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
