// The finished crossword in print and for other programs: clue cells drawn
// with their clues and arrows, the ipuz file read back, PDF options checked.
#include "documents/Answers.h"
#include "documents/Ipuz.h"
#include "picture/FinishedPrint.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace bv;

namespace {

// The 5 x 5 fixture with a clue for every answer ("Def. de WORD").
Kpoint cluedFixture(std::vector<std::string>* cluesOut = nullptr) {
    std::string basic;
    TextFile::read(BV_SOURCE_DIR "/tests/documents/data/clued.025", basic);
    Kpoint doc = *documentFromBasicText(basic);
    const AnswerList list = findAnswers(doc);
    std::vector<std::string> clues;
    for (const Answer& a : list.answers) clues.push_back("Def. de " + a.word + " \"ñ\"");
    writeClues(doc, list, clues);
    if (cluesOut) *cluesOut = cluesOf(doc, list);
    return doc;
}

}  // namespace

class FinishedPrintTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ipuzReadsBack();
    void clueCellsDrawn();
    void pdfOptions_data();
    void pdfOptions();
};

void FinishedPrintTest::ipuzReadsBack() {
    std::vector<std::string> clues;
    const Kpoint doc = cluedFixture(&clues);
    const AnswerList list = findAnswers(doc);
    QJsonParseError err{};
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
    for (int y = 1; y <= 5; ++y)
        for (int x = 1; x <= 5; ++x) {
            const QJsonValue s = solution.at(y - 1).toArray().at(x - 1);
            const QJsonValue p = puzzle.at(y - 1).toArray().at(x - 1);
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
        const QJsonArray entry = c[isAcross ? "Across" : "Down"].toArray().at(isAcross ? across++ : down++).toArray();
        QCOMPARE(entry.at(1).toString(), QString::fromStdString(clues[i]));
        QCOMPARE(entry.at(0).toInt(), puzzle.at(a.row - 1).toArray().at(a.column - 1).toInt());
        QVERIFY(entry.at(0).toInt() > 0);
    }
    QVERIFY(QString::fromStdString(clues[0]).contains(QStringLiteral("“ñ”")));
}

void FinishedPrintTest::clueCellsDrawn() {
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
    QCOMPARE(qRound(img.dotsPerMeterX() * 0.0254), 100);
    const double cell = (img.width() - 2) / 5.0;
    auto at = [&](double cx, double cy) { return img.pixelColor(static_cast<int>(1 + cx * cell), static_cast<int>(1 + cy * cell)); };
    // A cell serving nothing stays black; a serving one is light with dark
    // text in it and the split line across its middle.
    QVERIFY(at(0.5, 0.5).lightness() < 40);
    QVERIFY(at(2.1, 2.25).lightness() > 200);
    int dark = 0;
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
    o.solutionPage = true;
    QString error;
    QCOMPARE(printPdf(CrosswordPicture::fromDocument(cluedFixture()), path, o, &error), ok);
    QCOMPARE(QFile::exists(path), ok);  // a refused print leaves no file
    if (ok) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        QCOMPARE(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), 2);
    } else {
        QVERIFY(!error.isEmpty());
    }
}

QTEST_MAIN(FinishedPrintTest)
#include "FinishedPrintTest.moc"
