// The dialogs of the menu commands, driven through the real main window: each
// command is run as its menu item would, and a timer plays the user on
// whatever modal window comes up.
#include "TestMain.h"
#include "app/AnaDialog.h"
#include "app/AnaGivOrd.h"
#include "app/MainFrame.h"
#include "app/ManiDia.h"
#include "app/OpDia.h"
#include "app/RouteEditorOverlay.h"
#include "app/ShellCommands.h"
#include "app/SprogDialog.h"
#include "app/TTvangDialog.h"
#include "app/TW4App.h"
#include "shell/commands/DictionaryCommands.h"
#include "shell/AppDirectories.h"
#include "view/TW4Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

using namespace bv;

namespace {

// Searches all descendant push buttons, not only direct children, and returns the first whose text
// matches exactly, or nullptr when none does.
QPushButton* buttonWithText(QWidget* w, const QString& text) {
    for (auto* b : w->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

}  // namespace

// Qt Test calls init before each slot and cleanup after it, so every test gets a fresh temporary
// directory, a freshly built application and an empty seen_ list.
class CommandDialogsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void parametersRefusedThenCancelled();
    void parametersAccepted();
    void editWords();
    void languageButtons();
    void anagramInputCancelledWritesNothing();
    void givenWordsKeptBetweenUses();
    void forcedWordsDialogRecord();
    void routeEditorKeys();
    void everyMenuItemHasACommand();
    void firstPaintOpensTheGuide();

private:
    // Plays the user: `step` is called with every new modal window until it
    // answers false.
    void play(std::function<bool(QWidget*)> step) {
        // Parented to the application, so a timer a test leaves running is deleted with app_ in
        // cleanup.
        auto* timer = new QTimer(app_.get());
        timer->setInterval(10);
        // The timeout is delivered by whatever event loop is running, including the nested loop of
        // a modal window opened inside runCommand, which is how step reaches windows the command
        // opens before it returns.
        connect(timer, &QTimer::timeout, this, [this, timer, step] {
            QWidget* w = QApplication::activeModalWidget();
            // A window stays the active modal widget over many ticks, and seen_ keeps step from
            // being called for it again. Entries are QPointers, which turn null when their window
            // is deleted, so a later window at the same address still counts as new.
            if (!w || seen_.contains(w)) return;
            seen_ << w;
            if (!step(w)) timer->stop();
        });
        timer->start();
    }
    // Holds registry.ini and W5E.ini for one test; cleanup deletes it after the application that
    // uses it.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<TW4App> app_;
    ShellCommands* commands_ = nullptr;
    // Windows already handed to step; cleared in init.
    QList<QPointer<QWidget>> seen_;
};
BV_REGISTER_TEST(CommandDialogsTest);

void CommandDialogsTest::init() {
    seen_.clear();
    dir_ = std::make_unique<QTemporaryDir>();
    QFile reg(dir_->filePath("registry.ini"));
    QVERIFY(reg.open(QIODevice::WriteOnly));
    // Points the four registry keys at directories: the first at dic under the build directory,
    // the next two at data under the source directory, the last at this test's own temporary
    // directory.
    reg.write(QStringLiteral("[HKEY_CLASSES_ROOT\\w5.Application\\Dictionary]\n@=%1/dic\n"
                             "[HKEY_CLASSES_ROOT\\w5.Application\\ModelOgVej]\n@=%2/data\n"
                             "[HKEY_CLASSES_ROOT\\w5.Application\\Skabelon]\n@=%2/data\n"
                             "[HKEY_CLASSES_ROOT\\w5.Application\\Gemmested]\n@=%3\n")
                  .arg(BV_BINARY_DIR, BV_SOURCE_DIR, dir_->path())
                  .toUtf8());
    // Closed, and so flushed, before TW4App is built from options that name this file.
    reg.close();
    TW4App::Options o;
    o.paths.startDir = dir_->path().toStdString();
    o.paths.settingsPath = dir_->filePath("W5E.ini").toStdString();
    o.paths.registryPath = dir_->filePath("registry.ini").toStdString();
    o.programPath = "/usr/bin/brisvane";
    // Kept hidden; routeEditorKeys shows the frame itself, and firstPaintOpensTheGuide builds its
    // own application without this setting.
    o.show = false;
    app_ = std::make_unique<TW4App>(o);
    // A QVERIFY failing here fails the test about to run, so no test body runs without commands_.
    commands_ = app_->frame().findChild<ShellCommands*>();
    QVERIFY(commands_);
}

void CommandDialogsTest::cleanup() {
    app_.reset();
    dir_.reset();
}

void CommandDialogsTest::parametersRefusedThenCancelled() {
    auto& params = app_->state().params;
    // Known values in all seven fields, so the comparisons at the end can tell whether refusing
    // and cancelling changed anything.
    params = FuzzyParametre{5, 60, 999, 2, 3, 4, 5};
    const FuzzyParametre before = params;
    QStringList messages;
    int dialogs = 0;
    play([&](QWidget* w) {
        if (auto* d = qobject_cast<OpDia*>(w)) {
            // The first OpDia is the one the command opens; a second one can only be the same
            // dialog shown again after the refusal.
            if (++dialogs == 1) {
                // "Acepta %" 0 and a later field changed too; OK.
                d->field(0)->setText("0");
                d->field(6)->setText("77");
                QTest::keyClick(d, Qt::Key_Return);
            } else {
                // Shown again with the texts as the user left them; Cancel.
                messages << d->field(0)->text() + "," + d->field(6)->text();
                d->reject();
                // Returning false stops the player; the error box has already been answered by
                // then.
                return false;
            }
        } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
            messages << box->windowTitle() + "|" + box->text();
            box->accept();
        }
        return true;
    });
    // runCommand reports true even though the user cancelled in the end.
    QVERIFY(app_->frame().runCommand(cmd::kParamsEdit));
    // The order proves the sequence: the error box first, naming the 1 to 100 range, then the
    // reopened dialog still holding "0" and "77".
    QCOMPARE(messages, QStringList({"Ha sido dado un valor erróneo|El valor de El por ciento que se utiliza debe ser entre 1 y 100",
                                    "0,77"}));
    // Neither the refused OK nor the final Cancel wrote to params.
    QCOMPARE(params.procentBrug, before.procentBrug);
    QCOMPARE(params.AGantalrcstor, before.AGantalrcstor);
}

