// The route editor's keys through the real, active main window (whose own
// keys — F1 for help, Esc for context help — must not take them), and the
// windows' texts: Qt's own in Spanish, captions whole, the status bar's
// fields apart, the recent files in their block.
#include "TestMain.h"
#include "app/DialogText.h"
#include "app/MainFrame.h"
#include "app/MenuTable.h"
#include "app/RouteEditorOverlay.h"
#include "app/RunController.h"
#include "app/ShellCommands.h"
#include "app/TW4App.h"
#include "app/AboutDialog.h"
#include "app/AnaDialog.h"
#include "app/AnaGivOrd.h"
#include "app/Ana4.h"
#include "app/ManiDia.h"
#include "app/OpDia.h"
#include "app/Sletdia.h"
#include "app/SprogDialog.h"
#include "app/TSizeDialog.h"
#include "app/TTvangDialog.h"
#include "app/ZoomDialog.h"
#include "platform/qt/QtHost.h"
#include "shell/RuleFileLoader.h"
#include "view/TW4Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QMessageBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace bv;

class KeysTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void routeEditorKeys_data();
    void routeEditorKeys();
    void qtTextsInSpanish_data();
    void qtTextsInSpanish();
    void questionsSayYesAndNoInSpanish();
    void captionsShowWhole();
    void windowsArePlacedOnTheScreen_data();
    void windowsArePlacedOnTheScreen();
    void recentFilesStandInTheirOwnBlock();
    void runCountersStandApartFromTheStatusText();
    void keyLockIndicatorsStandInTheStatusBar();
    void mainWindowOpensWithinTheScreen();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<TW4App> app_;
};
BV_REGISTER_TEST(KeysTest);

void KeysTest::init() {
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
}

void KeysTest::cleanup() {
    app_.reset();
    dir_.reset();
}

// Each key of the editor, pressed and released (the release acts) in the
// active window, after `before` (keys pressed first). The route: three stops
// across the top rows of a 5 × 4 grid, then the end marker.
void KeysTest::routeEditorKeys_data() {
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("current");   // the current stop after the key
    QTest::addColumn<int>("stops");     // stops before the end marker
    QTest::addColumn<int>("typeOfFirst");
    QTest::addColumn<bool>("dragDown");  // Insert and F10: the drag that follows
    // The keys as a user's keys arrive: to the main window's window-system
    // window first (the frame's filter sees them there), not to the editor.
    QTest::addColumn<bool>("viaWindow");
    QTest::newRow("Down") << QList<int>{} << int(Qt::Key_Down) << 1 << 3 << 0 << false << false;
    QTest::newRow("Right") << QList<int>{} << int(Qt::Key_Right) << 1 << 3 << 0 << false << false;
    QTest::newRow("Down at the last stop") << QList<int>{Qt::Key_Down, Qt::Key_Down} << int(Qt::Key_Down) << 2 << 3
                                           << 0 << false << false;
    QTest::newRow("Up") << QList<int>{Qt::Key_Down} << int(Qt::Key_Up) << 0 << 3 << 0 << false << false;
    QTest::newRow("Left at the first stop") << QList<int>{} << int(Qt::Key_Left) << 0 << 3 << 0 << false << false;
    QTest::newRow("Delete the first") << QList<int>{} << int(Qt::Key_Delete) << 0 << 2 << 0 << false << false;
    QTest::newRow("F1") << QList<int>{} << int(Qt::Key_F1) << 0 << 3 << 1 << false << false;
    QTest::newRow("F1 four times") << QList<int>{Qt::Key_F1, Qt::Key_F1, Qt::Key_F1} << int(Qt::Key_F1) << 0 << 3
                                   << 0 << false << false;
    QTest::newRow("Insert, drag down") << QList<int>{} << int(Qt::Key_Insert) << 1 << 4 << 0 << true << false;
    QTest::newRow("F10, drag down") << QList<int>{} << int(Qt::Key_F10) << 1 << 4 << 0 << true << false;
    QTest::newRow("a letter") << QList<int>{} << int(Qt::Key_A) << 0 << 3 << 0 << false << false;
    QTest::newRow("F1 as the user's key") << QList<int>{} << int(Qt::Key_F1) << 0 << 3 << 1 << false << true;
    QTest::newRow("Down, F1 as the user's keys") << QList<int>{Qt::Key_Down} << int(Qt::Key_F1) << 1 << 3 << 0 << false
                                                 << true;
}

