// Pictures of every dialog for the documentation: with BV_SHOT_DIR set, each
// dialog is drawn offscreen and saved there as a PNG (skipped otherwise).
#include "TestMain.h"
#include "app/Ana4.h"
#include "app/AnaDialog.h"
#include "app/AnaGivOrd.h"
#include "app/GadTDialog.h"
#include "app/ManiDia.h"
#include "app/OpDia.h"
#include "app/Sletdia.h"
#include "app/SprogDialog.h"
#include "app/TTvangDialog.h"
#include "app/TextWindow.h"

#include <QDir>
#include <QtTest>

using namespace bv;

class ScreenshotsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dialogs();
};
BV_REGISTER_TEST(ScreenshotsTest);

// Each dialog is shown, grabbed to a PNG named after it, and hidden again. Each one only needs to
// construct and paint, so the field values are arbitrary.
void ScreenshotsTest::dialogs() {
    const QString dir = qEnvironmentVariable("BV_SHOT_DIR");
    if (dir.isEmpty()) QSKIP("BV_SHOT_DIR not set");
    // A failing QVERIFY inside the lambda returns only from the lambda, so a failed shot is
    // reported and the next dialog is still taken.
    auto shoot = [&](QWidget& w, const char* name) {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.grab().save(QDir(dir).filePath(QString::fromLatin1(name) + ".png")));
        w.hide();
    };
    OpTransport op{"5", "60", "999", "2", "3", "4", "5"};
    OpDia opDia(op, {});
    shoot(opDia, "OpDia");
    TvangDialogRecord t;
    // The words are separated by CR LF, one per line of the dialog's word list.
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
    Sletdia slet({QDir::tempPath().toStdString()});
    shoot(slet, "Sletdia");
    // The text window displays the model1.skb rule file from the source tree.
    TextWindow text(QStringLiteral(BV_SOURCE_DIR "/data/model1.skb"));
    shoot(text, "TextWindow");
}

#include "ScreenshotsTest.moc"