void CommandDialogsTest::parametersAccepted() {
    auto& params = app_->state().params;
    params = FuzzyParametre{5, 60, 999, 2, 3, 4, 5};
    int maxLength = 0;
    play([&](QWidget* w) {
        if (auto* d = qobject_cast<OpDia*>(w)) {
            // A maximum length of 3 lets "120" in whole; the limit itself is compared at the end.
            maxLength = d->field(1)->maxLength();
            d->field(1)->setText("120");
            // Accepting stores field 1's text in params.samlMax, here 120.
            d->accept();
            return false;
        }
        return true;
    });
    QVERIFY(app_->frame().runCommand(cmd::kParamsEdit));
    QCOMPARE(params.samlMax, 120);
    QCOMPARE(maxLength, 3);
}

void CommandDialogsTest::editWords() {
    // A small dictionary of our own, so that the words are known.
    app_->state().replaceDictionary(20000);
    QStringList captions;
    play([&](QWidget* w) {
        if (auto* d = qobject_cast<ManiDia*>(w)) {
            d->wordField()->setText("CASA");
            // Deferred with a zero timer so the clicks run after step returns; each message box a
            // click opens is then found and accepted by the player on a later tick, and since
            // mouseClick returns only when that box closes, the next click waits for it.
            QTimer::singleShot(0, d, [d] {
                auto click = [d](const char* b) { QTest::mouseClick(d->button(QString::fromUtf8(b)), Qt::LeftButton); };
                click("Prueba");     // not there yet
                click("Registra");
                click("Prueba");     // now stored
                click("Borra");
                click("Prueba");     // gone again
                d->wordField()->clear();
                click("Prueba");     // an empty field does nothing
                // Salir ends ManiDia, and with it runCommand.
                click("Salir");
            });
        } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
            captions << box->windowTitle();
            box->accept();
        }
        return true;
    });
    QVERIFY(app_->frame().runCommand(cmd::kDictEdit));
    // Only the three Prueba clicks on "CASA" bring a box: Registra and Borra show none here, nor
    // does Prueba with the field empty.
    QCOMPARE(captions, QStringList({"Falta la palabra.", "Las palabras están ahí.", "Falta la palabra."}));
}

void CommandDialogsTest::languageButtons() {
    SprogDialog d;
    // Italiano is shown but cannot be chosen.
    QVERIFY(!d.languageButton("Italiano")->isEnabled());
    QTest::mouseClick(d.languageButton(QString::fromUtf8("Alemán")), Qt::LeftButton);
    // A language button alone accepts the dialog; Alemán gives choice 2.
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.chosen(), std::optional<int>(2));
    SprogDialog ok;
    // OK also accepts, but leaves no choice.
    QTest::mouseClick(buttonWithText(&ok, "OK"), Qt::LeftButton);
    QCOMPARE(ok.chosen(), std::nullopt);

    play([&](QWidget* w) {
        if (auto* s = qobject_cast<SprogDialog*>(w)) {
            // Clicking a language closes the dialog, as Alemán did above, so the player can stop
            // here.
            QTest::mouseClick(s->languageButton("Danes"), Qt::LeftButton);
            return false;
        }
        return true;
    });
    QVERIFY(app_->frame().runCommand(cmd::kLanguage));
    // Danes gives language number 0.
    QCOMPARE(app_->state().language.number(), 0);
}

