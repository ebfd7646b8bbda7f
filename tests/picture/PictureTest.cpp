// The crossword painter and its exporters: reading basic crosswords and
// documents, what lands in the pixels, and files that are whole or absent.
#include "picture/CrosswordPicture.h"
#include "picture/PictureExport.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using bv::CrosswordPicture;

Q_DECLARE_METATYPE(std::string)

class PictureTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void basicText_data();
    void basicText();
    void documentModel();
    void pngPixels();
    void svgAndPdfWhole();
    void unwritableLeavesNothing();
};

void PictureTest::basicText_data() {
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("rows");  // '#' clue, '.' empty, letters
    QTest::newRow("crlf") << std::string("3\t2\r\nA#B\r\nCDE\r\n") << true << "A#B|CDE";
    QTest::newRow("lf") << std::string("3\t2\nA#B\nCDE\n") << true << "A#B|CDE";
    QTest::newRow("short row padded") << std::string("3\t2\nA#\nC E\n") << true << "A#.|C.E";
    QTest::newRow("latin1 letter") << std::string("2\t1\n\xD1#\n") << true << QString::fromUtf8("Ñ#");
    QTest::newRow("missing row") << std::string("3\t2\nA#B\n") << false << "";
    QTest::newRow("no tab") << std::string("3 2\nA#B\nCDE\n") << false << "";
    QTest::newRow("zero side") << std::string("0\t2\n") << false << "";
    QTest::newRow("too wide") << std::string("51\t1\n" + std::string(51, 'A') + "\n") << false << "";
    QTest::newRow("empty") << std::string() << false << "";
}

void PictureTest::basicText() {
    QFETCH(std::string, bytes);
    QFETCH(bool, ok);
    QFETCH(QString, rows);
    std::string error;
    const auto p = CrosswordPicture::fromBasicText(bytes, &error);
    QCOMPARE(p.has_value(), ok);
    if (!ok) {
        QVERIFY(!error.empty());
        return;
    }
    QStringList got;
    for (int r = 0; r < p->height; ++r) {
        QString line;
        for (int c = 0; c < p->width; ++c) {
            const auto& cell = p->at(c, r);
            line += cell.clue ? QChar('#') : cell.letter == 0 ? QChar('.') : QChar::fromLatin1(cell.letter);
        }
        got << line;
    }
    QCOMPARE(got.join('|'), rows);
}

void PictureTest::documentModel() {
    // The shipped model 1 is a 10 x 10 grid whose top row is all clue cells
    // and whose (1,2) cell is a clue cell followed by letter cells.
    std::string error;
    const auto p = CrosswordPicture::readFile(BV_SOURCE_DIR "/data/model1.ktd", &error);
    QVERIFY2(p.has_value(), error.c_str());
    QCOMPARE(p->width, 10);
    QCOMPARE(p->height, 10);
    QVERIFY(p->at(0, 0).clue);
    QVERIFY(p->at(0, 1).clue);
    QVERIFY(!p->at(1, 1).clue);
}

void PictureTest::pngPixels() {
    const auto p = CrosswordPicture::fromBasicText("2\t1\n#A\n");
    QVERIFY(p);
    QTemporaryDir dir;
    const QString path = dir.filePath("x.png");
    QString error;
    QVERIFY2(bv::exportPng(*p, path, {}, 40, &error), qPrintable(error));
    QImage img(path);
    QCOMPARE(img.size(), QSize(82, 42));
    // Centre of the clue cell is black, a corner area of the letter cell white,
    // and the letter leaves dark pixels in the middle of its cell.
    QCOMPARE(img.pixelColor(21, 21), QColor(Qt::black));
    QCOMPARE(img.pixelColor(47, 8), QColor(Qt::white));
    int dark = 0;
    for (int y = 10; y < 32; ++y)
        for (int x = 50; x < 72; ++x) dark += img.pixelColor(x, y).lightness() < 100;
    QVERIFY(dark > 10);

    // Without letters the letter cell stays white.
    QVERIFY(bv::exportPng(*p, path, bv::PaintOptions{.letters = false}, 40, &error));
    img.load(path);
    dark = 0;
    for (int y = 10; y < 32; ++y)
        for (int x = 50; x < 72; ++x) dark += img.pixelColor(x, y).lightness() < 100;
    QCOMPARE(dark, 0);
}

void PictureTest::svgAndPdfWhole() {
    const auto p = CrosswordPicture::fromBasicText("3\t2\nA#B\nCDE\n");
    QVERIFY(p);
    QTemporaryDir dir;
    QString error;
    QVERIFY2(bv::exportSvg(*p, dir.filePath("x.svg"), {}, 32, &error), qPrintable(error));
    QFile svg(dir.filePath("x.svg"));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray s = svg.readAll();
    QVERIFY(s.contains("<svg"));
    QVERIFY(s.trimmed().endsWith("</svg>"));
    QVERIFY(s.contains(">A<") || s.contains("A</text>"));

    QVERIFY2(bv::exportPdf(*p, dir.filePath("x.pdf"), {}, &error), qPrintable(error));
    QFile pdf(dir.filePath("x.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray d = pdf.readAll();
    QVERIFY(d.startsWith("%PDF-"));
    QVERIFY(d.trimmed().endsWith("%%EOF"));
}

void PictureTest::unwritableLeavesNothing() {
    const auto p = CrosswordPicture::fromBasicText("1\t1\nA\n");
    QVERIFY(p);
    QString error;
    QVERIFY(!bv::exportPng(*p, "/nonexistent-dir/x.png", {}, 10, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!bv::exportSvg(*p, "/nonexistent-dir/x.svg", {}, 10, &error));
    QVERIFY(!bv::exportPdf(*p, "/nonexistent-dir/x.pdf", {}, &error));
    // An empty picture is refused before anything is created.
    QTemporaryDir dir;
    QVERIFY(!bv::exportPng(CrosswordPicture{}, dir.filePath("e.png"), {}, 10, &error));
    QVERIFY(!QFile::exists(dir.filePath("e.png")));
}

QTEST_MAIN(PictureTest)
#include "PictureTest.moc"
