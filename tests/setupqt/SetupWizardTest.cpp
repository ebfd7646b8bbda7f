// The installer's wizard driven through its real widgets on the offscreen
// platform: the way through the pages, the checks, the dialogs and a whole
// installation from a small medium.
#include "setup/CopyJob.h"
#include "setup/qt/SetupWizard.h"
#include "setup/qt/TfrmBackground.h"
#include "setup/qt/TfrmChooseDir.h"
#include "setup/qt/TfrmComplete.h"
#include "setup/qt/TfrmCopyingFiles.h"
#include "setup/qt/TfrmCustomSetup.h"
#include "setup/qt/TfrmDestination.h"
#include "setup/qt/TfrmExit.h"
#include "setup/qt/TfrmFolder.h"
#include "setup/qt/TfrmGermanDlg.h"
#include "setup/qt/TfrmSetupType.h"
#include "setup/qt/TfrmStartCopying.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace bv::setup;
namespace fs = std::filesystem;

namespace {

// Runs `act` on the next modal window that opens (a message box or dialog).
void onNextModal(std::function<void(QWidget*)> act) {
    // The timer has no parent and polls every 20 ms. A modal dialog runs its own event loop inside
    // the click that opens it, so only a timer firing within that loop can reach it.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // activeModalWidget is null until a message box or dialog runs modally, so ticks before
        // then do nothing.
        if (QWidget* w = QApplication::activeModalWidget()) {
            // Stopping before act runs keeps this timer from acting again on the same or a later
            // modal. deleteLater frees it once control is back in an event loop.
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

// Clicks the button of a message box whose text contains `label` and reports its text.
void answerBox(QString* text, const QString& label) {
    // The box's text is copied before any click, because a click closes the box.
    onNextModal([text, label](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // A failed QVERIFY returns only from this lambda and records the failure for the current
        // test.
        QVERIFY(box);
        *text = box->text();
        // Every button whose text contains label is clicked.
        for (QAbstractButton* b : box->buttons())
            if (b->text().contains(label)) b->click();
    });
}

// Builds a medium and a home under base, with the menu folders Juegos and Oficina already present.
// That is why the group page of the Spanish install offers exactly two folders. Every ".in_"
// settings template gets the one line "[Opsat]" with CRLF; any other medium file gets a line
// naming it.
SetupEnvironment testEnvironment(const QString& base) {
    SetupEnvironment e;
    const std::string b = base.toStdString();
    e.sourceDir = b + "/medium/";
    e.programsDir = b + "/home/applications/";
    e.fontsDir = b + "/home/fonts/";
    e.desktopDirectoriesDir = b + "/home/desktop-directories/";
    e.mergedMenusDir = b + "/home/menus/";
    e.registryPath = b + "/home/registry.ini";
    // The default destination is the temporary home, so the wizard's installation root stays
    // inside the test directory.
    e.defaultDestination = b + "/home/";
    e.refreshFontCache = false;
    // Also creates programsDir itself, since create_directories makes the missing parent folders.
    fs::create_directories(e.programsDir + "Juegos");
    fs::create_directories(e.programsDir + "Oficina");
    for (const auto& f : mediumFiles()) {
        fs::path p = e.sourceDir + f;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << (f.find(".in_") != std::string::npos ? "[Opsat]\r\n" : "medium " + f + "\n");
    }
    return e;
}

}  // namespace

// QtTest runs each private slot as a test function, with init before each. Slots ending in _data
// supply the rows for the slot of the same name without the suffix.
class SetupWizardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test function gets a new temporary directory. Resetting the pointer destroys the
    // previous QTemporaryDir, which removes its folder.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    // Next from the welcome and destination pages goes straight to the group page with only
    // Brisvane chosen. Back then opens the setup-type page with Typical checked, which also turns
    // Quenby and Plavetta on and shows 271 Mb.
    void directRouteThenBackOpensSetupTypeWithTypical() {
        SetupWizard w(kSpanish, testEnvironment(dir_->path()));
        w.start();
        QCOMPARE(w.currentPage(), w.welcome);
        QTest::mouseClick(w.welcome->btnNext, Qt::LeftButton);
        QCOMPARE(w.currentPage(), static_cast<TfrmMain*>(w.destination));
        QTest::mouseClick(w.destination->btnNext, Qt::LeftButton);
        QCOMPARE(w.currentPage(), static_cast<TfrmMain*>(w.folder));
        QVERIFY(w.state().choices.installBrisvane);
        QVERIFY(!w.state().choices.installQuenby);
        QVERIFY(!w.state().choices.installPlavetta);
        // The menu folders that exist are offered.
        QCOMPARE(w.folder->lbExcistingProgramFolders->count(), 2);
        QTest::mouseClick(w.folder->btnBack, Qt::LeftButton);
        QCOMPARE(w.currentPage(), static_cast<TfrmMain*>(w.setupType));
        QVERIFY(w.setupType->items[0]->isChecked());
        QVERIFY(w.state().choices.installQuenby && w.state().choices.installPlavetta);
        QCOMPARE(w.setupType->lbSizeNeeded->text(), QStringLiteral("271 Mb"));
        // The Spanish group name is already filled in before the folder page is ever left by Next.
        QCOMPARE(w.state().choices.groupName, std::string("Crucigrama"));
        // Back from the setup-type page: the destination page (the German build goes to the welcome page).
        QTest::mouseClick(w.setupType->btnBack, Qt::LeftButton);
        QCOMPARE(w.currentPage(), static_cast<TfrmMain*>(w.destination));
    }

    void customRouteChecksAndLinkedLanguageBoxes() {
        SetupWizard w(kSpanish, testEnvironment(dir_->path()));
        w.start();
        QTest::mouseClick(w.welcome->btnNext, Qt::LeftButton);
        QTest::mouseClick(w.destination->btnNext, Qt::LeftButton);
        QTest::mouseClick(w.folder->btnBack, Qt::LeftButton);
        // Item 1 of the setup types is Custom; only it leads to the custom page.
        QTest::mouseClick(w.setupType->items[1], Qt::LeftButton);
        QTest::mouseClick(w.setupType->btnNext, Qt::LeftButton);
        QCOMPARE(w.currentPage(), static_cast<TfrmMain*>(w.custom));
        auto* c = w.custom;
        // The Spanish build shows Castellano as the first main-language choice.
        QCOMPARE(c->cdMainLanguageGenerator->currentText(), QStringLiteral("Castellano"));

        // Brisvane's help language drags Brisvane's main language and both of Plavetta's boxes along.
        c->cbOnlineHelpLanguageGenerator->setCurrentIndex(2);
        // setCurrentIndex does not emit activated, which Qt sends only on user interaction. The
        // signal is emitted by hand so the linked boxes follow as if the user picked item 2.
        Q_EMIT c->cbOnlineHelpLanguageGenerator->activated(2);
        for (QComboBox* box : {c->cdMainLanguageGenerator, c->cdMainLanguageDrawer, c->cbOnlineHelpLanguageDrawer})
            QCOMPARE(box->currentIndex(), 2);
        // Quenby's own main language box is not linked and stays at item 0.
        QCOMPARE(c->cdMainLanguageSolver->currentIndex(), 0);
        // A typed language counts as English.
        c->cbDictionaryLanguageSolver->setEditText(QStringLiteral("Klingon"));
        // Text that is in no list item falls back to the English code.
        QCOMPARE(c->codeOf(c->cbDictionaryLanguageSolver), kEnglish);

        // Nothing chosen: 0 Kb, and Next shows the no-program message and stays.
        for (QCheckBox* b : {c->cbQuenby, c->cbXGenerator, c->cbXDrawer}) QTest::mouseClick(b, Qt::LeftButton);
        // With all three program boxes off, the size reads 0 Kb and the language boxes' container
        // is disabled.
        QCOMPARE(c->lbSizeNeeded->text(), QStringLiteral("0 Kb"));
        QVERIFY(!c->cdMainLanguageGenerator->parentWidget()->isEnabled());
        QString shown;
        // The answer is set before the click, because the message box runs modally inside the
        // click and would block this code.
        answerBox(&shown, QStringLiteral("OK"));
        QTest::mouseClick(c->btnNext, Qt::LeftButton);
        QCOMPARE(shown, QString::fromStdString(setupTexts(kSpanish).noProgramText));
        QCOMPARE(w.currentPage(), static_cast<TfrmMain*>(c));

        QTest::mouseClick(c->cbXGenerator, Qt::LeftButton);
        // Turning one box back on gives 23 Mb, and Next then passes to the group page.
        QCOMPARE(c->lbSizeNeeded->text(), QStringLiteral("23 Mb"));
        QTest::mouseClick(c->btnNext, Qt::LeftButton);
        QCOMPARE(w.currentPage(), static_cast<TfrmMain*>(w.folder));
        // Item 2 of the Spanish list is German, so the linked boxes give Brisvane and Plavetta
        // German. The typed Klingon gives Quenby's dictionary English.
        QCOMPARE(w.state().choices.brisvaneLanguage, kGerman);  // item 2 of the Spanish list: "Alemán"
        QCOMPARE(w.state().choices.plavettaLanguage, kGerman);
        QCOMPARE(w.state().choices.quenbyDictionaryLanguage, kEnglish);
        // Back from the group page returns to the custom page while Custom is chosen.
        QTest::mouseClick(w.folder->btnBack, Qt::LeftButton);
        // Back returns to the custom page, not to the setup types, for as long as Custom is the
        // chosen type.
        QCOMPARE(w.currentPage(), static_cast<TfrmMain*>(c));
    }

    // After Quenby is unchecked on the custom page, Typical and Compact show their own sizes and
    // Typical turns Quenby on. Choosing Custom again brings back the unchecked box, at 183 Mb.
    void customBoxesHoldAcrossOtherSetupTypes() {
        SetupWizard w(kSpanish, testEnvironment(dir_->path()));
        w.start();
        QTest::mouseClick(w.welcome->btnNext, Qt::LeftButton);
        QTest::mouseClick(w.destination->btnNext, Qt::LeftButton);
        QTest::mouseClick(w.folder->btnBack, Qt::LeftButton);
        auto* t = w.setupType;
        QTest::mouseClick(t->items[1], Qt::LeftButton);
        QTest::mouseClick(t->btnNext, Qt::LeftButton);
        QTest::mouseClick(w.custom->cbQuenby, Qt::LeftButton);
        QCOMPARE(w.custom->lbSizeNeeded->text(), QStringLiteral("183 Mb"));
        // Back: the setup-type page shows what the boxes mean, not a figure of before.
        QTest::mouseClick(w.custom->btnBack, Qt::LeftButton);
        QCOMPARE(w.currentPage(), static_cast<TfrmMain*>(t));
        // On return, the setup-type page works out the size from the custom boxes as they now
        // stand: 183 Mb without Quenby.
        QCOMPARE(t->lbSizeNeeded->text(), QStringLiteral("183 Mb"));
        QTest::mouseClick(t->items[2], Qt::LeftButton);
        // Compact gives 186 Mb and Typical 271 Mb, and Typical sets installQuenby in the choices.
        QCOMPARE(t->lbSizeNeeded->text(), QStringLiteral("186 Mb"));
        QTest::mouseClick(t->items[0], Qt::LeftButton);
        QCOMPARE(t->lbSizeNeeded->text(), QStringLiteral("271 Mb"));
        QVERIFY(w.state().choices.installQuenby);
        // Custom again: the boxes as the user left them are the choice.
        QTest::mouseClick(t->items[1], Qt::LeftButton);
        // Choosing Custom again shows 183 Mb, so the unchecked Quenby box has outlived Typical's
        // installQuenby.
        QCOMPARE(t->lbSizeNeeded->text(), QStringLiteral("183 Mb"));
        QTest::mouseClick(t->btnNext, Qt::LeftButton);
        QVERIFY(!w.custom->cbQuenby->isChecked());
        QVERIFY(!w.state().choices.installQuenby);
        QCOMPARE(w.custom->lbSizeNeeded->text(), QStringLiteral("183 Mb"));
        QTest::mouseClick(w.custom->btnNext, Qt::LeftButton);
        QCOMPARE(w.currentPage(), static_cast<TfrmMain*>(w.folder));
        // Next from the custom page reapplies its boxes, so installQuenby stays off while Brisvane
        // and Plavetta stay on.
        QVERIFY(!w.state().choices.installQuenby);
        QVERIFY(w.state().choices.installBrisvane && w.state().choices.installPlavetta);
    }

    // The pages in each of the four languages: no text area needs scrolling
    // on the program-group page, and on the custom page the seven language
    // boxes start at one column. With BV_SETUP_SHOTS=DIR the pages are saved
    // there as PNG (docs/images/).
    void pagesInFourLanguages_data() {
        // Each row pairs a language code with the two-letter suffix used in the screenshot file
        // names.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("Danish") << kDanish << QStringLiteral("da");
        QTest::newRow("German") << kGerman << QStringLiteral("de");
        QTest::newRow("Spanish") << kSpanish << QStringLiteral("es");
        QTest::newRow("English") << kEnglish << QStringLiteral("en");
    }
    void pagesInFourLanguages() {
        QFETCH(int, language);
        QFETCH(QString, suffix);
        // When the variable is empty, the shot lambda only processes events, and no files are
        // written.
        const QString shots = qEnvironmentVariable("BV_SETUP_SHOTS");
        SetupWizard w(language, testEnvironment(dir_->path()));
        w.start();
        auto shot = [&](QWidget* page, const char* name) {
            // Pending events are processed first so the page has its layout before it is measured
            // or grabbed.
            QApplication::processEvents();
            if (!shots.isEmpty())
                QVERIFY(page->grab().save(shots + QStringLiteral("/setup-%1-%2.png").arg(QLatin1String(name), suffix)));
        };
        shot(w.welcome, "welcome");
        QTest::mouseClick(w.welcome->btnNext, Qt::LeftButton);
        shot(w.destination, "destination");
        QTest::mouseClick(w.destination->btnNext, Qt::LeftButton);
        QCOMPARE(w.currentPage(), static_cast<TfrmMain*>(w.folder));
        shot(w.folder, "folder");
        // A vertical scroll bar maximum of 0 means the memo's whole text fits without scrolling.
        QCOMPARE(w.folder->Memo1->verticalScrollBar()->maximum(), 0);
        QTest::mouseClick(w.folder->btnBack, Qt::LeftButton);
        shot(w.setupType, "type");
        QTest::mouseClick(w.setupType->items[1], Qt::LeftButton);
        QTest::mouseClick(w.setupType->btnNext, Qt::LeftButton);
        QCOMPARE(w.currentPage(), static_cast<TfrmMain*>(w.custom));
        shot(w.custom, "custom");
        auto* c = w.custom;
        // The x position of Quenby's main language box, in page coordinates, is the column that
        // the other six boxes must share.
        const int column = c->cdMainLanguageSolver->mapTo(c, QPoint(0, 0)).x();
        for (QComboBox* box : {c->cbOnlineHelpLanguageSolver, c->cbDictionaryLanguageSolver, c->cdMainLanguageGenerator,
                               c->cbOnlineHelpLanguageGenerator, c->cdMainLanguageDrawer, c->cbOnlineHelpLanguageDrawer})
            QCOMPARE(box->mapTo(c, QPoint(0, 0)).x(), column);
        // Next from the custom page and then from the group page reaches the summary, the last
        // page shot.
        QTest::mouseClick(c->btnNext, Qt::LeftButton);
        QTest::mouseClick(w.folder->btnNext, Qt::LeftButton);
        shot(w.summary, "summary");
    }

    // Editing the folder name changes the destination at once: Cancel puts the earlier root back,
    // and OK with the prepared name keeps base/Tornquil/.
    void chooserSetsTheDestinationAndCancelPutsItBack() {
        SetupWizard w(kEnglish, testEnvironment(dir_->path()));
        w.start();
        auto* d = w.chooseDir;
        // The root from before the dialog is kept so that Cancel can be checked against it.
        const std::string before = w.state().choices.installRoot();
        // prepare refills the folder field with the default name Tornquil.
        d->prepare();
        QCOMPARE(d->edXWordFolder->text(), QStringLiteral("Tornquil"));
        d->setCurrentDirectory(dir_->path());
        d->edXWordFolder->selectAll();
        // Selecting all and deleting empties the field, which disables OK.
        QTest::keyClick(d->edXWordFolder, Qt::Key_Delete);
        QVERIFY(!d->btnOK->isEnabled());  // no folder name: nothing to install into
        // The slashes typed around the name do not double up: the root becomes <dir>/Puzzles/, as
        // the next check shows.
        QTest::keyClicks(d->edXWordFolder, QStringLiteral("/Puzzles/"));
        QVERIFY(d->btnOK->isEnabled());
        QCOMPARE(w.state().choices.installRoot(), dir_->path().toStdString() + "/Puzzles/");
        QVERIFY(d->lbFullPath->text().endsWith(QStringLiteral("Puzzles")));
        QVERIFY(!d->Label4->text().isEmpty());
        // The click is posted with a zero timer so that it runs inside exec's own event loop; exec
        // returns only after the dialog closes.
        QTimer::singleShot(0, d->btnCancelx, [d] { QTest::mouseClick(d->btnCancelx, Qt::LeftButton); });
        d->exec();
        QCOMPARE(w.state().choices.installRoot(), before);
        // OK keeps the new destination.
        d->prepare();
        d->setCurrentDirectory(dir_->path());
        QTimer::singleShot(0, d->btnOK, [d] { QTest::mouseClick(d->btnOK, Qt::LeftButton); });
        d->exec();
        QCOMPARE(w.state().choices.installRoot(), dir_->path().toStdString() + "/Tornquil/");
    }

    // With Typical and the group typed as Puzzles, the summary must be exactly eight lines:
    // headings, indented values and blank separators.
    void summaryListsTheChoices() {
        SetupWizard w(kEnglish, testEnvironment(dir_->path()));
        w.start();
        QTest::mouseClick(w.welcome->btnNext, Qt::LeftButton);
        QTest::mouseClick(w.destination->btnNext, Qt::LeftButton);
        w.folder->edProgramFolder->clear();
        QTest::keyClicks(w.folder->edProgramFolder, QStringLiteral("Puzzles"));
        QTest::mouseClick(w.folder->btnNext, Qt::LeftButton);
        QCOMPARE(w.currentPage(), static_cast<TfrmMain*>(w.summary));
        // The lines are split on '\n' only, so the expected list includes the two empty separator
        // lines.
        const QStringList lines = w.summary->Memo2->toPlainText().split(QLatin1Char('\n'));
        const auto& c = w.state().choices;
        QCOMPARE(lines, (QStringList{"Setup Type:", "   Typical", "", "Target Directory:",
                                     "   " + QString::fromStdString(c.destinationDir + c.folderName), "",
                                     "Target Folder:", "   Puzzles"}));
    }

    void exitDialogResumesOrEnds() {
        SetupWizard w(kSpanish, testEnvironment(dir_->path()));
        QSignalSpy ended(&w, &SetupWizard::ended);
        w.start();
        QTest::mouseClick(w.welcome->btnNext, Qt::LeftButton);
        // The handler is set before the Cancel click, because the exit dialog runs modally inside
        // that click.
        onNextModal([&w](QWidget* d) {
            QCOMPARE(d, static_cast<QWidget*>(w.exitDialog));
            QCOMPARE(w.exitDialog->btnResume->text(), QStringLiteral("&Reanudar"));
            QTest::mouseClick(w.exitDialog->btnResume, Qt::LeftButton);
        });
        QTest::mouseClick(w.destination->btnCancel, Qt::LeftButton);
        // Resume neither emits ended nor leaves the destination page.
        QCOMPARE(ended.count(), 0);
        QCOMPARE(w.currentPage(), static_cast<TfrmMain*>(w.destination));
        // Escape on a page is its Cancel button; Escape in the exit dialog is Exit.
        onNextModal([](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); });
        // Escape on the page opens the exit dialog, and Escape there ends the wizard. It emits
        // ended with 2, and afterwards no page is current.
        QTest::keyClick(w.destination, Qt::Key_Escape);
        QCOMPARE(ended.count(), 1);
        // at(0) is the first emission and its inner at(0) the signal's first argument.
        QCOMPARE(ended.at(0).at(0).toInt(), 2);
        QCOMPARE(w.currentPage(), nullptr);
    }

