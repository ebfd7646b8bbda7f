// The model guide and the delete guide through their real widgets.
#include "TestMain.h"
#include "app/GadTDialog.h"
#include "app/Sletdia.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using bv::GadTDialog;
using bv::Sletdia;

namespace {

// Reads six shipped pictures into the record's slots 0 to 5 in this order, with model4 last rather
// than by number.
GadTDialog::Record shippedPictures() {
    GadTDialog::Record r;
    const char* files[] = {"model1", "model2", "model3", "model5", "model6", "model4"};
    for (size_t i = 0; i < 6; ++i)
        r.pictures[i] = bv::CrosswordPicture::readFile(std::string(BV_SOURCE_DIR "/data/") + files[i] + ".ktd");
    return r;
}

// Every file gets the same small content, so only the names matter to the delete guide.
void touch(const QString& path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("10\t10\n");
}

}  // namespace

class GuideDialogsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void guideClick_data();
    void guideClick();
    void guideCancel();
    void guideByKeyboard_data();
    void guideByKeyboard();
    void deleteGuideCounts();
    void deleteGuideDeletesModel5Only_data();
    void deleteGuideDeletesModel5Only();
};
BV_REGISTER_TEST(GuideDialogsTest);

// The expected result packs the count above the picture id as count × 65536 + id, so model 4 with
// count 9 gives 9 × 65536 + 107 = 589931.
void GuideDialogsTest::guideClick_data() {
    QTest::addColumn<int>("picture");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("dx");  // offset from the picture's top-left corner
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("result");  // -1: the dialog stays open
    QTest::newRow("model 4, count 9") << 107 << "9" << 20 << 20 << 9 * 65536 + 107;
    // An empty count keeps the default 3: 3 × 65536 + 102 = 196710.
    QTest::newRow("model 1, default count") << 102 << "" << 30 << 30 << 3 * 65536 + 102;
    QTest::newRow("anagram picture") << 105 << "1" << 5 << 5 << 1 * 65536 + 105;
    // A click on the picture's own left or top edge, or 8 pixels up and left of its corner,
    // chooses nothing.
    QTest::newRow("left edge") << 102 << "" << 0 << 10 << -1;
    QTest::newRow("top edge") << 104 << "" << 10 << 0 << -1;
    QTest::newRow("between pictures") << 102 << "" << -8 << -8 << -1;
}

void GuideDialogsTest::guideClick() {
    QFETCH(int, picture);
    QFETCH(QString, count);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(int, result);
    GadTDialog dialog(shippedPictures());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Construya su primer crucigrama "));
    // The count list starts at 3, out of nine entries.
    QCOMPARE(dialog.countList()->currentText(), QStringLiteral("3"));
    QCOMPARE(dialog.countList()->count(), 9);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (!count.isEmpty()) dialog.countList()->setCurrentText(count);
    // dx and dy are added to the top-left corner of the picture's rectangle in dialog coordinates.
    const QPoint at = dialog.pictureRect(picture).topLeft() + QPoint(dx, dy);
    // The click lands on whatever widget lies there, as a user's would.
    QWidget* target = dialog.childAt(at);
    if (!target) target = &dialog;
    // The point is mapped into the target's own coordinates before the click.
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&dialog, at));
    // A dialog still open has result 0; a closed one returns the packed value.
    if (result < 0) {
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), 0);
    } else {
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), result);
    }
}

// The guide without the mouse: the first picture has the focus, the arrows
// move it to the nearest picture that way (Tab in the table's order), Return,
// Enter or Space choose; Esc cancels. The keys arrive as a user's do, at the
// dialog's window.
void GuideDialogsTest::guideByKeyboard_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("result");
    QTest::newRow("Return") << QList<int>{Qt::Key_Return} << 3 * 65536 + 102;
    // The results show where the focus ended: Right from 102 reaches 104, Right and Down reach
    // 107, Tab reaches 103, and Left from 102 stays put.
    QTest::newRow("Right, Return") << QList<int>{Qt::Key_Right, Qt::Key_Return} << 3 * 65536 + 104;
    QTest::newRow("Right, Down, Enter") << QList<int>{Qt::Key_Right, Qt::Key_Down, Qt::Key_Enter} << 3 * 65536 + 107;
    QTest::newRow("Right twice, Down, Space") << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Space}
                                              << 3 * 65536 + 106;
    QTest::newRow("Down, Up, Left (none), Return") << QList<int>{Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Return}
                                                   << 3 * 65536 + 102;
    QTest::newRow("Tab, Return") << QList<int>{Qt::Key_Tab, Qt::Key_Return} << 3 * 65536 + 103;
    // Esc ends with QDialog::Rejected.
    QTest::newRow("Esc") << QList<int>{Qt::Key_Escape} << int(QDialog::Rejected);
}

