// Start-up of the desktop program and its file commands, from the menu.
#include "AppFixture.h"

#include "app/MenuTable.h"
#include "shell/commands/DictionaryCommands.h"
#include "dictionary/WordFiles.h"
#include "platform/RegistryStore.h"
#include "shell/AppState.h"
#include "shell/FileTypeRegistration.h"
#include "view/TW4Window.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QMenuBar>
#include <QtTest>

using namespace bv;
using bv::test::AppWorld;
using bv::test::ModalAnswerer;

namespace {

// Builds a handler for the next modal dialog that insists it is a file dialog. On any other
// widget, QVERIFY2 fails the test with that widget's class name, which shows when dialogs come in
// an unexpected order. On a failure the check returns from the lambda, not from the test slot.
ModalAnswerer::Handler chooseFile(const QString& path) {
    return [path](QWidget* w) {
        auto* fd = qobject_cast<QFileDialog*>(w);
        QVERIFY2(fd, qPrintable(w->metaObject()->className()));
        fd->selectFile(path);
        // The call goes through the QDialog base, where accept is public. Because it is virtual,
        // it still runs the file dialog's own accept, which takes up the file chosen just above.
        static_cast<QDialog*>(fd)->accept();
    };
}

// Builds a handler for the next modal that insists it is a message box and clicks the given
// standard button. The message box's title and text are still recorded in ModalAnswerer's seen
// list for the checks that follow.
ModalAnswerer::Handler press(QMessageBox::StandardButton button) {
    return [button](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        box->button(button)->click();
    };
}

// A rule file named rules.skb in the world's data folder with the shipped
// model 1, its route and parameters, and a small word list as dictionary.
void writeRules(const AppWorld& world, const QString& model = QStringLiteral("model1.ktd")) {
    // Only the Model line depends on the argument, so passing a missing model name leaves the
    // route, parameters and word list in place while the model alone cannot be read.
    for (const char* name : {"model1.ktd", "model1.vej", "Default.par"})
        QFile::copy(QStringLiteral(BV_SOURCE_DIR "/data/") + QLatin1String(name),
                    world.path(QStringLiteral("data/")) + QLatin1String(name));
    // Four words. Tests later count on exactly four being loaded and on PERRO being among them.
    world.writeFile(QStringLiteral("data/words.txt"), QStringLiteral("CASA\nCOSA\nMESA\nPERRO\n"));
    // The rule file names its parts without folders. The tests only check that the loaded
    // dictionary name ends with words.txt and that the route resolves to data/model1.vej.
    world.writeFile(QStringLiteral("data/rules.skb"),
                    QStringLiteral("[Skabelon]\nModel=%1\nTrie=words.txt\nVej=model1.vej\n"
                                   "Parametre=Default.par\nSprog=9\n")
                        .arg(model));
}

// Looks one level deep: the menu bar's top menus and their direct actions. An action counts as a
// recent entry when its objectName starts with "recent". The returned texts keep their accelerator
// prefix, such as "&1 ", so callers compare against that form.
QStringList recentEntries(MainFrame& f) {
    QStringList out;
    for (QAction* top : f.menuBar()->actions())
        if (top->menu())
            for (QAction* a : top->menu()->actions())
                if (a->objectName().startsWith(QStringLiteral("recent"))) out << a->text();
    return out;
}

}  // namespace

