// The finished crossword in print and for other programs: clue cells drawn
// with their clues and arrows, the ipuz file read back, PDF options checked.
#include "documents/Answers.h"
#include "documents/Ipuz.h"
#include "picture/FinishedPrint.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include "platform/ScriptedHost.h"

using namespace bv;

namespace {

// The 5 x 5 fixture with a clue for every answer ("Def. de WORD").
Kpoint cluedFixture(std::vector<std::string>* cluesOut = nullptr) {
    // The fixture's text is read from the source tree, and the parsed document is dereferenced
    // directly, so the file must parse.
    std::string basic;
    TextFile::read(BV_SOURCE_DIR "/tests/documents/data/clued.025", basic);
    Kpoint doc = *documentFromBasicText(basic);
    const AnswerList list = findAnswers(doc);
    std::vector<std::string> clues;
    // The clue uses straight quotes; writeClues stores them as typographic ones, as the checks on
    // “ñ” below show.
    for (const Answer& a : list.answers) clues.push_back("Def. de " + a.word + " \"ñ\"");
    writeClues(doc, list, clues);
    // cluesOf returns the clues as the document stores them, not as they were given.
    if (cluesOut) *cluesOut = cluesOf(doc, list);
    return doc;
}

// Model 3 (19 x 25, with its 6 x 6 picture area), letters empty.
CrosswordPicture model3() {
    std::string bytes;
    TextFile::read(BV_SOURCE_DIR "/data/model3.ktd", bytes);
    ScriptedHost quiet;
    Kpoint doc;
    // The lambda decides which bytes are letters: any byte above the space, other than '#'.
    doc.readCrosswordText(bytes, quiet, [](unsigned char b) { return b > ' ' && b != '#'; });
    return CrosswordPicture::fromDocument(doc);
}

}  // namespace

class FinishedPrintTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ipuzReadsBack();
    void clueCellsDrawn();
    void pdfOptions_data();
    void pdfOptions();
    void pictureAreaIsAnEmptyBox();
    void svgOfHostileTextIsXml();
    void ipuzCarriesPlacementAndFurniture();
    void furnitureRoundTrip();
};

void FinishedPrintTest::ipuzReadsBack() {
    std::vector<std::string> clues;
    const Kpoint doc = cluedFixture(&clues);
    const AnswerList list = findAnswers(doc);
    QJsonParseError err{};
    // The title's quotes must be escaped for the JSON to parse.
    const QJsonDocument json =
        QJsonDocument::fromJson(QByteArray::fromStdString(ipuzText(doc, list, clues, "Prueba \"1\"")), &err);
    QCOMPARE(err.error, QJsonParseError::NoError);
    const QJsonObject o = json.object();
    QCOMPARE(o["version"].toString(), QStringLiteral("http://ipuz.org/v2"));
    QCOMPARE(o["kind"].toArray().at(0).toString(), QStringLiteral("http://ipuz.org/crossword#1"));
    QCOMPARE(o["title"].toString(), QStringLiteral("Prueba \"1\""));
    QCOMPARE(o["dimensions"].toObject()["width"].toInt(), 5);
    QCOMPARE(o["dimensions"].toObject()["height"].toInt(), 5);
    // Letters and blocks as in the grid.
    const QJsonArray solution = o["solution"].toArray(), puzzle = o["puzzle"].toArray();
    QCOMPARE(solution.size(), 5);
    // The document counts cells from 1, the JSON arrays from 0.
    for (int y = 1; y <= 5; ++y)
        for (int x = 1; x <= 5; ++x) {
            const QJsonValue s = solution.at(y - 1).toArray().at(x - 1);
            const QJsonValue p = puzzle.at(y - 1).toArray().at(x - 1);
            // Clue cells are "#" in both grids. Letter cells hold the letter in the solution and
            // the clue number, if any, in the puzzle.
            if (doc.isClue(x, y)) {
                QCOMPARE(s.toString(), QStringLiteral("#"));
                QCOMPARE(p.toString(), QStringLiteral("#"));
            } else {
                QCOMPARE(s.toString(), QString(QChar::fromLatin1(doc.letterOf(x, y))));
            }
        }
    // Every clue under the number of its answer's first cell.
    const QJsonObject c = o["clues"].toObject();
    QCOMPARE(c["Across"].toArray().size() + c["Down"].toArray().size(), static_cast<qsizetype>(list.answers.size()));
    qsizetype across = 0, down = 0;
    for (size_t i = 0; i < list.answers.size(); ++i) {
        const Answer& a = list.answers[i];
        const bool isAcross = a.direction == Answer::Direction::Across;
        // Separate across and down counters walk their arrays in answer-list order, so each
        // direction's list must follow that order.
        const QJsonArray entry = c[isAcross ? "Across" : "Down"].toArray().at(isAcross ? across++ : down++).toArray();
        QCOMPARE(entry.at(1).toString(), QString::fromStdString(clues[i]));
        // The number beside a clue matches the number printed in its answer's first cell, which is
        // 1-based row and column.
        QCOMPARE(entry.at(0).toInt(), puzzle.at(a.row - 1).toArray().at(a.column - 1).toInt());
        QVERIFY(entry.at(0).toInt() > 0);
    }
    // The straight quotes of the fixture's clues came back typographic.
    QVERIFY(QString::fromStdString(clues[0]).contains(QStringLiteral("“ñ”")));
}

