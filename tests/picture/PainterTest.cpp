// The one grid painter in its two looks, painted into images: which pixels a
// clue cell, a letter cell, a border gap, the frame, the cursor and a
// highlight leave, and where a fitted grid lies.
#include "picture/CrosswordPainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>

using bv::CrosswordPainter;
using bv::CrosswordPicture;
using bv::GridGeometry;
using bv::PaintOptions;

namespace {

// 3 x 2:   A # B
//          # C .
// A has neither its right nor its bottom border.
CrosswordPicture sample() {
    // The header gives width 3 and height 2. The space in the second row becomes the empty letter
    // cell at (2, 1), which the cursor and emptiness checks below rely on.
    const auto p = CrosswordPicture::fromBasicText("3\t2\nA#B\n#C \n");
    CrosswordPicture picture = *p;
    // Clearing both borders of the first cell (A) gives the grid view the gaps these rows test
    // for: one right of A and one below A. The print look must still draw a line in both places.
    picture.cells[0].rightBorder = false;
    picture.cells[0].bottomBorder = false;
    return picture;
}

// Grid margin in pixels. The painted image is 10 + 3 × 30 + 10 = 110 px wide and 10 + 2 × 30 + 10
// = 80 px high.
constexpr int kOrigin = 10;
constexpr int kStep = 30;

// Maps a row's look name to paint options. A "view" prefix selects the grid view, and anything
// else keeps the default (print) options. At most one suffix matches, because each suffix test is
// on the end of the name. The cursor sits on the empty cell (2, 1), and the highlight covers
// column 2 in both rows.
PaintOptions look(const QString& name) {
    PaintOptions o = name.startsWith(QLatin1String("view")) ? PaintOptions::gridView() : PaintOptions{};
    if (name.endsWith(QLatin1String("+cursor"))) o.cursor = QPoint(2, 1);
    if (name.endsWith(QLatin1String("+highlight"))) o.highlight = {QPoint(2, 0), QPoint(2, 1)};
    if (name.endsWith(QLatin1String("+blank"))) o.letters = false;
    return o;
}

// Cell (c, r) spans x from 10 + 30c to 10 + 30(c + 1), and y likewise with r. For example, cell
// (2, 1) covers x 70–100 and y 40–70.
QImage paint(const CrosswordPicture& picture, const PaintOptions& options) {
    QImage img(kOrigin * 2 + 3 * kStep, kOrigin * 2 + 2 * kStep, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    CrosswordPainter(picture).paint(p, GridGeometry{QPointF(kOrigin, kOrigin), kStep, kStep}, options);
    return img;
}

// Dark pixels inside cell (col, row), its lines left out.
int ink(const QImage& img, int col, int row) {
    // Counts pixels with gray below 128 in a 24 × 24 square. The square is 3 px in from every cell
    // edge, so lines and frames are never counted. For cell (2, 1) it covers x 73–96 and y 43–66.
    int n = 0;
    for (int y = kOrigin + row * kStep + 3; y < kOrigin + (row + 1) * kStep - 3; ++y)
        for (int x = kOrigin + col * kStep + 3; x < kOrigin + (col + 1) * kStep - 3; ++x)
            if (qGray(img.pixel(x, y)) < 128) ++n;
    return n;
}

}  // namespace

class PainterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pixels_data() {
        QTest::addColumn<QString>("look");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("expected");  // dark, light, red, yellow, tinted
        const int mid = kStep / 2;
        // Turns a cell and an offset from its top-left corner into an image point. For example,
        // cell(1, 0, 15, 15) gives (55, 25).
        auto cell = [&](int col, int row, int dx, int dy) {
            return QPoint(kOrigin + col * kStep + dx, kOrigin + row * kStep + dy);
        };
        // Pictures: clue cells filled whole, every cell framed whatever its borders.
        QTest::newRow("print: clue cell centre") << "print" << cell(1, 0, mid, mid) << "dark";
        QTest::newRow("print: clue cell corner") << "print" << cell(1, 0, 3, 3) << "dark";
        QTest::newRow("print: empty letter cell") << "print" << cell(2, 1, mid, mid) << "light";
        // Point (40, 25) lies on the shared edge of A and the clue cell. A has no right border,
        // yet the print look still draws the line there.
        QTest::newRow("print: frame where no border") << "print" << cell(1, 0, 0, mid) << "dark";
        // Point (25, 7) is three pixels above the grid, outside every cell, so print must leave
        // the margin white.
        QTest::newRow("print: no outer frame colour") << "print" << cell(0, 0, mid, -3) << "light";
        // The grid view: clue discs, lines only where a border is, red frame.
        QTest::newRow("view: disc centre") << "view" << cell(0, 1, mid, mid) << "dark";
        // Point (13, 43) is near the clue cell's corner, which the round disc does not reach.
        QTest::newRow("view: disc leaves the corner") << "view" << cell(0, 1, 3, 3) << "light";
        // This is the same point that is dark in print. In the view it is light, because A's right
        // border is off.
        QTest::newRow("view: gap right of A") << "view" << cell(1, 0, 0, mid) << "light";
        QTest::newRow("view: line right of the clue") << "view" << cell(2, 0, 0, mid) << "dark";
        // Point (25, 40) is the edge between A and the clue cell below it, where A's bottom border
        // is off.
        QTest::newRow("view: gap below A") << "view" << cell(0, 1, mid, 0) << "light";
        QTest::newRow("view: line below B") << "view" << cell(2, 1, mid, 0) << "dark";
        QTest::newRow("view: frame left") << "view" << cell(0, 0, 0, mid) << "red";
        // Row 2 does not exist, so this point is (55, 71), one pixel below the grid's bottom edge
        // at y = 70. The frame must reach out that far.
        QTest::newRow("view: frame bottom, 3 px") << "view" << cell(1, 2, mid, 1) << "red";
        QTest::newRow("view: cursor cell") << "view+cursor" << cell(2, 1, mid, mid) << "yellow";
        // Point (70, 55) is the cursor cell's left edge. The yellow fill must not paint over the
        // border line.
        QTest::newRow("view: cursor clear of the line") << "view+cursor" << cell(2, 1, 0, mid) << "dark";
        // Point (73, 37) is inside B near its bottom. The cursor, set on (2, 1), must not spill
        // upward into it.
        QTest::newRow("view: no cursor elsewhere") << "view+cursor" << cell(2, 0, 3, kStep - 3) << "light";
        // The designer's highlight tints over the cells.
        QTest::newRow("print: highlighted cell") << "print+highlight" << cell(2, 1, mid, mid) << "tinted";
        // Point (74, 14) is inside B but clear of where its letter is drawn, so the tint is seen
        // rather than glyph ink.
        QTest::newRow("print: highlighted letter cell") << "print+highlight" << cell(2, 0, 4, 4) << "tinted";
    }
    void pixels() {
        QFETCH(QString, look);
        QFETCH(QPoint, at);
        QFETCH(QString, expected);
        const QColor c = paint(sample(), ::look(look)).pixelColor(at);
        // The exact frame red and cursor yellow are tested first, then a bluish tint (blue
        // exceeding red by more than 40), then gray thresholds. A colour with gray between 100 and
        // 200 falls through to its hex name, so the comparison fails and shows the actual colour.
        const QString got = c == QColor(200, 0, 0)     ? QStringLiteral("red")
                            : c == QColor(255, 255, 0) ? QStringLiteral("yellow")
                            : c.blue() > c.red() + 40  ? QStringLiteral("tinted")
                            : qGray(c.rgb()) < 100     ? QStringLiteral("dark")
                            : qGray(c.rgb()) > 200     ? QStringLiteral("light")
                                                       : c.name();
        QCOMPARE(got, expected);
    }

