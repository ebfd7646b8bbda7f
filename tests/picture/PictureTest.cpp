// The crossword painter and its exporters: reading basic crosswords and
// documents, what lands in the pixels, and files that are whole or absent.
#include "picture/CrosswordPicture.h"
#include "picture/PictureExport.h"

#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using bv::CrosswordPicture;

// Lets QTest carry std::string byte data as a data-column type.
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
    void hostileTargets_data();
    void hostileTargets();
};

void PictureTest::basicText_data() {
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("rows");  // '#' clue, '.' empty, letters
    // CRLF and LF line ends must parse to the same grid.
    QTest::newRow("crlf") << std::string("3\t2\r\nA#B\r\nCDE\r\n") << true << "A#B|CDE";
    QTest::newRow("lf") << std::string("3\t2\nA#B\nCDE\n") << true << "A#B|CDE";
    // The row "A#" is short, so its missing third cell becomes empty. The space in "C E" also
    // becomes an empty cell, shown as '.'.
    QTest::newRow("short row padded") << std::string("3\t2\nA#\nC E\n") << true << "A#.|C.E";
    // A single byte above 127 is read as one Latin-1 letter. It is compared against the QString
    // built from the expected UTF-8 text.
    QTest::newRow("latin1 letter") << std::string("2\t1\n\xD1#\n") << true << QString::fromUtf8("Ñ#");
    QTest::newRow("missing row") << std::string("3\t2\nA#B\n") << false << "";
    QTest::newRow("no tab") << std::string("3 2\nA#B\nCDE\n") << false << "";
    QTest::newRow("zero side") << std::string("0\t2\n") << false << "";
    // A width of 51 is refused, even though the row supplies all 51 letters.
    QTest::newRow("too wide") << std::string("51\t1\n" + std::string(51, 'A') + "\n") << false << "";
    QTest::newRow("empty") << std::string() << false << "";
}