void KeysTest::routeEditorKeys() {
    QFETCH(QList<int>, before);
    QFETCH(int, key);
    QFETCH(int, current);
    QFETCH(int, stops);
    QFETCH(int, typeOfFirst);
    QFETCH(bool, dragDown);
    QFETCH(bool, viaWindow);
    MainFrame& f = app_->frame();
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    AppState& s = app_->state();
    s.document.create(5, 4);
    f.documentChanged();
    s.route.discard();
    for (int row = 0; row < 3; ++row) {
        Vejstop stop;
        stop.x = 0;
        stop.y = row;
        stop.ret = kAcross;
        stop.len = 5;
        s.route.append(stop);
    }
    s.route.append(Vejstop{});
    int seenCurrent = -1;
    bool ran = false;
    QTimer::singleShot(50, this, [&] {
        auto* o = f.view()->findChild<RouteEditorOverlay*>();
        if (!o) return;
        ran = true;
        auto click = [&](int k) {
            if (viaWindow) {
                QTest::keyClick(f.windowHandle(), Qt::Key(k));
                return;
            }
            QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
            QApplication::sendEvent(o, &press);
            QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
            QApplication::sendEvent(o, &release);
        };
        for (int k : before) click(k);
        click(key);
        if (dragDown) {
            QVERIFY(o->readingDrag());
            // A drag down from the centre of cell (3, 0).
            const int step = f.view()->rowStep(), m = f.view()->margin();
            const QPoint start(m + step * 3 + step / 2, m + step / 2), end = start + QPoint(2, 2 * step);
            QMouseEvent move(QEvent::MouseMove, start, o->mapToGlobal(start), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(o, &move);
            QMouseEvent up(QEvent::MouseButtonRelease, end, o->mapToGlobal(end), Qt::LeftButton, Qt::NoButton,
                           Qt::NoModifier);
            QApplication::sendEvent(o, &up);
        }
        seenCurrent = static_cast<int>(o->editor().current());
        click(Qt::Key_Escape);
    });
    QVERIFY(f.runCommand(cmd::kRouteEdit));
    QVERIFY(ran);
    QCOMPARE(seenCurrent, current);
    QVERIFY2(!f.helpWindow(), "the help window opened");
    QVERIFY(!f.contextHelpActive());
    QCOMPARE(static_cast<int>(s.route.stops().size()) - 1, stops);
    QCOMPARE(static_cast<int>(s.route.stops()[0].Type), typeOfFirst);
    if (dragDown) {
        const Vejstop& added = s.route.stops()[1];
        QCOMPARE(added.x, 3);
        QCOMPARE(added.y, 0);
        QCOMPARE(added.ret, kDown);
    }
}

// Qt's own texts (the file dialogs, standard buttons) come in Spanish.
void KeysTest::qtTextsInSpanish_data() {
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::newRow("Look in:") << "QFileDialog" << "Look in:";
    QTest::newRow("File name:") << "QFileDialog" << "File &name:";
    QTest::newRow("Files of type:") << "QFileDialog" << "Files of type:";
    QTest::newRow("Open") << "QFileDialog" << "&Open";
    QTest::newRow("Cancel") << "QPlatformTheme" << "Cancel";
    QTest::newRow("Yes") << "QPlatformTheme" << "&Yes";
    QTest::newRow("Folder (the file list's Tipo column)") << "QAbstractFileIconProvider" << "Folder";
}

void KeysTest::qtTextsInSpanish() {
    QFETCH(QString, context);
    QFETCH(QString, source);
    const QString shown = QCoreApplication::translate(context.toLatin1().constData(), source.toLatin1().constData());
    QVERIFY2(!shown.isEmpty() && shown != source, qPrintable(source + " -> " + shown));
}

// The program's own questions (the run's, the delete guide's) say "Sí" and "No".
void KeysTest::questionsSayYesAndNoInSpanish() {
    QStringList buttons;
    auto* timer = new QTimer(app_.get());
    timer->setInterval(10);
    connect(timer, &QTimer::timeout, this, [&buttons, timer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        for (QAbstractButton* b : box->buttons()) buttons << b->text();
        timer->stop();
        box->button(QMessageBox::No)->click();
    });
    timer->start();
    QVERIFY(!QtHost::askYesNoBox(&app_->frame(), "Texto", "Confirma que se borra el crucigrama", Icon::Question, false));
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"&No", QString::fromUtf8("&Sí")}));
}

// Every dialog is at least as wide as its caption needs.
void KeysTest::captionsShowWhole() {
    Sizetrans size;
    std::string zoom = "100";
    std::vector<std::unique_ptr<QWidget>> dialogs;
    dialogs.emplace_back(new AboutDialog);
    dialogs.emplace_back(new AnaDialog);
    dialogs.emplace_back(new AnaGivOrd({}));
    dialogs.emplace_back(new Ana4({}, [] { return std::optional<QString>(); }));
    dialogs.emplace_back(new ManiDia({}));
    dialogs.emplace_back(new OpDia({}, {}));
    dialogs.emplace_back(new Sletdia({dir_->path().toStdString()}));
    dialogs.emplace_back(new SprogDialog);
    dialogs.emplace_back(new TSizeDialog(size));
    dialogs.emplace_back(new TTvangDialog({}, {}));
    dialogs.emplace_back(new ZoomDialog(zoom));
    for (auto& d : dialogs) {
        d->show();
        QVERIFY2(d->width() >= captionWidth(d->windowTitle()),
                 qPrintable(d->windowTitle() + QStringLiteral(": %1 < %2").arg(d->width()).arg(captionWidth(d->windowTitle()))));
        d->hide();
    }
}

