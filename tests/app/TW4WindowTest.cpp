// The grid view's geometry and what it paints, measured on a real widget.
#include "view/TW4Window.h"

#include <QFontMetrics>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>

using bv::Kpoint;
using bv::TW4Window;

namespace {

// Sizes the view so that its client (viewport) is `clientHeight` pixels high.
void setClientHeight(TW4Window& view, int width, int clientHeight) {
    view.resize(width, clientHeight + 40);
    view.show();
    const int extra = view.height() - view.viewport()->height();
    view.resize(width, clientHeight + extra);
    QCoreApplication::processEvents();
}

QImage render(TW4Window& view) {
    QImage img(view.viewport()->size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    view.viewport()->render(&img);
    return img;
}

}  // namespace

class TW4WindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stepsFollowClientHeightAndZoom_data() {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("clientHeight");
        QTest::addColumn<int>("rowStep");
        QTest::addColumn<int>("disc");
        QTest::newRow("10x10 at 600") << 10 << 600 << 54 << 36;
        QTest::newRow("40x40 at 300") << 40 << 300 << 7 << 4;
    }
    void stepsFollowClientHeightAndZoom() {
        QFETCH(int, side);
        QFETCH(int, clientHeight);
        QFETCH(int, rowStep);
        QFETCH(int, disc);
        Kpoint doc(side, side);
        TW4Window view;
        view.setDocument(&doc);
        setClientHeight(view, 700, clientHeight);
        QCOMPARE(view.viewport()->height(), clientHeight);
        render(view);
        QCOMPARE(view.rowStep(), rowStep);
        QCOMPARE(view.colStep(), rowStep);
        QCOMPARE(TW4Window::discDiameter(view.rowStep()), disc);
        // The letter font's character cell is the row step.
        const int cell = QFontMetrics(view.lastLetterFont()).height();
        QVERIFY2(cell <= rowStep && cell >= rowStep - 2, qPrintable(QString::number(cell)));
    }

    void widerWindowKeepsCellSize() {
        Kpoint doc(10, 10);
        TW4Window view;
        view.setDocument(&doc);
        setClientHeight(view, 500, 400);
        render(view);
        const int narrow = view.rowStep();
        setClientHeight(view, 1200, 400);
        render(view);
        QCOMPARE(view.rowStep(), narrow);
    }

    void firstPaintSignalsOnce() {
        Kpoint doc;
        TW4Window view;
        view.setDocument(&doc);
        QSignalSpy spy(&view, &TW4Window::firstPainted);
        setClientHeight(view, 400, 300);
        render(view);
        render(view);
        view.viewport()->repaint();
        QTRY_COMPARE(spy.count(), 1);
        QTest::qWait(20);
        QCOMPARE(spy.count(), 1);
    }
};

QTEST_MAIN(TW4WindowTest)
#include "TW4WindowTest.moc"