    void lettersOnlyWhenAsked_data() {
        QTest::addColumn<QString>("look");
        QTest::addColumn<bool>("letters");
        QTest::newRow("print") << "print" << true;
        QTest::newRow("print, blank") << "print+blank" << false;
        QTest::newRow("view") << "view" << true;
        QTest::newRow("view, blank") << "view+blank" << false;
    }
    void lettersOnlyWhenAsked() {
        QFETCH(QString, look);
        QFETCH(bool, letters);
        const QImage img = paint(sample(), ::look(look));
        // The letter cells A, B and C count as lettered when they hold more than 30 dark pixels.
        // Each one must match the row's letters flag.
        for (const QPoint cell : {QPoint(0, 0), QPoint(2, 0), QPoint(1, 1)})
            QVERIFY2((ink(img, cell.x(), cell.y()) > kStep) == letters,
                     qPrintable(QStringLiteral("cell %1,%2").arg(cell.x()).arg(cell.y())));
        // Zero dark pixels is expected whether or not letters are painted.
        QCOMPARE(ink(img, 2, 1), 0);  // the empty letter cell stays empty
    }

    void fitCentresSquareCells_data() {
        QTest::addColumn<QRectF>("target");
        QTest::addColumn<QRectF>("grid");
        // 3 x 2 cells: the height limits a wide target, the width a tall one.
        QTest::newRow("wide") << QRectF(0, 0, 200, 100) << QRectF(25, 0, 150, 100);
        // The step is min(90 / 3, 200 / 2) = 30, so the grid is 90 × 60. Centred vertically, it
        // starts at y = 10 + (200 − 60) / 2 = 80.
        QTest::newRow("tall") << QRectF(10, 10, 90, 200) << QRectF(10, 80, 90, 60);
        // A zero-width target yields an empty grid rect, and the test stops before fitting.
        QTest::newRow("empty") << QRectF(0, 0, 0, 50) << QRectF();
    }
    void fitCentresSquareCells() {
        QFETCH(QRectF, target);
        QFETCH(QRectF, grid);
        const CrosswordPainter painter(sample());
        QCOMPARE(painter.gridRect(target), grid);
        if (grid.isEmpty()) return;
        const GridGeometry g = painter.fit(target);
        QCOMPARE(g.colStep, g.rowStep);
        // A point inside cell (2, 1) is found there again.
        QCOMPARE(painter.cellAt(target, g.cellRect(2, 1).center()), QPoint(2, 1));
        // A point one pixel above and left of the grid lies in no cell, so cellAt reports (-1,
        // -1).
        QCOMPARE(painter.cellAt(target, grid.topLeft() - QPointF(1, 1)), QPoint(-1, -1));
    }

    // Sets a distinctive pen, brush, antialiasing off and the current font. Both paint overloads
    // must hand all of these back unchanged, even with the grid view and a highlight.
    void painterStateKept() {
        QImage img(100, 100, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setPen(QPen(Qt::green, 3));
        p.setBrush(Qt::blue);
        p.setRenderHint(QPainter::Antialiasing, false);
        const QFont font = p.font();
        PaintOptions o = PaintOptions::gridView();
        o.highlight = {QPoint(0, 0)};
        CrosswordPainter(sample()).paint(p, GridGeometry{QPointF(5, 5), 20, 20}, o);
        // This overload is given a target rectangle instead of an explicit geometry, and uses
        // default options.
        CrosswordPainter(sample()).paint(p, QRectF(0, 0, 100, 100));
        QCOMPARE(p.pen(), QPen(Qt::green, 3));
        QCOMPARE(p.brush(), QBrush(Qt::blue));
        QVERIFY(!p.testRenderHint(QPainter::Antialiasing));
        QCOMPARE(p.font(), font);
    }
};

QTEST_MAIN(PainterTest)
#include "PainterTest.moc"