// A window asked to open partly off the screen (below it, right of it, or
// larger than it) is moved and, if need be, shrunk onto it.
void KeysTest::windowsArePlacedOnTheScreen_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QSize>("size");
    QTest::newRow("below") << QPoint(10, 5000) << QSize(520, 420);
    QTest::newRow("right") << QPoint(5000, 10) << QSize(520, 420);
    QTest::newRow("larger") << QPoint(0, 0) << QSize(9000, 9000);
}

void KeysTest::windowsArePlacedOnTheScreen() {
    QFETCH(QPoint, at);
    QFETCH(QSize, size);
    QWidget w;
    w.resize(size);
    w.move(at);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    placeOnScreen(w);
    const QRect area = w.screen()->availableGeometry();
    QVERIFY2(area.contains(w.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                               .arg(w.frameGeometry().x())
                                                               .arg(w.frameGeometry().y())
                                                               .arg(w.frameGeometry().width())
                                                               .arg(w.frameGeometry().height())));
}

// The recent rule files stand between two separators, the second directly
// before the exit command.
void KeysTest::recentFilesStandInTheirOwnBlock() {
    MainFrame& f = app_->frame();
    f.acceptDroppedFiles({dir_->filePath("uno.skb")});
    f.acceptDroppedFiles({dir_->filePath("dos.skb")});
    for (bool complex : {false, true}) {
        if (complex)
            f.showComplexMenu();
        else
            f.showSimpleMenu();
        QAction* exit = f.action(cmd::kExit);
        QVERIFY(exit);
        QMenu* first = qobject_cast<QMenu*>(f.menuBar()->actions().first()->menu());
        QVERIFY(first);
        const QList<QAction*> items = first->actions();
        const qsizetype at = items.indexOf(exit);
        QVERIFY(at >= 4);
        QVERIFY(items[at - 1]->isSeparator());
        QCOMPARE(items[at - 2]->objectName(), QStringLiteral("recent2"));
        QCOMPARE(items[at - 3]->objectName(), QStringLiteral("recent1"));
        QVERIFY(items[at - 4]->isSeparator());
        if (at >= 5) QVERIFY(!items[at - 5]->isSeparator());  // no two separators in a row
    }
}

// During a run the counters stand in a field of their own beside the status text.
void KeysTest::runCountersStandApartFromTheStatusText() {
    QVERIFY(loadRuleFile(app_->state(), app_->host(), std::string("model1.skb")));
    auto* commands = app_->frame().findChild<ShellCommands*>();
    QVERIFY(commands);
    bool looked = false;
    connect(&commands->runs(), &RunController::crosswordSaved, this, [&](const QString&, int) {
        if (looked) return;
        looked = true;
        auto* counters = app_->frame().statusBar()->findChild<QLabel*>(QStringLiteral("runCounters"));
        QVERIFY(counters);
        QVERIFY(counters->frameShape() != QFrame::NoFrame);
        QVERIFY(counters->contentsMargins().left() > 0);
    });
    commands->runCounted(1);
    QVERIFY(looked);
    QVERIFY(!app_->frame().statusBar()->findChild<QLabel*>(QStringLiteral("runCounters")));
}

// The status bar carries the Caps Lock, Num Lock and Scroll Lock indicators,
// in that order at its right; here (no X server to ask) they show off.
void KeysTest::keyLockIndicatorsStandInTheStatusBar() {
    MainFrame& f = app_->frame();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    int lastRight = -1;
    for (const auto& [name, text] : {std::pair{"capsLock", "MAYÚS"}, {"numLock", "NÚM"}, {"scrollLock", "DESPL"}}) {
        auto* label = f.statusBar()->findChild<QLabel*>(QString::fromLatin1(name));
        QVERIFY2(label, name);
        QCOMPARE(label->text(), QString::fromUtf8(text));
        QVERIFY(label->isVisible());
        QVERIFY(!label->isEnabled());
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
        const QRect r = label->geometry();
        QVERIFY(r.left() > lastRight);
        QVERIFY(r.left() > f.statusBar()->width() / 2);
        lastRight = r.right();
    }
}

// The main window opens wholly on the screen, however small the screen is
// for its usual size (the offscreen screen here is smaller than 800 x 640).
void KeysTest::mainWindowOpensWithinTheScreen() {
    MainFrame& f = app_->frame();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const QRect area = f.screen()->availableGeometry();
    QVERIFY2(area.contains(f.frameGeometry()),
             qPrintable(QStringLiteral("%1x%2 on %3x%4")
                            .arg(f.frameGeometry().width())
                            .arg(f.frameGeometry().height())
                            .arg(area.width())
                            .arg(area.height())));
}

#include "KeysTest.moc"
