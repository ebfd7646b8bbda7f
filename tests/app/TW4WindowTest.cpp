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

    void bordersLeaveGapsAndTheFrameStaysWhole() {
        Kpoint doc(4, 4);
        doc.cell(2, 1).rightBorder = false;   // gap right of (2,1)
        doc.cell(3, 2).bottomBorder = false;  // gap below (3,2)
        for (int i = 1; i <= 4; ++i) {        // edge flags never open the frame
            doc.cell(4, i).rightBorder = false;
            doc.cell(i, 4).bottomBorder = false;
        }
        doc.setClue(4, 3, "Pista");
        doc.setLetter(1, 2, 'W');
        TW4Window view;
        view.setDocument(&doc);
        setClientHeight(view, 500, 360);
        const QImage img = render(view);
        const int s = view.rowStep();
        const int m = view.margin();
        QCOMPARE(s, static_cast<int>(360 * 1.09 / 6));
        const QRgb black = qRgb(0, 0, 0);
        const QRgb white = qRgb(255, 255, 255);
        const QRgb red = qRgb(200, 0, 0);
        const int mid = s / 2;
        // Vertical line at column 2: open beside row 1, drawn beside row 2.
        QCOMPARE(img.pixel(m + 2 * s, m + mid), white);
        QCOMPARE(img.pixel(m + 2 * s, m + s + mid), black);
        // Horizontal line below row 2: open under column 3, drawn under column 2.
        QCOMPARE(img.pixel(m + 2 * s + mid, m + 2 * s), white);
        QCOMPARE(img.pixel(m + s + mid, m + 2 * s), black);
        // The frame is red and whole on every side, 3 pixels wide.
        for (int k = 0; k < 4; ++k) {
            const int along = m + k * s + mid;
            QCOMPARE(img.pixel(m, along), red);
            QCOMPARE(img.pixel(m + 4 * s, along), red);
            QCOMPARE(img.pixel(m + 4 * s + 1, along), red);
            QCOMPARE(img.pixel(along, m), red);
            QCOMPARE(img.pixel(along, m + 4 * s), red);
            QCOMPARE(img.pixel(along, m + 4 * s - 1), red);
        }
        // Cursor cell (1,1) yellow; the clue cell a black disc at its centre,
        // white in its corner; the letter leaves ink in its cell.
        QCOMPARE(img.pixel(m + mid, m + mid), qRgb(255, 255, 0));
        QCOMPARE(img.pixel(m + 3 * s + mid, m + 2 * s + mid), black);
        QCOMPARE(img.pixel(m + 3 * s + 3, m + 2 * s + 3), white);
        int ink = 0;
        for (int y = m + s + 2; y < m + 2 * s - 1; ++y)
            for (int x = m + 2; x < m + s - 1; ++x)
                if (qGray(img.pixel(x, y)) < 128) ++ink;
        QVERIFY(ink > s);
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