void FinishedPrintTest::clueCellsDrawn() {
    // picture.at counts from 0, so (2, 2) is the document's cell (3, 3).
    const CrosswordPicture picture = CrosswordPicture::fromDocument(cluedFixture());
    // (3,3) serves SA across and SA down; (1,1) serves nothing.
    const auto& split = picture.at(2, 2);
    QVERIFY(split.servesAcross && split.servesDown);
    QCOMPARE(split.acrossClue, std::string("Def. de SA “ñ”"));
    QCOMPARE(split.downClue, std::string("Def. de SA “ñ”"));
    QVERIFY(!picture.at(0, 0).servesAcross && !picture.at(0, 0).servesDown);

    QTemporaryDir dir;
    PrintOptions o;
    o.cellMm = 20;
    o.dpi = 100;
    const QString png = dir.filePath("p.png");
    QString error;
    QVERIFY2(printPng(picture, png, o, &error), qPrintable(error));
    QImage img(png);
    QVERIFY(!img.isNull());
    // Dots per metre times 0.0254 gives dots per inch, so the PNG records the 100 dpi asked for.
    QCOMPARE(qRound(img.dotsPerMeterX() * 0.0254), 100);
    // The grid sits one pixel in from each edge: 20 mm at 100 dpi is about 79 px a cell. `at` maps
    // fractional cell coordinates to pixels.
    const double cell = (img.width() - 2) / 5.0;
    auto at = [&](double cx, double cy) { return img.pixelColor(static_cast<int>(1 + cx * cell), static_cast<int>(1 + cy * cell)); };
    // A cell serving nothing stays black; a serving one is light with dark
    // text in it and the split line across its middle.
    QVERIFY(at(0.5, 0.5).lightness() < 40);
    // Upper-left part of the split cell: light background.
    QVERIFY(at(2.1, 2.25).lightness() > 200);
    int dark = 0;
    // Scans the upper half less 2 px, so the split line in the middle is not counted as text.
    for (int px = 0; px < static_cast<int>(cell); ++px)
        for (int py = 0; py < static_cast<int>(cell / 2) - 2; ++py)
            if (img.pixelColor(static_cast<int>(1 + 2 * cell) + px, static_cast<int>(1 + 2 * cell) + py).lightness() < 100)
                ++dark;
    QVERIFY2(dark > 20, "no text or arrow in the across half");
    // The across arrow points at the answer: from the right edge into the
    // answer's first cell, halfway down the upper half.
    QVERIFY(at(3.03, 2.25).lightness() < 128);
    // The down arrow: from the bottom edge into the cell below, in the middle.
    QVERIFY(at(2.5, 3.03).lightness() < 128);
    // Letters are left out of the puzzle.
    QVERIFY(at(1.5, 1.5).lightness() > 200);
}

void FinishedPrintTest::pdfOptions_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<double>("margin");
    QTest::addColumn<bool>("ok");
    // A5 is 148 mm wide, so two 90 mm margins leave no room and the print is refused.
    QTest::newRow("A4") << "A4" << 15.0 << true;
    QTest::newRow("letter, no margin") << "letter" << 0.0 << true;
    QTest::newRow("unknown size") << "B17" << 10.0 << false;
    QTest::newRow("negative margin") << "A4" << -1.0 << false;
    QTest::newRow("margin past the page") << "A5" << 90.0 << false;
}

void FinishedPrintTest::pdfOptions() {
    QFETCH(QString, page);
    QFETCH(double, margin);
    QFETCH(bool, ok);
    QTemporaryDir dir;
    const QString path = dir.filePath("x.pdf");
    PrintOptions o;
    o.pageSize = page;
    o.marginMm = margin;
    // The solution page makes two pages in all, which the page count below expects.
    o.solutionPage = true;
    QString error;
    QCOMPARE(printPdf(CrosswordPicture::fromDocument(cluedFixture()), path, o, &error), ok);
    QCOMPARE(QFile::exists(path), ok);  // a refused print leaves no file
    if (ok) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // "/Type /Pages" also contains "/Type /Page", so its count is subtracted to leave only the
        // page objects.
        QCOMPARE(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), 2);
    } else {
        QVERIFY(!error.isEmpty());
    }
}