    // German yes/no questions go through germanDlg: OK answers yes and Cancel no, and the memo
    // shows only the question asked.
    void germanQuestionsShowOnlyTheirOwnText() {
        SetupWizard w(kGerman, testEnvironment(dir_->path()));
        QStringList seen;
        onNextModal([&](QWidget* d) {
            // The memo is read before OK, because the click closes the dialog.
            seen << w.germanDlg->Memo1->toPlainText();
            QCOMPARE(d, static_cast<QWidget*>(w.germanDlg));
            QTest::mouseClick(w.germanDlg->OKBtn, Qt::LeftButton);
        });
        QVERIFY(w.askYesNo(QStringLiteral("Erste Frage?")));
        onNextModal([&](QWidget*) {
            seen << w.germanDlg->Memo1->toPlainText();
            QTest::mouseClick(w.germanDlg->CancelBtn, Qt::LeftButton);
        });
        QVERIFY(!w.askYesNo(QStringLiteral("Zweite Frage?")));
        QCOMPARE(seen, (QStringList{"Erste Frage?", "Zweite Frage?"}));
        QCOMPARE(w.germanDlg->windowTitle(), QStringLiteral("Bestätigung"));
        // In German, Back from the setup-type page leads to the welcome page.
        w.start();
        QTest::mouseClick(w.welcome->btnNext, Qt::LeftButton);
        QTest::mouseClick(w.destination->btnNext, Qt::LeftButton);
        QTest::mouseClick(w.folder->btnBack, Qt::LeftButton);
        QTest::mouseClick(w.setupType->btnBack, Qt::LeftButton);
        QCOMPARE(w.currentPage(), w.welcome);
    }

