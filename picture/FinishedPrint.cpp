/*
 * Turns a finished crossword into files for print: a PDF with heading, puzzle grid and an optional
 * solution, and an SVG or PNG holding one grid alone. geometryOf places the heading, the puzzle
 * and the solution band on the printable area in points. layoutFor sets every clue once for the
 * cell size that placement gives, so under printFinished the PDF, SVG, PNG and the unfit report
 * all break clues the same way. Each output is painted by CrosswordPainter with puzzlePaint or
 * solutionPaint into an in-memory buffer, and only the finished bytes go to TextFile::writeAtomic.
 * printFinished copies a file request into PrintOptions, collects the unfit clues, then writes
 * PDF, SVG and PNG in that order, stopping at the first failure.
 */
#include "picture/FinishedPrint.h"

#include "documents/Answers.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

namespace bv {

namespace {

// 72 points to the inch over 25.4 mm to the inch, about 2.835 points a millimetre; a 15 mm margin
// is about 42.5 pt.
constexpr double kPtPerMm = 72.0 / 25.4;
// Cell frames in print: about half a point on a centimetre cell.
constexpr double kPrintLine = 1.0 / 48;

// Stores the reason only when the caller passed somewhere to put it, and always returns false so
// callers can write `return fail(...)`.
bool fail(QString* error, const QString& why) {
    if (error) *error = why;
    return false;
}

struct NamedSize {
    const char* name;
    QPageSize::PageSizeId id;
};
// The only page names accepted; sizeId matches them case-insensitively, so "a4" and "A4" are the
// same page.
constexpr NamedSize kSizes[] = {{"A3", QPageSize::A3},         {"A4", QPageSize::A4},
                                {"A5", QPageSize::A5},         {"Letter", QPageSize::Letter},
                                {"Legal", QPageSize::Legal},   {"Tabloid", QPageSize::Tabloid}};

QPageSize::PageSizeId sizeId(const QString& name) {
    for (const auto& s : kSizes)
        if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0) return s.id;
    // LastPageSize serves as "unknown name" here; pageSizeKnown, geometryOf and printPdf all test
    // for it.
    return QPageSize::LastPageSize;
}

// The puzzle: clues set by the layout, picture areas as empty boxes.
PaintOptions puzzlePaint(const std::shared_ptr<const ClueLayout>& layout) {
    // The shared layout travels inside the options so the painter sets the clues exactly as
    // layoutFor computed them.
    PaintOptions o;
    o.letters = false;
    o.clues = true;
    o.clueCellColor = QColor(0xf2, 0xf2, 0xf2);
    o.clueLayout = layout;
    o.pictureBoxes = true;
    o.lineWidth = kPrintLine;
    return o;
}

// The solution: letters in, clue cells tinted, no clue text.
PaintOptions solutionPaint() {
    PaintOptions o;
    o.letters = true;
    o.clues = false;
    o.clueColor = QColor(0xc8, 0xc8, 0xc8);
    o.pictureBoxes = true;
    o.lineWidth = kPrintLine;
    return o;
}

// Every file goes through the one atomic writer of the program: whole or not at all.
bool writeFile(const QString& path, const QByteArray& bytes, QString* error) {
    // The byte array is handed over as a view of its bytes; on failure the writer's reason becomes
    // the error text.
    std::string why;
    if (TextFile::writeAtomic(path.toStdString(), std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                              &why))
        return true;
    return fail(error, QString::fromStdString(why));
}

bool checkPicture(const CrosswordPicture& p, QString* error) {
    // A zero width or height is refused before any page or image is made.
    if (p.width < 1 || p.height < 1) return fail(error, QStringLiteral("empty crossword"));
    return true;
}

// A pixel size rather than a point size: in the PDF the painter is scaled to points, so one pixel
// there is one point. Sizes round to a whole pixel and never drop below 1.
QFont headingFont(double px, bool bold) {
    QFont f = ClueLayout::face();
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
    f.setBold(bold);
    return f;
}

// Where everything lies on the page, in points from the printable area's
// top-left corner.
struct PageGeometry {
    // page is the printable area; heading sits at its top; puzzle takes the rest, less the
    // solution band; solution stays empty unless the solution shares the page. A cellPt of 0 means
    // there is no room for the grid.
    QRectF page, heading, puzzle, solution;
    double cellPt = 0;
};

// Heading lines are 1.3 times their font size, in points.
constexpr double kTitlePt = 16, kAuthorPt = 10, kNumberPt = 10;

// Example: on A4, about 595 by 842 pt, with 15 mm margins the printable area is about 510 by 757
// pt. With an author the heading is 20.8 + 13 + 6 = 39.8 pt. With the solution on the same page
// the band is 0.22 × 757 ≈ 167 pt, so the puzzle is about 510 by 543 pt, and a 15×15 grid gets
// min(510/15, 543/15) ≈ 34 pt cells.
PageGeometry geometryOf(const CrosswordPicture& picture, const PrintOptions& options) {
    PageGeometry g;
    const auto id = sizeId(options.pageSize);
    // Returned untouched, cellPt stays 0, which callers read as "no room".
    if (id == QPageSize::LastPageSize || picture.width < 1 || picture.height < 1) return g;
    const QSizeF paper = QPageSize(id).size(QPageSize::Point);
    const double margin = options.marginMm * kPtPerMm;
    g.page = QRectF(0, 0, paper.width() - 2 * margin, paper.height() - 2 * margin);
    // Margins wider than half the paper leave a negative area; the grid then gets no cell.
    if (g.page.width() <= 0 || g.page.height() <= 0) return g;
    double head = kTitlePt * 1.3;
    if (!options.author.isEmpty()) head += kAuthorPt * 1.3;
    head += 6;
    g.heading = QRectF(0, 0, g.page.width(), head);
    double bottom = g.page.height();
    // The solution takes the right half of the bottom 22% of the page, and the puzzle area stops 8
    // pt above it.
    if (options.solutionPlace() == PrintOptions::Solution::SamePage) {
        const double band = g.page.height() * 0.22;
        g.solution = QRectF(g.page.width() / 2, g.page.height() - band, g.page.width() / 2, band);
        bottom -= band + 8;
    }
    // Clamped at zero so a heading taller than the space left gives a zero cell, not a negative
    // one.
    g.puzzle = QRectF(0, head, g.page.width(), std::max(0.0, bottom - head));
    // The smaller ratio keeps square cells that fit both the width and the height.
    g.cellPt = std::min(g.puzzle.width() / picture.width, g.puzzle.height() / picture.height);
    return g;
}

// The page furniture: title at the left, number or date at the right, the
// author under the title.
void drawHeading(QPainter& p, const QRectF& r, const QString& title, const QString& author, const QString& number) {
    // Saved and restored so the heading's font and pen do not carry over into the grid painted
    // next.
    p.save();
    p.setPen(Qt::black);
    p.setFont(headingFont(kTitlePt, true));
    const QRectF titleLine(r.left(), r.top(), r.width(), kTitlePt * 1.3);
    p.drawText(titleLine, Qt::AlignLeft | Qt::AlignVCenter, title);
    // The number or date shares the title's line, right-aligned and in the smaller face.
    if (!number.isEmpty()) {
        p.setFont(headingFont(kNumberPt, false));
        p.drawText(titleLine, Qt::AlignRight | Qt::AlignVCenter, number);
    }
    if (!author.isEmpty()) {
        p.setFont(headingFont(kAuthorPt, false));
        p.drawText(QRectF(r.left(), titleLine.bottom(), r.width(), kAuthorPt * 1.3), Qt::AlignLeft | Qt::AlignVCenter,
                   author);
    }
    p.restore();
}

QString cleanLine(const QString& s) { return printableText(s); }

QString titleOf(const PrintOptions& o) {
    const QString t = cleanLine(o.title);
    // A title that is empty after cleaning falls back to the default name.
    return t.isEmpty() ? QStringLiteral("Crucigrama") : t;
}

// SVG: the root element's width and height made exactly the viewBox's size in
// millimetres (the generator rounds them through whole pixels).
QByteArray exactSvgSize(QByteArray svg, const QSizeF& mm) {
    // Only the first "<svg" tag is rewritten, up to its first '>'; without one, the bytes come
    // back unchanged. Example: a 15-cell row of 12 mm cells with 1.2 mm margins becomes
    // width="182.400mm".
    QString text = QString::fromUtf8(svg);
    const qsizetype open = text.indexOf(QLatin1String("<svg"));
    const qsizetype close = open < 0 ? -1 : text.indexOf(u'>', open);
    if (close < 0) return svg;
    QString root = text.mid(open, close - open);
    // The leading space keeps the patterns from matching attribute names that merely end in width
    // or height.
    static const QRegularExpression width(QStringLiteral(" width=\"[^\"]*\"")),
        height(QStringLiteral(" height=\"[^\"]*\""));
    root.replace(width, QStringLiteral(" width=\"%1mm\"").arg(mm.width(), 0, 'f', 3));
    root.replace(height, QStringLiteral(" height=\"%1mm\"").arg(mm.height(), 0, 'f', 3));
    text.replace(open, close - open, root);
    return text.toUtf8();
}

// The answer a clue serves, read from the letters of the picture.
std::string answerOf(const CrosswordPicture& picture, int col, int row, bool across) {
    std::string word;
    for (int c = col + (across ? 1 : 0), r = row + (across ? 0 : 1); c < picture.width && r < picture.height;
         c += across ? 1 : 0, r += across ? 0 : 1) {
        const auto& cell = picture.at(c, r);
        if (cell.clue) break;
        word += cell.letter ? cell.letter : ' ';
    }
    return Cp1252::toUtf8(word);
}

}  // namespace

