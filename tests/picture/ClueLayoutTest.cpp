// How clues are set for print: one size per crossword, the largest at which
// every clue fits its part of the cell, hyphenated by the language's
// patterns, never below 6 pt, and a clue that cannot fit reported.
#include "picture/ClueLayout.h"

#include <QtTest>

using namespace bv;

namespace {

// A grid from rows of '#' (clue cells) and letters, its served answers marked.
CrosswordPicture grid(const std::vector<std::string>& rows) {
    CrosswordPicture p;
    p.height = static_cast<int>(rows.size());
    p.width = static_cast<int>(rows[0].size());
    for (const std::string& r : rows)
        for (char ch : r) {
            CrosswordPicture::Cell c;
            c.clue = ch == '#';
            c.letter = c.clue ? 0 : ch;
            p.cells.push_back(c);
        }
    p.markServedAnswers();
    return p;
}

// The lines joined back: hyphens added at line ends removed.
QString joined(const QStringList& lines) {
    QString out;
    for (const QString& l : lines) {
        if (!out.isEmpty() && !out.endsWith(u'-')) out += u' ';
        if (out.endsWith(u'-')) out.chop(1);
        out += l;
    }
    return out;
}

}  // namespace

class ClueLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneClue_data();
    void oneClue();
    void oneSizeForTheCrossword();
    void controlCharactersDropped();
};

void ClueLayoutTest::oneClue_data() {
    QTest::addColumn<QString>("across");  // the clue of the across answer of the corner cell
    QTest::addColumn<QString>("down");    // "" : the corner serves only across
    QTest::addColumn<double>("cellPt");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<bool>("hyphenated");
    QTest::addColumn<double>("minSize");  // the size is at least this
    // A centimetre cell (28 pt), as magazines print.
    QTest::newRow("short") << "Letra B" << "" << 28.0 << true << false << 8.0;
    QTest::newRow("long single word") << "Conquistada" << "" << 28.0 << true << true << 6.0;
    QTest::newRow("long word, demonstrative") << "Demostrativo" << "" << 28.0 << true << true << 6.0;
    QTest::newRow("two clues in one cell") << "Nota musical" << "Vivienda" << 28.0 << true << false << 6.0;
    QTest::newRow("cannot fit") << "Pedantería, brillantez, ostentación y otras muchas cosas más largas"
                                << "Vivienda" << 28.0 << false << false << 0.0;
    QTest::newRow("word no pattern breaks, small cell") << "Xxxxxxxxxxxxxxxxxxxxx" << "" << 20.0 << false << false
                                                        << 0.0;
}

void ClueLayoutTest::oneClue() {
    QFETCH(QString, across);
    QFETCH(QString, down);
    QFETCH(double, cellPt);
    QFETCH(bool, fits);
    QFETCH(bool, hyphenated);
    QFETCH(double, minSize);
    CrosswordPicture p = down.isEmpty() ? grid({"#AB", "#CD"}) : grid({"#AB", "CDE", "FGH"});
    auto& corner = p.cells[0];
    QVERIFY(corner.servesAcross);
    QCOMPARE(corner.servesDown, !down.isEmpty());
    corner.acrossClue = across.toStdString();
    corner.downClue = down.toStdString();
    ClueLayoutOptions o;
    o.cellPt = cellPt;
    const ClueLayout layout = ClueLayout::compute(p, o);
    const SetClue* set = layout.find(0, 0, true);
    QVERIFY(set);
    QCOMPARE(set->fits, fits);
    QCOMPARE(layout.allFit(), fits);
    QVERIFY(layout.pt >= 6.0 && layout.pt <= 8.0);
    QVERIFY2(layout.pt >= minSize, qPrintable(QString::number(layout.pt)));
    // Every clue reads the same once its line-end hyphens are taken out.
    for (const SetClue& s : layout.clues) {
        QVERIFY(!s.lines.isEmpty());
        if (s.fits) QCOMPARE(joined(s.lines), s.text);
    }
    bool broke = false;
    for (qsizetype i = 0; i + 1 < set->lines.size(); ++i) broke |= set->lines[i].endsWith(u'-');
    if (fits) QCOMPARE(broke, hyphenated);
    if (!fits) {
        QCOMPARE(layout.unfit.size(), size_t{1});
        QCOMPARE(&layout.clues[layout.unfit[0]], set);
        QCOMPARE(layout.sizeOf(*set), 6.0);
    }
}

void ClueLayoutTest::oneSizeForTheCrossword() {
    // Short clues alone would be set at 8 pt; the long word brings the whole
    // crossword down to its size, and every fitting clue is set at it.
    CrosswordPicture p = grid({"####", "#ABC", "#DEF", "#GHI"});
    p.cells[1].downClue = "Sol";
    p.cells[2].downClue = "Río";
    p.cells[3].downClue = "Mar";
    p.cells[4].acrossClue = "Conquistadora";
    p.cells[8].acrossClue = "Letra B";
    p.cells[12].acrossClue = "Pez";
    ClueLayoutOptions o;
    o.cellPt = 20;
    const ClueLayout layout = ClueLayout::compute(p, o);
    QCOMPARE(layout.clues.size(), size_t{6});
    QCOMPARE(layout.find(1, 0, false)->fitPt, 8.0);
    QVERIFY(layout.allFit());
    double smallest = 100;
    for (const SetClue& s : layout.clues) {
        smallest = std::min(smallest, s.fitPt);
        QCOMPARE(layout.sizeOf(s), layout.pt);
    }
    QCOMPARE(layout.pt, smallest);
    QVERIFY(layout.pt < 8.0);
    QVERIFY(layout.pt >= 6.0);
    // The same crossword without hyphenation cannot set the long word as large.
    o.language.clear();
    const ClueLayout plain = ClueLayout::compute(p, o);
    QVERIFY2(plain.pt < layout.pt || !plain.allFit(), qPrintable(QString::number(plain.pt)));
}

void ClueLayoutTest::controlCharactersDropped() {
    QCOMPARE(printableText(QStringLiteral("a\u0001b\tc\u007f\u0085d\uFFFEe")), QStringLiteral("ab cde"));
    QCOMPARE(printableText(QString(QChar(0xD800)) + QStringLiteral("x")), QStringLiteral("x"));  // a lone surrogate
    CrosswordPicture p = grid({"#AB", "#CD"});
    p.cells[0].acrossClue = "Bell\x07 y\x1b[31m rojo";
    const ClueLayout layout = ClueLayout::compute(p);
    QCOMPARE(layout.clues.at(0).text, QStringLiteral("Bell y[31m rojo"));
}

QTEST_MAIN(ClueLayoutTest)
#include "ClueLayoutTest.moc"