void FinishedPrintTest::pictureAreaIsAnEmptyBox() {
    const CrosswordPicture picture = model3();
    // Areas are given in zero-based cell rows and columns.
    const auto areas = picture.pictureAreas();
    QVERIFY(!areas.empty());
    const auto& a = areas.front();
    QVERIFY2(a.width >= 6 && a.height >= 6, qPrintable(QStringLiteral("%1 x %2").arg(a.width).arg(a.height)));
    QTemporaryDir dir;
    PrintOptions o;
    o.cellMm = 8;
    o.dpi = 60;
    const QString png = dir.filePath("m.png");
    QString error;
    QVERIFY2(printPng(picture, png, o, &error), qPrintable(error));
    QImage img(png);
    QVERIFY(!img.isNull());
    // The renderer's geometry redone: 8 mm at 60 dpi is 18.9, rounded to 19 px, and the margin is
    // max(2, 1) = 2 px.
    const int cell = static_cast<int>(std::lround(8 / 25.4 * 60));
    const int margin = std::max(2, cell / 10);
    // Inside the area: white, no cell lines, not black.
    int dark = 0, all = 0;
    // Staying 3 px inside each side keeps the frame's lines out of the count.
    for (int y = margin + a.row * cell + 3; y < margin + (a.row + a.height) * cell - 3; ++y)
        for (int x = margin + a.col * cell + 3; x < margin + (a.col + a.width) * cell - 3; ++x, ++all)
            if (img.pixelColor(x, y).lightness() < 128) ++dark;
    QVERIFY(all > 0);
    QCOMPARE(dark, 0);
    // Its frame is drawn: dark along its left edge.
    const int edgeX = margin + a.col * cell;
    int edge = 0;
    for (int y = margin + a.row * cell; y < margin + (a.row + a.height) * cell; ++y)
        for (int dx = -1; dx <= 1; ++dx)
            if (img.pixelColor(edgeX + dx, y).lightness() < 128) {
                ++edge;
                break;
            }
    // The frame must be dark within a pixel of the left edge on more than nine tenths of the
    // area's rows.
    QVERIFY(edge > a.height * cell * 9 / 10);
    // A PDF page of it has no black box either: the solution tints clue cells grey.
    o.solution = true;
    QVERIFY(printPng(picture, png, o, &error));
    img.load(png);
    // (col * 2 + width) * cell / 2 is the area's centre, (col + width / 2) cells in.
    const QColor mid = img.pixelColor(margin + (a.col * 2 + a.width) * cell / 2, margin + (a.row * 2 + a.height) * cell / 2);
    QVERIFY(mid.lightness() > 240);
}

void FinishedPrintTest::svgOfHostileTextIsXml() {
    std::string basic;
    TextFile::read(BV_SOURCE_DIR "/tests/documents/data/clued.025", basic);
    Kpoint doc = *documentFromBasicText(basic);
    const AnswerList list = findAnswers(doc);
    // Control characters, markup, a CDATA end, an XML declaration, a comment and a character
    // reference; any of them could break the XML if passed through.
    const std::vector<std::string> hostile = {"bell\x07 <b>&amp;</b>", "esc\x1b[31m ]]> \"q\" 'a'",
                                              "nul\x01\x02\x1f\x7f", "\xc2\x85" "C1 control", "<?xml?>",
                                              "<!-- -->", "&#0;", "\xef\xbf\xbe non-character"};
    std::vector<std::string> clues;
    // The hostile texts repeat in turn until every answer has a clue.
    for (size_t i = 0; i < list.answers.size(); ++i) clues.push_back(hostile[i % hostile.size()]);
    writeClues(doc, list, clues);
    const CrosswordPicture picture = CrosswordPicture::fromDocument(doc);
    QTemporaryDir dir;
    const QString path = dir.filePath("h.svg");
    PrintOptions o;
    // The title adds markup characters and two control characters after a space.
    o.title = QStringLiteral("Título <&> \"x\" ") + QChar(1) + QChar(0x1b);
    o.cellMm = 12;
    QString error;
    QVERIFY2(printSvg(picture, path, o, &error), qPrintable(error));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    double width = 0, height = 0;
    QStringList viewBox;
    QString title;
    // The streaming reader reports the first point where the file is not well-formed XML.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("svg")) {
            width = xml.attributes().value("width").toString().remove("mm").toDouble();
            height = xml.attributes().value("height").toString().remove("mm").toDouble();
            viewBox = xml.attributes().value("viewBox").toString().split(u' ');
        }
        if (xml.isStartElement() && xml.name() == QLatin1String("title")) title = xml.readElementText();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // The markup characters survive as text, while the control characters and the space before
    // them are gone.
    QCOMPARE(title, QStringLiteral("Título <&> \"x\""));
    // The size is the viewBox in millimetres, the viewBox larger than the grid
    // so that the outer frame is whole.
    QCOMPARE(viewBox.size(), 4);
    QCOMPARE(width, viewBox[2].toDouble());
    QCOMPARE(height, viewBox[3].toDouble());
    // Five 12 mm cells make 60 mm; the picture must be larger than that by more than 12/28 mm, so
    // the outer frame is not cut off.
    QVERIFY(width > 5 * 12 + 12 / 28.0 && height > 5 * 12 + 12 / 28.0);
}