bool pageSizeKnown(const QString& name) { return sizeId(name) != QPageSize::LastPageSize; }

double puzzleCellPt(const CrosswordPicture& picture, const PrintOptions& options) {
    return geometryOf(picture, options).cellPt;
}

// The cell is the asked size when positive, else the page's; when both are 0 (unknown page, no
// room) the clues are set for 28 pt. Example: cellMm 10 gives 28.35 pt.
ClueLayout layoutFor(const CrosswordPicture& picture, const PrintOptions& options) {
    ClueLayoutOptions lo;
    double cell = options.cellMm > 0 ? options.cellMm * kPtPerMm : puzzleCellPt(picture, options);
    if (cell <= 0) cell = 28;
    lo.cellPt = cell;
    lo.language = options.language;
    return ClueLayout::compute(picture, lo);
}

std::vector<UnfitClue> unfitClues(const CrosswordPicture& picture, const ClueLayout& layout) {
    std::vector<UnfitClue> out;
    // layout.unfit holds indices into layout.clues.
    for (size_t i : layout.unfit) {
        const SetClue& s = layout.clues[i];
        // Named by the answer's first cell, as the other reports name answers.
        out.push_back({answerOf(picture, s.col, s.row, s.across), s.col + 1 + (s.across ? 1 : 0),
                       s.row + 1 + (s.across ? 0 : 1), s.across, s.text.toStdString()});
    }
    return out;
}

