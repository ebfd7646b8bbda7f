// dialog_screenshots: pictures of every dialog and of the route editor for the
// documentation, drawn offscreen and saved as PNG files. A tool, not a test:
//   dialog_screenshots [DIR]     (default: the folder "dialog-shots" here)
// It runs with a home and XDG folders of its own, so the desktop program it
// starts writes nothing into the user's settings or file-type registration.
#include "app/AboutDialog.h"
#include "app/Ana4.h"
#include "app/AnaDialog.h"
#include "app/AnaGivOrd.h"
#include "app/GadTDialog.h"
#include "app/ManiDia.h"
#include "app/OpDia.h"
#include "app/Sletdia.h"
#include "app/SprogDialog.h"
#include "app/TSizeDialog.h"
#include "app/TTvangDialog.h"
#include "app/ZoomDialog.h"
#include "app/TextWindow.h"
#include "app/MainFrame.h"
#include "app/RouteEditorOverlay.h"
#include "app/TW4App.h"
#include "view/TW4Window.h"
#include "shell/RuleFileLoader.h"
#include "shell/RunCommands.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <QDir>
#include <QtTest>

#include <cstdio>

using namespace bv;

namespace {
// Absolute folder for the pictures; set by main before the tests run.
QString shotDir;
}  // namespace

// Not registered with the test runner; main runs it with QTest::qExec.
class DialogScreenshots : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dialogs();
    void routeEditor();
};

void DialogScreenshots::dialogs() {
    const QString dir = shotDir;
    QVERIFY(QDir().mkpath(dir));
    // Shows the widget, waits until it is exposed so the grab has something drawn, saves the grab
    // as NAME.png in the folder and hides the widget again.
    auto shoot = [&](QWidget& w, const char* name) {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.grab().save(QDir(dir).filePath(QString::fromLatin1(name) + ".png")));
        w.hide();
    };
    // Seven field texts, the same values the command tests put into the parameters.
    OpTransport op{"5", "60", "999", "2", "3", "4", "5"};
    // Dialogs that take hooks get empty ones; only their looks matter here.
    OpDia opDia(op, {});
    shoot(opDia, "OpDia");
    TvangDialogRecord t;
    t.words = "CASA\r\nPERRO";
    t.wordFileCount = "6";
    TTvangDialog tvang(t, {});
    shoot(tvang, "TTvangDialog");
    ManiDia mani({});
    shoot(mani, "ManiDia");
    SprogDialog sprog;
    shoot(sprog, "SprogDialog");
    AnaDialog ana;
    shoot(ana, "AnaDialog");
    AnaGivOrd giv({"ROMA AMOR", "MORA"});
    shoot(giv, "AnaGivOrd");
    Ana4 ana4({"ROMA", "/usr/share/dict/spanish"}, {});
    shoot(ana4, "Ana4");
    // Pointed at the system's temporary folder, so the counts in the picture depend on what lies
    // there.
    Sletdia slet({QDir::tempPath().toStdString()});
    shoot(slet, "Sletdia");
    // Shows a model file from the source tree.
    TextWindow text(QStringLiteral(BV_SOURCE_DIR "/data/model1.skb"));
    shoot(text, "TextWindow");
    Sizetrans size{"10", "10"};
    TSizeDialog sizeDialog(size);
    shoot(sizeDialog, "TSizeDialog");
    std::string zoomText = "100";
    ZoomDialog zoom(zoomText);
    shoot(zoom, "ZoomDialog");
    AboutDialog about;
    shoot(about, "AboutDialog");
}

// Builds a full application as the command tests do, gives it a route made from model1.skb and
// photographs the main window while the route editor is open.
void DialogScreenshots::routeEditor() {
    const QString dir = shotDir;
    QVERIFY(QDir().mkpath(dir));
    QTemporaryDir tmp;
    QFile reg(tmp.filePath("registry.ini"));
    QVERIFY(reg.open(QIODevice::WriteOnly));
    // Same registry layout as the command tests, with the last key pointing at this run's
    // temporary folder.
    reg.write(QStringLiteral("[HKEY_CLASSES_ROOT\\w5.Application\\Dictionary]\n@=%1/dic\n"
                             "[HKEY_CLASSES_ROOT\\w5.Application\\ModelOgVej]\n@=%2/data\n"
                             "[HKEY_CLASSES_ROOT\\w5.Application\\Skabelon]\n@=%2/data\n"
                             "[HKEY_CLASSES_ROOT\\w5.Application\\Gemmested]\n@=%3\n")
                  .arg(BV_BINARY_DIR, BV_SOURCE_DIR, tmp.path())
                  .toUtf8());
    reg.close();
    TW4App::Options o;
    o.paths.startDir = tmp.path().toStdString();
    o.paths.settingsPath = tmp.filePath("W5E.ini").toStdString();
    o.paths.registryPath = tmp.filePath("registry.ini").toStdString();
    o.programPath = "/usr/bin/brisvane";
    o.show = false;
    // The guide is asked for at start; guideCloser below rejects it.
    o.modelGuideAtStart = true;
    TW4App app(o);
    // Loads the rule file and makes a route automatically, so the editor has stops to draw; both
    // must succeed.
    QVERIFY(loadRuleFile(app.state(), app.host(), std::string("model1.skb")));
    QVERIFY(makeAutoRoute(app.state(), app.host()));
    app.frame().documentChanged();
    // The first paint's guide is cancelled as it opens.
    QTimer guideCloser;
    // Every 10 ms rejects whatever modal dialog is active, which while the window first appears is
    // the guide.
    QObject::connect(&guideCloser, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    guideCloser.start(10);
    app.frame().resize(760, 620);
    app.frame().show();
    QVERIFY(QTest::qWaitForWindowExposed(&app.frame()));
    QTest::qWait(100);
    // Stopped before the command below runs, so it cannot close a dialog the command opens.
    guideCloser.stop();
    // Runs 100 ms later, inside the loop started by runCommand below.
    QTimer::singleShot(100, [&] {
        auto* overlay = app.frame().view()->findChild<RouteEditorOverlay*>();
        if (overlay)
            for (int i = 0; i < 9; ++i) {
                QTest::keyPress(overlay, Qt::Key_Down);
                QTest::keyRelease(overlay, Qt::Key_Down);
            }
        // Saved even when no overlay was found; Esc is sent only when one was, since it ends the
        // editor's loop.
        app.frame().grab().save(QDir(dir).filePath("route-editor.png"));
        if (overlay) QTest::keyPress(overlay, Qt::Key_Escape);
    });
    QVERIFY(app.frame().runCommand(51691));
}

int main(int argc, char** argv) {
    // A relative DIR, or the default dialog-shots, is made absolute against the current directory
    // at start.
    shotDir = QFileInfo(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("dialog-shots")).absoluteFilePath();
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    // Set before QApplication exists so Qt and the program read these folders, all inside the
    // temporary home, which is deleted when main returns.
    for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(var, home.path().toLocal8Bit());
    // Offscreen unless the caller already chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DialogScreenshots shots;
    // Only the program name reaches qExec, so DIR is not read as a test function or option.
    char* args[] = {argv[0]};
    const int failed = QTest::qExec(&shots, 1, args);
    if (failed == 0) std::printf("dialog_screenshots: pictures in %s\n", qPrintable(shotDir));
    // Exit status 1 when any test function failed.
    return failed == 0 ? 0 : 1;
}

#include "DialogScreenshots.moc"