void FinishedPrintTest::ipuzCarriesPlacementAndFurniture() {
    std::vector<std::string> clues;
    const Kpoint doc = cluedFixture(&clues);
    const AnswerList list = findAnswers(doc);
    // A clue as typed keeps what a crossword file could not hold.
    clues[0] = "Ωmega “ok” €";
    PageFurniture f;
    f.title = "Autodefinido";
    f.author = "Ana Ruiz";
    f.number = "Nº 112";
    QJsonParseError err{};
    const QJsonObject o =
        QJsonDocument::fromJson(QByteArray::fromStdString(ipuzText(doc, list, clues, f, 2026)), &err).object();
    QCOMPARE(err.error, QJsonParseError::NoError);
    QCOMPARE(o["clueplacement"].toString(), QStringLiteral("blocks"));
    QCOMPARE(o["title"].toString(), QStringLiteral("Autodefinido"));
    QCOMPARE(o["author"].toString(), QStringLiteral("Ana Ruiz"));
    QCOMPARE(o["copyright"].toString(), QStringLiteral("© 2026 Ana Ruiz"));
    QCOMPARE(o["uniqueid"].toString(), QStringLiteral("Nº 112"));
    const QJsonArray across = o["clues"].toObject()["Across"].toArray();
    QCOMPARE(across.at(0).toArray().at(1).toString(), QStringLiteral("Ωmega “ok” €"));
    // Without furniture: a title all the same, no author or copyright.
    const QJsonObject bare =
        QJsonDocument::fromJson(QByteArray::fromStdString(ipuzText(doc, list, clues, PageFurniture{}))).object();
    // Without a title, a default one is written.
    QCOMPARE(bare["title"].toString(), QStringLiteral("Crucigrama"));
    QVERIFY(!bare.contains("author") && !bare.contains("copyright"));
    QCOMPARE(bare["clueplacement"].toString(), QStringLiteral("blocks"));
}

void FinishedPrintTest::furnitureRoundTrip() {
    QTemporaryDir dir;
    // sidePath derives the furniture file's path from the document's path.
    const std::string side = PageFurniture::sidePath(dir.filePath("x.ktd").toStdString());
    // Fields in order: title, author, number.
    PageFurniture f{"Autodefinido «verano»", "Ana Ruiz", "12/08/2026"};
    std::string why;
    QVERIFY(f.write(side, &why));
    const auto back = PageFurniture::read(side, &why);
    QVERIFY2(back, why.c_str());
    QCOMPARE(*back, f);
    // The page shows it: the PDF's text holds title, author and number.
    PrintOptions o;
    o.title = QString::fromStdString(back->title);
    o.author = QString::fromStdString(back->author);
    o.number = QString::fromStdString(back->number);
    const QString pdf = dir.filePath("f.pdf");
    QString error;
    QVERIFY2(printPdf(CrosswordPicture::fromDocument(cluedFixture()), pdf, o, &error), qPrintable(error));
    QProcess text;
    // pdftotext writes the PDF's text to standard output when given "-"; the test waits at most 30
    // seconds for it.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    // The face sets "fi" as a ligature.
    const QString page = QString::fromUtf8(text.readAllStandardOutput()).replace(QChar(0xFB01), QStringLiteral("fi"));
    for (const char* want : {"Autodefinido «verano»", "Ana Ruiz", "12/08/2026"})
        QVERIFY2(page.contains(QString::fromUtf8(want)), want);
    // Empty furniture removes the side file rather than leaving a stale one.
    QVERIFY(PageFurniture{}.write(side, &why));
    // Writing empty furniture removes the side file.
    QVERIFY(!QFile::exists(QString::fromStdString(side)));
    // Reading a missing side file gives empty furniture rather than a failure, so the dereference
    // is valid.
    QCOMPARE(*PageFurniture::read(side), PageFurniture{});
}

QTEST_MAIN(FinishedPrintTest)
#include "FinishedPrintTest.moc"