// Checks run in order: picture, page name, margin range, margin fit, grid room. Nothing is drawn
// before all have passed, and nothing is written unless drawing ends.
bool printPdf(const CrosswordPicture& picture, const QString& path, const PrintOptions& options, QString* error) {
    if (!checkPicture(picture, error)) return false;
    const auto id = sizeId(options.pageSize);
    if (id == QPageSize::LastPageSize) return fail(error, QStringLiteral("unknown page size %1").arg(options.pageSize));
    if (options.marginMm < 0 || options.marginMm > 100)
        return fail(error, QStringLiteral("margin outside 0..100 mm"));
    const QSizeF paper = QPageSize(id).size(QPageSize::Millimeter);
    // Qt would shrink margins that do not fit; the user is told instead.
    if (2 * options.marginMm > std::min(paper.width(), paper.height()) - 20)
        return fail(error, QStringLiteral("the margins leave no room on a %1 page").arg(options.pageSize));
    const PageGeometry g = geometryOf(picture, options);
    if (g.cellPt <= 0) return fail(error, QStringLiteral("the margins leave no room for the grid"));
    PrintOptions forLayout = options;
    // The clues are set for the page's cell even when the options carry an SVG or PNG cell size.
    forLayout.cellMm = 0;
    const auto layout = std::make_shared<const ClueLayout>(layoutFor(picture, forLayout));
    const QString title = titleOf(options);
    const QString author = cleanLine(options.author), number = cleanLine(options.number);
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&file);
        pdf.setResolution(1200);
        const QPageLayout pageLayout(QPageSize(id), QPageLayout::Portrait,
                                     QMarginsF(options.marginMm, options.marginMm, options.marginMm, options.marginMm),
                                     QPageLayout::Millimeter);
        if (!pdf.setPageLayout(pageLayout)) return fail(error, QStringLiteral("the margins do not fit the page"));
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Plavetta"));
        QPainter p;
        if (!p.begin(&pdf)) return fail(error, QStringLiteral("cannot draw PDF"));
        // Drawn in points from the printable area's corner.
        const double unit = pdf.resolution() / 72.0;
        p.scale(unit, unit);
        const CrosswordPainter painter(picture);
        drawHeading(p, g.heading, title, author, number);
        // The grid at the top of its area, centred across.
        const QSizeF gridSize = painter.sizeFor(g.cellPt);
        const QRectF gridRect(g.puzzle.left() + (g.puzzle.width() - gridSize.width()) / 2, g.puzzle.top(),
                              gridSize.width(), gridSize.height());
        painter.paint(p, gridRect, puzzlePaint(layout));

        const QString solutionTitle = QStringLiteral("Solución");
        if (options.solutionPlace() == PrintOptions::Solution::SamePage) {
            // Upside down in the corner below the puzzle, as magazines print it.
            p.save();
            const QRectF band = g.solution;
            p.translate(band.center());
            p.rotate(180);
            p.translate(-band.center());
            const double caption = 10;
            const QRectF area(band.left(), band.top(), band.width(), band.height() - caption * 1.4);
            // The caption's line is kept out of the area before the grid is sized, so the grid and
            // its caption both fit the band.
            const QRectF grid = painter.gridRect(area);
            const QRectF placed(band.right() - grid.width(), band.top(), grid.width(), grid.height());
            painter.paint(p, placed, solutionPaint());
            p.setFont(headingFont(caption, true));
            p.setPen(Qt::black);
            p.drawText(QRectF(placed.left(), placed.bottom(), placed.width(), caption * 1.4),
                       Qt::AlignLeft | Qt::AlignVCenter, solutionTitle);
            p.restore();
        } else if (options.solutionPlace() == PrintOptions::Solution::OwnPage) {
            pdf.newPage();
            drawHeading(p, g.heading, QStringLiteral("%1 — %2").arg(title, solutionTitle), author, number);
            // A quarter of the page at most: half its width and half its height.
            const QRectF quarter(g.page.width() / 4, g.heading.bottom(), g.page.width() / 2, g.page.height() / 2);
            const QRectF grid = painter.gridRect(quarter);
            painter.paint(p, QRectF(grid.left(), quarter.top(), grid.width(), grid.height()), solutionPaint());
        }
        p.end();
    }
    // Only complete PDF bytes reach the file.
    return writeFile(path, file.data(), error);
}