void CommandDialogsTest::anagramInputCancelledWritesNothing() {
    // Removed first so the final check proves this run wrote nothing, rather than finding a file
    // from an earlier run.
    const QString output = QString::fromStdString(AppDirectories::currentDirectory()) + "/anagram.txt";
    QFile::remove(output);
    QStringList lists;
    play([&](QWidget* w) {
        if (auto* d = qobject_cast<AnaDialog*>(w)) {
            // Default texts of the four lists, read before anything changes them: 3, 25, 3 and
            // 2000.
            for (int id : {101, 106, 111, 109}) lists << d->list(id)->currentText();
            // Standard mode goes on to ask for the word in an input dialog titled ANAGRAMA;
            // rejecting it must end the command with no output file.
            QTest::mouseClick(d->modeButton(AnaDialog::Standard), Qt::LeftButton);
        } else if (auto* input = qobject_cast<QInputDialog*>(w)) {
            lists << input->windowTitle();
            input->reject();
            return false;
        }
        return true;
    });
    QVERIFY(app_->frame().runCommand(cmd::kAnagram));
    QCOMPARE(lists, QStringList({"3", "25", "3", "2000", "ANAGRAMA"}));
    QVERIFY(!QFile::exists(output));
}

void CommandDialogsTest::givenWordsKeptBetweenUses() {
    QStringList shown;
    int round = 0;
    // One player for both runs; round tells it whether to fill the fields.
    auto player = [&](QWidget* w) {
        if (auto* d = qobject_cast<AnaDialog*>(w)) {
            QTest::mouseClick(d->modeButton(AnaDialog::GivenWords), Qt::LeftButton);
        } else if (auto* g = qobject_cast<AnaGivOrd*>(w)) {
            shown << g->textField()->text() + "|" + g->givenField()->text();
            if (round == 0) {
                g->textField()->setText("ROMA AMOR");
                g->givenField()->setText("MORA");
            }
            g->reject();  // the given words are kept even so
            return false;
        }
        return true;
    };
    play(player);
    QVERIFY(app_->frame().runCommand(cmd::kAnagram));
    // The first player stopped at the AnaGivOrd, so a new one is started for the second run.
    round = 1;
    play(player);
    QVERIFY(app_->frame().runCommand(cmd::kAnagram));
    // The second dialog shows the given words from the first but an empty text field: "MORA" is
    // kept, "ROMA AMOR" is not.
    QCOMPARE(shown, QStringList({"|", "|MORA"}));
}

void CommandDialogsTest::forcedWordsDialogRecord() {
    TvangDialogRecord r;
    r.words = "CASA\r\nPERRO";
    r.useWordFile = false;
    r.wordFileCount = "6";
    r.wordFilePath = "/tmp/palabras.txt";
    int browsed = 0;
    // The first hook plays the browse action; it is counted and sets a new path, which record()
    // must then return.
    TTvangDialog d(r, {[&](TvangDialogRecord& rec) {
                           ++browsed;
                           rec.wordFilePath = "/otra/lista.txt";
                           return true;
                       },
                       {}});
    // CR LF in the record becomes a plain line feed in the field.
    QCOMPARE(d.wordsField()->toPlainText(), QStringLiteral("CASA\nPERRO"));
    QVERIFY(!d.useWordFileBox()->isChecked());
    QTest::mouseClick(buttonWithText(&d, "Explorar"), Qt::LeftButton);
    QCOMPARE(browsed, 1);
    // Non-ASCII text typed by the user must survive the way back to the record.
    d.wordsField()->appendPlainText(QString::fromUtf8("ÑANDÚ"));
    const TvangDialogRecord back = d.record();
    // record() joins the lines with CR LF again and stores Ñ and Ú as the single Latin-1 bytes
    // 0xD1 and 0xDA.
    QCOMPARE(back.words, std::string("CASA\r\nPERRO\r\n\xD1" "AND\xDA"));
    QCOMPARE(back.wordFilePath, std::string("/otra/lista.txt"));
    // Fields the dialog did not touch pass through unchanged.
    QCOMPARE(back.wordFileCount, std::string("6"));
}