    // Each row gives a language's banner, its Next label and its default group name.
    void fourLanguages_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("group");
        QTest::newRow("Danish") << kDanish << "TORNQUIL" << "&Fortsæt >" << "Tornquil";
        QTest::newRow("German") << kGerman << "KREUZWORTRÄTSEL" << "&Weiter >" << "Rätsel";
        QTest::newRow("Spanish") << kSpanish << "CRUCIGRAMAS" << "&Próximo >" << "Crucigrama";
        QTest::newRow("English") << kEnglish << "CROSSWORD" << "&Next >" << "Crossword";
    }

    void fourLanguages() {
        QFETCH(int, language);
        QFETCH(QString, banner);
        QFETCH(QString, next);
        QFETCH(QString, group);
        SetupWizard w(language, testEnvironment(dir_->path()));
        w.start();
        QCOMPARE(w.background->banner->text(), banner);
        QCOMPARE(w.welcome->btnNext->text(), next);
        // The group field is filled when the wizard starts, before the folder page is reached.
        QCOMPARE(w.folder->edProgramFolder->text(), group);
        QCOMPARE(w.state().choices.brisvaneLanguage, programLanguageFor(language));
        // The complete page's Next button carries the language's Finish text.
        QCOMPARE(w.complete->btnNext->text(),
                 QString::fromStdString(setupTexts(language).btnFinish));
    }

    // Runs the direct route to the end on the small medium. It then checks the installed files,
    // the menu entry and the ended code 0.
    void wholeInstallationThroughThePages() {
        const SetupEnvironment env = testEnvironment(dir_->path());
        SetupWizard w(kSpanish, env);
        QSignalSpy ended(&w, &SetupWizard::ended);
        w.start();
        QTest::mouseClick(w.welcome->btnNext, Qt::LeftButton);
        QTest::mouseClick(w.destination->btnNext, Qt::LeftButton);
        QTest::mouseClick(w.folder->btnNext, Qt::LeftButton);
        QTest::mouseClick(w.summary->btnNext, Qt::LeftButton);
        // QTRY_COMPARE keeps processing events until the copy is done and the complete page shows,
        // or the default timeout runs out.
        QTRY_COMPARE(w.currentPage(), static_cast<TfrmMain*>(w.complete));
        QCOMPARE(w.copying->ProgressBar1->value(), 100);
        const std::string root = w.state().choices.installRoot();
        QVERIFY(fs::is_regular_file(root + "Brisvane/brisvane"));
        QVERIFY(fs::is_regular_file(root + "Brisvane/W5E.ini"));
        QVERIFY(fs::is_regular_file(env.programsDir + "Crucigrama/Brisvane.desktop"));
        // Finish on the complete page ends the wizard with code 0.
        QTest::mouseClick(w.complete->btnNext, Qt::LeftButton);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.at(0).at(0).toInt(), 0);
    }

    void aCopyFailureShowsTheMessageAndEnds() {
        const SetupEnvironment env = testEnvironment(dir_->path());
        // Removing one listed medium file makes the copy fail partway through.
        fs::remove(env.sourceDir + "verbs.txt");
        SetupWizard w(kSpanish, env);
        QSignalSpy ended(&w, &SetupWizard::ended);
        w.start();
        QTest::mouseClick(w.welcome->btnNext, Qt::LeftButton);
        QTest::mouseClick(w.destination->btnNext, Qt::LeftButton);
        QTest::mouseClick(w.folder->btnNext, Qt::LeftButton);
        QString shown;
        // The failure message box is answered before Next starts the copy, because the box would
        // block inside that run.
        answerBox(&shown, QStringLiteral("OK"));
        QTest::mouseClick(w.summary->btnNext, Qt::LeftButton);
        // ended comes only after the box is closed, so its count is polled rather than read once.
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(ended.at(0).at(0).toInt(), 1);
        // The Spanish copy failure text names the missing file as the source.
        QVERIFY(shown.startsWith(QStringLiteral("El programa de instalación ha sido interrumpido. Es imposible copiar de ")));
        QVERIFY(shown.contains(QStringLiteral("verbs.txt")));
    }

private:
    // Held through a pointer so that init can replace the directory for each test function.
    std::unique_ptr<QTemporaryDir> dir_;
};

// QTEST_MAIN makes the QApplication and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(SetupWizardTest)
#include "SetupWizardTest.moc"