namespace {

// The cell of SVG and PNG: as asked, else the PDF page's.
double pictureCellMm(const CrosswordPicture& picture, const PrintOptions& options) {
    // Falls back to 12 mm when the page gives no cell. Example: a 34 pt page cell is 34 / 2.835 ≈
    // 12 mm.
    if (options.cellMm > 0) return options.cellMm;
    const double pt = puzzleCellPt(picture, options);
    return pt > 0 ? pt / kPtPerMm : 12;
}

}  // namespace

bool printSvg(const CrosswordPicture& picture, const QString& path, const PrintOptions& options, QString* error) {
    if (!checkPicture(picture, error)) return false;
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    // User units are millimetres; the document says so in its size. A margin
    // of a tenth of a cell keeps the outer frame whole.
    const double cellMm = pictureCellMm(picture, options);
    PrintOptions o = options;
    o.cellMm = cellMm;
    const auto layout = std::make_shared<const ClueLayout>(layoutFor(picture, o));
    const CrosswordPainter painter(picture);
    // Example: a 12 mm cell gets a 1.2 mm margin on every side.
    const double margin = cellMm / 10;
    const QSizeF grid = painter.sizeFor(cellMm);
    const QSizeF size(grid.width() + 2 * margin, grid.height() + 2 * margin);
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    // Example: 182.4 mm becomes 1824 px, rounded up; exactSvgSize then states the size in
    // millimetres.
    svg.setResolution(254);  // ten pixels a millimetre; the size is made exact below
    svg.setSize(QSize(static_cast<int>(std::ceil(size.width() * 10)), static_cast<int>(std::ceil(size.height() * 10))));
    svg.setViewBox(QRectF(QPointF(0, 0), size));
    // The generator writes the title as it is: escaped here, control characters dropped.
    svg.setTitle(titleOf(options).toHtmlEscaped());
    QPainter p;
    if (!p.begin(&svg)) return fail(error, QStringLiteral("cannot draw SVG"));
    // options.solution chooses the filled grid, with no clue text; otherwise the puzzle with its
    // clues.
    const PaintOptions paint = options.solution ? solutionPaint() : puzzlePaint(layout);
    painter.paint(p, QRectF(QPointF(margin, margin), grid), paint);
    p.end();
    return writeFile(path, exactSvgSize(file.data(), size), error);
}