void CommandDialogsTest::routeEditorKeys() {
    // Unlike the other tests, the frame is shown and waited on before the editor starts.
    app_->frame().show();
    QVERIFY(QTest::qWaitForWindowExposed(&app_->frame()));
    AppState& s = app_->state();
    // A 5 by 4 document with a clue set at (1,1); documentChanged tells the frame before the route
    // is built on it.
    s.document.create(5, 4);
    s.document.setClue(1, 1, "");
    app_->frame().documentChanged();
    // Stop a starts at x 2, inside its across word; the editor is expected to move it back to x 1.
    Vejstop a, b, end;
    a.x = 2; a.y = 0; a.ret = kAcross; a.len = 4;
    b.x = 1; b.y = 1; b.ret = kDown; b.len = 3;
    s.route.discard();
    s.route.append(a);
    s.route.append(b);
    s.route.append(end);
    // Checked inside the editor's loop; Esc always ends it.
    int drawn = -1, firstX = -1;
    // Sentinels: if the timer never finds the overlay these stay at 99 and -1 and the comparisons
    // below fail.
    size_t afterPress = 99, afterRelease = 99;
    // Fires after 50 ms, while runCommand below is blocked in the editor's own loop.
    QTimer::singleShot(50, [&] {
        auto* o = app_->frame().view()->findChild<RouteEditorOverlay*>();
        if (!o) return;
        drawn = 0;
        for (const auto& l : o->frame().lines) drawn += !l.erase;
        // The last line drawn is the first stop's, since only one is drawn.
        firstX = o->frame().lines.empty() ? -1 : o->frame().lines.back().x0;
        QTest::keyPress(o, Qt::Key_Down);  // the first press is ignored
        afterPress = o->editor().current();
        QTest::keyRelease(o, Qt::Key_Down);  // the release acts
        afterRelease = o->editor().current();
        QTest::keyPress(o, Qt::Key_F1);
        QTest::keyRelease(o, Qt::Key_F1);
        QTest::keyPress(o, Qt::Key_Escape);
    });
    QVERIFY(app_->frame().runCommand(cmd::kRouteEdit));
    QCOMPARE(drawn, 1);   // the first stop only
    QCOMPARE(firstX, 1);  // moved back to its word's first cell
    // current() is still 0 after the press and 1 after the release: the editor moves on releases.
    QCOMPARE(afterPress, size_t(0));
    QCOMPARE(afterRelease, size_t(1));
    // The move of stop 0 to x 1 outlasts the editor.
    QCOMPARE(s.route.stops()[0].x, 1);
    QCOMPARE(s.route.stops()[1].Type, 1);
    QCOMPARE(s.route.stops()[0].nr, 1);
}

void CommandDialogsTest::everyMenuItemHasACommand() {
    // Both menu tables are checked; entries of any kind other than Item are skipped, and a failure
    // names the id without a command.
    for (int resource : {kSimpleMenuResource, kComplexMenuResource})
        for (const MenuEntry& e : menuTable(resource))
            if (e.kind == MenuKind::Item) QVERIFY2(app_->frame().hasCommand(e.id), qPrintable(QString::number(e.id)));
}

void CommandDialogsTest::firstPaintOpensTheGuide() {
    // The application from init is destroyed first; its directory and registry.ini are reused for
    // the new one.
    app_.reset();
    TW4App::Options o;
    o.paths.startDir = dir_->path().toStdString();
    o.paths.settingsPath = dir_->filePath("W5E.ini").toStdString();
    o.paths.registryPath = dir_->filePath("registry.ini").toStdString();
    o.programPath = "/usr/bin/brisvane";
    // Unlike init, show is left at its default and the guide is asked for at start.
    o.modelGuideAtStart = true;
    app_ = std::make_unique<TW4App>(o);
    int guides = 0;
    play([&](QWidget* w) {
        if (auto* d = qobject_cast<QDialog*>(w)) {
            // Only dialogs with the guide's title, trailing space included, are counted; any other
            // modal dialog is rejected as well.
            guides += d->windowTitle() == QStringLiteral("Construya su primer crucigrama ");
            d->reject();
        }
        return true;
    });
    QVERIFY(QTest::qWaitForWindowExposed(&app_->frame()));
    // Waits, with a timeout, for the guide to open on the first paint.
    QTRY_COMPARE(guides, 1);
    // A second, forced paint followed by a wait must not bring the guide back.
    app_->frame().view()->viewport()->repaint();
    QTest::qWait(100);
    QCOMPARE(guides, 1);  // once only
}

#include "CommandDialogsTest.moc"