// Each test builds its own AppWorld and starts the program from it. The folders, settings and
// registration that one test writes therefore never reach another test.
class TW4AppTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // These are the defaults with no rule file: the simple menu, a 10 by 10 grid, zoom 1.09 and
    // the cursor at column 1, row 1.
    void startsWithTheSimpleMenuAndAnEmptyGrid() {
        AppWorld world;
        auto app = world.start();
        MainFrame& f = app->frame();
        QCOMPARE(f.windowTitle(), QStringLiteral("Brisvane de crucigramas"));
        QCOMPARE(f.menuResource(), kSimpleMenuResource);
        QCOMPARE(app->state().document.width(), 10);
        QCOMPARE(app->state().document.height(), 10);
        QCOMPARE(f.view()->zoom(), 1.09);
        QCOMPARE(f.view()->cursorCol(), 1);
        QCOMPARE(f.view()->cursorRow(), 1);
    }

    void modelGuideOpensOnceAfterTheFirstPaint() {
        AppWorld world;
        TW4App::Options o = world.options();
        // The frame is not shown at construction, so the counting handler can replace the guide
        // command before the first paint could trigger it.
        o.show = false;
        o.modelGuideAtStart = true;
        TW4App app(o);
        int guides = 0;
        app.frame().setCommand(cmd::kGuide, [&guides] { ++guides; });
        app.frame().show();
        QVERIFY(QTest::qWaitForWindowExposed(&app.frame()));
        // QTRY is needed because the guide comes from the first paint, after the window is
        // exposed, not from construction.
        QTRY_COMPARE(guides, 1);
        // A forced repaint and a resize both cause further paints. After 30 ms of event processing
        // the count must still be one, so only the first paint opens the guide.
        app.frame().view()->viewport()->repaint();
        app.frame().resize(900, 700);
        QTest::qWait(30);
        QCOMPARE(guides, 1);
    }

    // A file manager opening a rule file starts the program with its path.
    void ruleFileOnTheCommandLineOpensInPlaceOfTheGuide_data() {
        // The extension test ignores case, as the RULES2.SKB row expects. A missing file and a
        // file that is not a rule file both fall back to the guide.
        QTest::addColumn<QString>("arg");
        QTest::addColumn<bool>("opened");
        QTest::newRow("rule file") << QStringLiteral("data/rules.skb") << true;
        QTest::newRow("upper-case extension") << QStringLiteral("data/RULES2.SKB") << true;
        QTest::newRow("missing file") << QStringLiteral("data/none.skb") << false;
        QTest::newRow("not a rule file") << QStringLiteral("data/words.txt") << false;
    }
    void ruleFileOnTheCommandLineOpensInPlaceOfTheGuide() {
        QFETCH(QString, arg);
        QFETCH(bool, opened);
        AppWorld world;
        writeRules(world);
        // The copy gives the upper-case row a real file with the same content.
        QFile::copy(world.path(QStringLiteral("data/rules.skb")), world.path(QStringLiteral("data/RULES2.SKB")));
        TW4App::Options o = world.options({world.path(arg).toStdString()});
        o.show = false;
        o.modelGuideAtStart = true;
        TW4App app(o);
        int guides = 0;
        app.frame().setCommand(cmd::kGuide, [&guides] { ++guides; });
        app.frame().show();
        QVERIFY(QTest::qWaitForWindowExposed(&app.frame()));
        if (opened) {
            // The file opens through the event loop after start-up, so the check retries. Once it
            // is open, the caption, the dictionary name and a guide count of zero are checked.
            QTRY_COMPARE(QString::fromStdString(app.state().ruleFileName), world.path(arg));
            QCOMPARE(app.frame().windowTitle(), QStringLiteral("Brisvane - %1").arg(world.path(arg)));
            QVERIFY(app.state().dictionaryFileName.ends_with("words.txt"));
            // The extra wait gives a late guide the chance to appear, so a zero count is
            // meaningful.
            QTest::qWait(50);
            QCOMPARE(guides, 0);
        } else {
            QTRY_COMPARE(guides, 1);
            // A failed argument leaves no current rule file.
            QVERIFY(app.state().ruleFileName.empty());
        }
    }

    void commandLineWritesOrRemovesTheRegistration_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("removed");
        // Matching ignores case and takes "-u" as a short form. The option may follow a file
        // argument. A longer word such as -unregisterx is not taken as the option.
        QTest::newRow("no option") << QStringList{} << false;
        QTest::newRow("-UNREG") << QStringList{QStringLiteral("-UNREG")} << true;
        QTest::newRow("-u") << QStringList{QStringLiteral("-u")} << true;
        QTest::newRow("-unregisterx") << QStringList{QStringLiteral("-unregisterx")} << false;
        QTest::newRow("file then -Unregister") << QStringList{QStringLiteral("x.skb"), QStringLiteral("-Unregister")}
                                               << true;
    }
    void commandLineWritesOrRemovesTheRegistration() {
        QFETCH(QStringList, args);
        QFETCH(bool, removed);
        AppWorld world;
        // The first start writes the registration, and the program is destroyed at once, so the
        // second start below begins with the registration already present.
        world.start().reset();  // a previous start left the registration
        const QString desktop = world.path(QStringLiteral("xdg/applications/brisvane.desktop"));
        const QString mime = world.path(QStringLiteral("xdg/mime/packages/brisvane-skb.xml"));
        QVERIFY(QFile::exists(desktop));
        QVERIFY(QFile::exists(mime));

        std::vector<std::string> a;
        for (const QString& s : args) a.push_back(s.toStdString());
        auto app = world.start(a);
        QCOMPARE(app->unregistered(), removed);
        // The registry is read back from the world's registry.ini to check the keys the second
        // start left or removed.
        RegistryStore reg(world.spath(QStringLiteral("registry.ini")));
        QCOMPARE(reg.keyExists(RegistryRoot::ClassesRoot, ".skb"), !removed);
        QCOMPARE(reg.keyExists(RegistryRoot::ClassesRoot, "W5.Document.1"), !removed);
        // The installer's values under W5.Application survive a removal.
        QVERIFY(reg.value(RegistryRoot::ClassesRoot, "w5.Application\\Gemmested").has_value());
        QCOMPARE(QFile::exists(desktop), !removed);
        QCOMPARE(QFile::exists(mime), !removed);
        if (!removed) {
            // When kept, the .skb key holds the executable path, and the desktop entry launches it
            // with %f for the opened file.
            QCOMPARE(reg.value(RegistryRoot::ClassesRoot, ".skb").value_or(""),
                     std::string("/opt/brisvane/bin/brisvane"));
            QFile f(desktop);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll());
            QVERIFY(text.contains(QStringLiteral("Exec=/opt/brisvane/bin/brisvane %f\n")));
            QVERIFY(text.contains(QStringLiteral("MimeType=application/x-brisvane-rules;")));
        }
    }

    void droppedFilesBecomeCurrentAndRecentAndSurviveARestart() {
        AppWorld world;
        {
            auto app = world.start();
            const Kpoint before = app->state().document;
            // Three files dropped at once, as the desktop delivers them.
            QMimeData mime;
            mime.setUrls({QUrl::fromLocalFile(world.path(QStringLiteral("a.skb"))),
                          QUrl::fromLocalFile(world.path(QStringLiteral("b.skb"))),
                          QUrl::fromLocalFile(world.path(QStringLiteral("c.skb")))});
            // The drag-enter must be accepted for these local .skb URLs; otherwise a desktop would
            // not deliver the drop.
            QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&app->frame(), &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&app->frame(), &drop);
            // Of the three URLs, only the first becomes the current rule file and adds one recent
            // entry. None of the files exists, and the grid is left as it was.
            QCOMPARE(app->state().ruleFileName, world.spath(QStringLiteral("a.skb")));
            QCOMPARE(app->state().recentFiles.names().size(), size_t{1});
            QVERIFY(app->state().document == before);  // not loaded
            // Each single-path call adds one more name, the newest last.
            for (const char* n : {"d.skb", "e.skb", "f.skb", "g.skb"})
                app->frame().acceptDroppedFiles({world.path(QLatin1String(n))});
            QCOMPARE(recentEntries(app->frame()).size(), 4);
        }
        // A restart from the same world reads the recent list back. The newest drop, g, is shown
        // as &1 and d as &4, four entries in all, so the older a is not among them.
        auto app = world.start();
        const QStringList entries = recentEntries(app->frame());
        QCOMPARE(entries.size(), 4);
        QCOMPARE(entries[0], QStringLiteral("&1 ") + world.path(QStringLiteral("g.skb")));
        QCOMPARE(entries[3], QStringLiteral("&4 ") + world.path(QStringLiteral("d.skb")));
        // Switching to the complex menu rebuilds the menus but keeps the same four recent entries.
        app->frame().showComplexMenu();
        QCOMPARE(recentEntries(app->frame()).size(), 4);
    }

    void openRuleFileFromTheMenuThenRecentAndSave() {
        AppWorld world;
        writeRules(world);
        auto app = world.start();
        MainFrame& f = app->frame();
        AppState& s = app->state();
        f.showComplexMenu();
        // Handlers answer modals in the order they were pushed. The seen list records each
        // dialog's title and text, so later checks use its size or its last element.
        ModalAnswerer modal;
        modal.push(chooseFile(world.path(QStringLiteral("data/rules.skb"))));
        f.action(cmd::kOpen)->trigger();
        QCOMPARE(modal.seen.size(), size_t{1});
        QCOMPARE(modal.seen[0].title, QStringLiteral("Abrir"));
        QCOMPARE(f.windowTitle(), QStringLiteral("Brisvane - ") + world.path(QStringLiteral("data/rules.skb")));
        QVERIFY(s.document.isClue(1, 1));
        QCOMPARE(s.routeFileName, world.spath(QStringLiteral("data/model1.vej")));
        QVERIFY(recentEntries(f).isEmpty());  // the first load is not listed

        // Loaded again: now it is listed, and the entry loads it.
        modal.push(chooseFile(world.path(QStringLiteral("data/rules.skb"))));
        f.action(cmd::kOpen)->trigger();
        QCOMPARE(recentEntries(f).size(), 1);
        // Shrinking the grid first proves that the recent entry really reloads the file: width 10
        // comes only from the model.
        s.document.resize(3, 3);
        f.loadRecentFile(0);
        QCOMPARE(s.document.width(), 10);

        // Save As writes the current names; the caption stays.
        const QString title = f.windowTitle();
        // The name is given without an extension, so the saved file gets .skb added, and that
        // becomes the current rule file.
        modal.push(chooseFile(world.path(QStringLiteral("copy"))));
        f.action(cmd::kSaveAs)->trigger();
        QCOMPARE(s.ruleFileName, world.spath(QStringLiteral("copy.skb")));
        QFile saved(world.path(QStringLiteral("copy.skb")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(saved.readAll());
        QVERIFY2(text.contains(QStringLiteral("model1.vej")), qPrintable(text));
        QCOMPARE(f.windowTitle(), title);

        // Open, then Cancel: no current rule file, and Save asks for a name.
        modal.push([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
        f.action(cmd::kOpen)->trigger();
        QVERIFY(s.ruleFileName.empty());
        modal.push([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
        f.action(cmd::kSave)->trigger();
        QCOMPARE(modal.seen.back().title, QStringLiteral("Guardar Como"));
    }

    void aRuleFileWhoseModelCannotBeReadChangesNoGrid() {
        AppWorld world;
        writeRules(world, QStringLiteral("missing.ktd"));
        auto app = world.start();
        AppState& s = app->state();
        // A letter is placed at (4, 4) so that an unchanged grid can be told apart from a freshly
        // loaded or cleared one.
        s.document.setLetter(4, 4, 'X');
        const Kpoint before = s.document;
        app->frame().showComplexMenu();
        ModalAnswerer modal;
        modal.push(chooseFile(world.path(QStringLiteral("data/rules.skb"))));
        app->frame().action(cmd::kOpen)->trigger();
        // The file chooser comes first and the error is the second modal. At least two are
        // expected because the remaining ones are not checked here.
        QVERIFY(modal.seen.size() >= 2);
        QCOMPARE(modal.seen[1].title, QStringLiteral("Error"));
        // The cells stay; only the model's name follows the rule file.
        Kpoint expected = before;
        expected.setModelFileName(s.document.modelFileName());
        QVERIFY(s.document == expected);
        QCOMPARE(s.document.letterOf(4, 4), 'X');
    }

    void modelFilesFromTheMenu() {
        AppWorld world;
        writeRules(world);
        auto app = world.start();
        MainFrame& f = app->frame();
        AppState& s = app->state();
        f.showComplexMenu();
        ModalAnswerer modal;
        // "&Recoge como modelo": the warning, then the file.
        modal.push(press(QMessageBox::Yes));
        modal.push(chooseFile(world.path(QStringLiteral("data/model1.ktd"))));
        f.action(cmd::kReadModel)->trigger();
        QCOMPARE(modal.seen[0].title, QStringLiteral("No pasan crucigramas y rutas"));
        QVERIFY(s.document.isClue(1, 1));
        const Kpoint model = s.document;

        // "&Guarda como modelo" into a folder that does not exist: the message,
        // and neither the document nor the caption changes.
        const QString title = f.windowTitle();
        // Writing into a missing folder shows the chooser and then a message whose text starts "No
        // se puede abrir". The grid and the caption must stay as they were.
        modal.push(chooseFile(world.path(QStringLiteral("nowhere/x.ktd"))));
        modal.push(press(QMessageBox::Ok));
        f.action(cmd::kWriteModel)->trigger();
        QVERIFY(modal.seen.back().text.startsWith(QStringLiteral("No se puede abrir")));
        QCOMPARE(f.windowTitle(), title);
        QVERIFY(s.document == model);

        modal.push(chooseFile(world.path(QStringLiteral("out/mine.ktd"))));
        f.action(cmd::kWriteModel)->trigger();
        // A model that is written successfully becomes the caption, without the prefix used for
        // rule files.
        QCOMPARE(f.windowTitle(), world.path(QStringLiteral("out/mine.ktd")));
        QVERIFY(QFile::exists(world.path(QStringLiteral("out/mine.ktd"))));
    }

    void fileDialogFiltersAndExtensions_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        // Filters come as bar-separated name and pattern pairs. A name that already holds its
        // patterns in parentheses is kept as it is. A bare name gets its patterns added, with
        // semicolons turned into spaces, as in "Listas (*.txt *.lst)". A missing final bar is
        // accepted.
        QTest::newRow("rules") << QStringLiteral("Reglas del juego (*.skb)|*.skb|All Files (*.*)|*.*|")
                               << QStringList{QStringLiteral("Reglas del juego (*.skb)"),
                                              QStringLiteral("All Files (*.*)")};
        QTest::newRow("dictionaries")
            << QStringLiteral("Diccionarios  (*.dic)|*.dic|Glosario(*.txt)|*.txt|Todos(*.*)|*.*|")
            << QStringList{QStringLiteral("Diccionarios  (*.dic)"), QStringLiteral("Glosario(*.txt)"),
                           QStringLiteral("Todos(*.*)")};
        QTest::newRow("name without patterns, two patterns")
            << QStringLiteral("Listas|*.txt;*.lst|") << QStringList{QStringLiteral("Listas (*.txt *.lst)")};
        QTest::newRow("no closing bar") << QStringLiteral("Rutas|*.vej") << QStringList{QStringLiteral("Rutas (*.vej)")};
    }
    void fileDialogFiltersAndExtensions() {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(QtHost::qtNameFilters(filter.toStdString()), expected);
        // A dot in a folder name does not count as an extension, and the added extension is
        // lower-cased: KTD becomes .ktd. An existing extension such as .x is left alone.
        QCOMPARE(QtHost::withDefaultExtension(QStringLiteral("/a.b/c"), "KTD"), QStringLiteral("/a.b/c.ktd"));
        QCOMPARE(QtHost::withDefaultExtension(QStringLiteral("/a/c.x"), "skb"), QStringLiteral("/a/c.x"));
    }

    // "Recoja la lista nueva de palabras" on a file that cannot be read whole:
    // one message naming it and what is wrong; the dictionary and its name
    // stay the ones before, and the file is left byte for byte.
    void aDictionaryThatCannotBeReadWholeKeepsTheOneBefore_data() {
        QTest::addColumn<int>("cut");
        // The number of bytes cut from the end of a freshly saved dictionary. The row names say
        // which damage each cut makes.
        QTest::newRow("cut in a character group") << 1;
        QTest::newRow("last word without its end mark") << 2;
    }
    void aDictionaryThatCannotBeReadWholeKeepsTheOneBefore() {
        QFETCH(int, cut);
        AppWorld world;
        writeRules(world);
        auto app = world.start();
        MainFrame& f = app->frame();
        AppState& s = app->state();
        f.showComplexMenu();
        ModalAnswerer modal;
        modal.push(chooseFile(world.path(QStringLiteral("data/rules.skb"))));
        f.action(cmd::kOpen)->trigger();
        const std::string name = s.dictionaryFileName;
        QVERIFY(name.ends_with("words.txt"));
        QCOMPARE(s.dictionary->wordCount(), 4);

        const std::string bad = world.spath(QStringLiteral("data/bad.dic"));
        // The dictionary is saved with the state's random source and then cut short. The bytes are
        // read back so the test can later prove that the failed load did not rewrite the file.
        QVERIFY(saveDicFile(*s.dictionary, bad, s.random));
        QFile file(QString::fromStdString(bad));
        QVERIFY(file.resize(file.size() - cut));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        // The count of modals so far. The load must add exactly two: the chooser and one error
        // box.
        const std::size_t seen = modal.seen.size();
        modal.push(chooseFile(QString::fromStdString(bad)));
        modal.push(press(QMessageBox::Ok));
        f.action(cmd::kDictLoad)->trigger();
        QTRY_COMPARE(modal.seen.size(), seen + 2);
        QCOMPARE(modal.seen.back().title, QString::fromUtf8(DictionaryCommands::kReadFailedCaption));
        // The message starts with the full path, followed by ": is a damaged dictionary file"; the
        // rest of the text is not fixed.
        QVERIFY2(modal.seen.back().text.startsWith(QString::fromStdString(bad + ": is a damaged dictionary file")),
                 qPrintable(modal.seen.back().text));
        // The previous dictionary stays in use after the failure: same name, four words, PERRO
        // still present.
        QCOMPARE(s.dictionaryFileName, name);
        QCOMPARE(s.dictionary->wordCount(), 4);
        QVERIFY(s.dictionary->hasWord("PERRO"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    void designerQueryIsAnsweredWithTwo() {
        AppWorld world;
        auto app = world.start();
        // A QUERY request is answered with the string "2".
        QCOMPARE(app->answerDesignerRequest("QUERY"), std::string("2"));
        // Only this program sends paths; one that arrives is reported.
        ModalAnswerer modal;
        // A PATH request is answered with "0". It also raises one message box with a fixed title
        // and text, which the seen list records.
        QCOMPARE(app->answerDesignerRequest("PATH /tmp/x10_001.010"), std::string("0"));
        QCOMPARE(modal.seen.size(), size_t{1});
        QCOMPARE(modal.seen[0].title, QStringLiteral("Hovsa"));
        QCOMPARE(modal.seen[0].text, QStringLiteral("Denne funktion burde være umulig at kalde"));
    }
};

// The test class is defined in this .cpp with Q_OBJECT, so the generated moc file has to be
// included here. QTEST_MAIN supplies the application object and runs every slot.
QTEST_MAIN(TW4AppTest)
#include "TW4AppTest.moc"