bool printPng(const CrosswordPicture& picture, const QString& path, const PrintOptions& options, QString* error) {
    if (!checkPicture(picture, error)) return false;
    // The dpi range is checked before any layout or image is made.
    if (options.dpi < 30 || options.dpi > 1200) return fail(error, QStringLiteral("resolution outside 30..1200 dpi"));
    const double cellMm = pictureCellMm(picture, options);
    PrintOptions o = options;
    o.cellMm = cellMm;
    const auto layout = std::make_shared<const ClueLayout>(layoutFor(picture, o));
    // Example: a 12 mm cell at 300 dpi is 141.7 → 142 px, with a 14 px margin; a cell is never
    // smaller than 8 px.
    const int cell = std::max(8, static_cast<int>(std::lround(cellMm / 25.4 * options.dpi)));
    const CrosswordPainter painter(picture);
    const int margin = std::max(2, cell / 10);
    const QSize size = painter.sizeFor(cell).toSize() + QSize(2 * margin, 2 * margin);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Stored as dots per metre: 300 dpi is 300 / 0.0254 ≈ 11811, the same both ways.
    image.setDotsPerMeterX(static_cast<int>(std::lround(options.dpi / 0.0254)));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    {
        // The painter ends with this block, before the image is encoded.
        QPainter p(&image);
        const PaintOptions paint = options.solution ? solutionPaint() : puzzlePaint(layout);
        painter.paint(p, QRectF(margin, margin, size.width() - 2 * margin, size.height() - 2 * margin), paint);
    }
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    if (!image.save(&file, "PNG")) return fail(error, QStringLiteral("cannot encode PNG"));
    return writeFile(path, file.data(), error);
}

bool printFinished(const Kpoint& doc, const FinishedFiles& files, std::string* error, std::vector<UnfitClue>* unfit) {
    const CrosswordPicture picture = CrosswordPicture::fromDocument(doc);
    PrintOptions o;
    o.pageSize = QString::fromStdString(files.pageSize);
    o.marginMm = files.marginMm;
    // options.solution stays false, so SVG and PNG hold the puzzle; cellMm stays 0, so every file
    // and the unfit list use the PDF page's cell.
    o.solutionPage = files.solutionPage;
    o.solutionSamePage = files.solutionSamePage;
    o.title = QString::fromStdString(files.furniture.title);
    o.author = QString::fromStdString(files.furniture.author);
    o.number = QString::fromStdString(files.furniture.number);
    o.language = files.language;
    QString why;
    // Prefixes the reason with the failing file's path before returning the result unchanged.
    auto done = [&](bool ok, const std::string& path) {
        if (!ok && error) *error = path + ": " + why.toStdString();
        return ok;
    };
    // The unfit list is filled before any file is written, so it is there even when a write fails.
    if (unfit) *unfit = unfitClues(picture, layoutFor(picture, o));
    // Files written before a failure stay on disk.
    if (!files.pdf.empty() && !done(printPdf(picture, QString::fromStdString(files.pdf), o, &why), files.pdf))
        return false;
    if (!files.svg.empty() && !done(printSvg(picture, QString::fromStdString(files.svg), o, &why), files.svg))
        return false;
    if (!files.png.empty() && !done(printPng(picture, QString::fromStdString(files.png), o, &why), files.png))
        return false;
    return true;
}

}  // namespace bv