void GuideDialogsTest::guideByKeyboard() {
    QFETCH(QList<int>, keys);
    QFETCH(int, result);
    GadTDialog dialog(shippedPictures());
    dialog.show();
    // Activated and waited on so the keys sent to the window reach the focused picture.
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // The picture widgets are found by object name, picture followed by the id.
    QCOMPARE(dialog.focusWidget(), dialog.findChild<QWidget*>(QStringLiteral("picture102")));
    for (int key : keys) {
        // Checked before each key, so a key that closes the dialog too early fails the row.
        QVERIFY(dialog.isVisible());
        QTest::keyClick(dialog.windowHandle(), Qt::Key(key));
    }
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), result);
}

void GuideDialogsTest::guideCancel() {
    GadTDialog dialog(GadTDialog::Record{});  // no pictures could be read: frames only
    dialog.show();
    // Found by object name; its Spanish text is checked too.
    auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("cancel"));
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QStringLiteral("Cancelar"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void GuideDialogsTest::deleteGuideCounts() {
    QTemporaryDir dir;
    // Five files: readme.txt is not a crossword, and x10_1000.010 has a four-digit number.
    for (const char* n : {"x10_000.010", "x10_001.010", "x10_1000.010", "x18_000.015", "readme.txt"})
        touch(dir.filePath(n));
    // The path given is absolute; the directory label must show it as dir.path().
    Sletdia dialog({QDir(dir.path()).absolutePath().toStdString()});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Guía para borrar en el disco duro"));
    // The total of 4 leaves out readme.txt but keeps x10_1000.010, which Model 1's count of 2 does
    // not.
    QCOMPARE(dialog.totalLabel()->text(), QStringLiteral("En total 4 crucigramas"));
    QCOMPARE(dialog.modelButton(0)->text(), QStringLiteral("Borrar\n2\nModelo 1"));  // not the four-digit one
    QCOMPARE(dialog.modelButton(3)->text(), QStringLiteral("Borrar\n1\nModelo 4"));
    // A model with no files still gets its button, with count 0.
    QCOMPARE(dialog.modelButton(4)->text(), QStringLiteral("Borrar\n0\nModelo 5"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("directory"))->text(), dir.path());
}

void GuideDialogsTest::deleteGuideDeletesModel5Only_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void GuideDialogsTest::deleteGuideDeletesModel5Only() {
    QFETCH(bool, yes);
    QTemporaryDir dir;
    // The two x13 files count for Model 5 and the two .013 files for Model 2, as the counts below
    // show.
    for (const char* n : {"x13_000.010", "x13_001.010", "x10_000.013", "x10_001.013"}) touch(dir.filePath(n));
    Sletdia dialog({dir.path().toStdString()});
    dialog.show();
    QCOMPARE(dialog.modelButton(4)->text(), QStringLiteral("Borrar\n2\nModelo 5"));
    // A file made after the guide opened shows up with the refresh that follows the button.
    touch(dir.filePath("x10_002.013"));

    QString asked;
    // Polls every 20 ms for a confirmation box, stops at the first, records its title and text and
    // answers Yes or No as the row says; parented to the dialog, it is deleted with it.
    auto* timer = new QTimer(&dialog);
    timer->setInterval(20);
    connect(timer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            timer->stop();
            asked = box->windowTitle() + "|" + box->text();
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        }
    });
    timer->start();
    // The click blocks while the confirmation box is open; the timer answers it from inside that
    // box's loop.
    QTest::mouseClick(dialog.modelButton(4), Qt::LeftButton);

    // The box counts 2 files for Model 5 even though x10_002.013 now exists, since that file
    // counts for Model 2.
    QCOMPARE(asked, "Confirma que se borra el crucigrama|Ud. esta borrando 2 archivos\nen " + dir.path());
    QCOMPARE(QFile::exists(dir.filePath("x13_000.010")), !yes);
    // Only Model 5's files are deleted; a .013 file remains either way.
    QVERIFY(QFile::exists(dir.filePath("x10_000.013")));
    // After the refresh, Model 5 shows 0 on yes and still 2 on no, and Model 2 shows 3 with the
    // file made after the guide opened.
    QCOMPARE(dialog.modelButton(4)->text(), yes ? QStringLiteral("Borrar\n0\nModelo 5") : QStringLiteral("Borrar\n2\nModelo 5"));
    QCOMPARE(dialog.modelButton(1)->text(), QStringLiteral("Borrar\n3\nModelo 2"));
}

#include "GuideDialogsTest.moc"