void PictureTest::basicText() {
    QFETCH(std::string, bytes);
    QFETCH(bool, ok);
    QFETCH(QString, rows);
    std::string error;
    // On failure the parser is expected to fill the error out-parameter.
    const auto p = CrosswordPicture::fromBasicText(bytes, &error);
    QCOMPARE(p.has_value(), ok);
    // Every refused input must come with a non-empty reason.
    if (!ok) {
        QVERIFY(!error.empty());
        return;
    }
    QStringList got;
    for (int r = 0; r < p->height; ++r) {
        QString line;
        for (int c = 0; c < p->width; ++c) {
            const auto& cell = p->at(c, r);
            // Rebuilds each row as text: '#' for a clue, '.' for a zero letter, otherwise the
            // letter read as Latin-1. Rows are joined with '|' to match the data column.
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
    // BV_SOURCE_DIR points the test at the data directory in the source tree. Any read failure
    // shows its message.
    const auto p = CrosswordPicture::readFile(BV_SOURCE_DIR "/data/model1.ktd", &error);
    QVERIFY2(p.has_value(), error.c_str());
    QCOMPARE(p->width, 10);
    QCOMPARE(p->height, 10);
    // Only three cells are checked: column 0 in rows 0 and 1 must be clues, and (1, 1) a letter
    // cell.
    QVERIFY(p->at(0, 0).clue);
    QVERIFY(p->at(0, 1).clue);
    QVERIFY(!p->at(1, 1).clue);
}

void PictureTest::pngPixels() {
    // A one-row picture with a clue cell followed by the letter cell A.
    const auto p = CrosswordPicture::fromBasicText("2\t1\n#A\n");
    QVERIFY(p);
    QTemporaryDir dir;
    const QString path = dir.filePath("x.png");
    QString error;
    QVERIFY2(bv::exportPng(*p, path, {}, 40, &error), qPrintable(error));
    QImage img(path);
    // At 40 px per cell the expected size is 2 × 40 + 2 by 1 × 40 + 2.
    QCOMPARE(img.size(), QSize(82, 42));
    // Centre of the clue cell is black, a corner area of the letter cell white,
    // and the letter leaves dark pixels in the middle of its cell.
    QCOMPARE(img.pixelColor(21, 21), QColor(Qt::black));
    // Point (47, 8) is near the letter cell's top-left, away from the glyph.
    QCOMPARE(img.pixelColor(47, 8), QColor(Qt::white));
    int dark = 0;
    // This 22 × 22 square (x 50–71, y 10–31) sits in the middle of the letter cell, where a glyph
    // must leave ink.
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
    // The letter A must appear as SVG text, in either of two text-node forms.
    QVERIFY(s.contains(">A<") || s.contains("A</text>"));

    QVERIFY2(bv::exportPdf(*p, dir.filePath("x.pdf"), {}, &error), qPrintable(error));
    QFile pdf(dir.filePath("x.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray d = pdf.readAll();
    // A PDF header at the start and an EOF marker at the end show the file was written whole.
    QVERIFY(d.startsWith("%PDF-"));
    QVERIFY(d.trimmed().endsWith("%%EOF"));
}

void PictureTest::unwritableLeavesNothing() {
    const auto p = CrosswordPicture::fromBasicText("1\t1\nA\n");
    QVERIFY(p);
    QString error;
    // A target in a nonexistent directory must fail and give a reason.
    QVERIFY(!bv::exportPng(*p, "/nonexistent-dir/x.png", {}, 10, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!bv::exportSvg(*p, "/nonexistent-dir/x.svg", {}, 10, &error));
    QVERIFY(!bv::exportPdf(*p, "/nonexistent-dir/x.pdf", {}, &error));
    // An empty picture is refused before anything is created.
    QTemporaryDir dir;
    // A default-constructed picture is refused, and the check that no file exists shows nothing
    // was created.
    QVERIFY(!bv::exportPng(CrosswordPicture{}, dir.filePath("e.png"), {}, 10, &error));
    QVERIFY(!QFile::exists(dir.filePath("e.png")));
}

// Each exporter, each hostile target: refused with the reason, and the
// directory (and /dev/null) as it was. A full disk comes from the safe-write
// path's fault hook; the old file of that name stays whole.
void PictureTest::hostileTargets_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("target");  // file name in the scratch directory, or an absolute path
    QTest::addColumn<int>("fault");       // errno injected into the write, 0: none
    QTest::addColumn<QString>("error");
    for (const char* f : {"svg", "png", "pdf"}) {
        const QString format = QString::fromLatin1(f);
        // Absolute targets like /dev/null are used as they stand. The other names resolve inside
        // the scratch directory.
        QTest::addRow("%s device", f) << format << "/dev/null" << 0 << "is a character device, not a regular file";
        QTest::addRow("%s fifo", f) << format << "fifo" << 0 << "is a FIFO, not a regular file";
        QTest::addRow("%s directory", f) << format << "sub" << 0 << "is a directory, not a regular file";
        // loop-a and loop-b are symbolic links pointing at each other.
        QTest::addRow("%s loop", f) << format << "loop-a" << 0 << "Too many levels of symbolic links";
        // The expected text is the platform's own message for ENOSPC, whatever its wording.
        QTest::addRow("%s full disk", f) << format << "old" << ENOSPC << QString::fromLatin1(std::strerror(ENOSPC));
    }
}

namespace {
// The hook lambda captures nothing, so each row's injected errno reaches it through this variable.
int gFault = 0;
}

void PictureTest::hostileTargets() {
    QFETCH(QString, format);
    QFETCH(QString, target);
    QFETCH(int, fault);
    QFETCH(QString, error);
    QTemporaryDir dir;
    // Each row builds its fixtures fresh in a new scratch directory: a FIFO, a subdirectory, the
    // link loop and an existing file "old".
    QVERIFY(::mkfifo(dir.filePath("fifo").toLocal8Bit().constData(), 0600) == 0);
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    QVERIFY(QFile::link(dir.filePath("loop-b"), dir.filePath("loop-a")));
    QVERIFY(QFile::link(dir.filePath("loop-a"), dir.filePath("loop-b")));
    {
        QFile old(dir.filePath("old"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old picture");
    }
    // The listing includes hidden and system entries, so a leftover temporary file or a removed
    // entry would show up in the later comparison.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    // Records /dev/null's device number so the test can confirm it is still the same character
    // device afterward.
    struct stat nullBefore {};
    QVERIFY(::stat("/dev/null", &nullBefore) == 0);

    const auto p = CrosswordPicture::fromBasicText("2\t1\nA#\n");
    QVERIFY(p);
    const QString path = target.startsWith('/') ? target : dir.filePath(target);
    gFault = fault;
    // Only the Write step reports the injected errno. A zero for every other step lets those steps
    // run normally.
    bv::TextFile::setFaultHook([](bv::TextFile::Step step, const std::string&) {
        return step == bv::TextFile::Step::Write ? gFault : 0;
    });
    QString why;
    bool ok = true;
    if (format == "svg") ok = bv::exportSvg(*p, path, {}, 10, &why);
    if (format == "png") ok = bv::exportPng(*p, path, {}, 10, &why);
    if (format == "pdf") ok = bv::exportPdf(*p, path, {}, &why);
    // The hook is cleared before any assertion, because a failing check returns early and would
    // otherwise leave the fault in place.
    bv::TextFile::setFaultHook(nullptr);

    QVERIFY(!ok);
    QCOMPARE(why, error);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
    QFile old(dir.filePath("old"));
    QVERIFY(old.open(QIODevice::ReadOnly));
    // The full-disk row targets "old", so its earlier content must survive intact.
    QCOMPARE(old.readAll(), QByteArray("old picture"));
    struct stat nullAfter {};
    QVERIFY(::stat("/dev/null", &nullAfter) == 0);
    QVERIFY(S_ISCHR(nullAfter.st_mode));
    // The rdev comparison shows that /dev/null was not replaced or turned into a regular file.
    QCOMPARE(nullAfter.st_rdev, nullBefore.st_rdev);
}

QTEST_MAIN(PictureTest)
#include "PictureTest.moc"
