/*
 * Writes a crossword grid as SVG, PNG or PDF. ExportGrid holds single-byte cells row by row, '#'
 * for clue cells, built from a Kpoint document or from a text file with a tab-separated size line
 * followed by one line per row. Each exporter checks the grid with usable, draws with paintGrid
 * and writes through QSaveFile, so the target is replaced only when commit succeeds. Cells hold
 * Windows-1252 bytes, converted to UTF-8 only when a letter is drawn.
 */
#include "picture/CrosswordExport.h"

#include "platform/Cp1252.h"
#include "platform/TextFile.h"

#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <charconv>

namespace bv {

// Kpoint coordinates run from 1; the cells are stored row-major from 0.
ExportGrid ExportGrid::fromDocument(const Kpoint& doc) {
    ExportGrid g;
    g.width = doc.width();
    g.height = doc.height();
    g.cells.reserve(static_cast<size_t>(g.width * g.height));
    for (int y = 1; y <= g.height; ++y)
        for (int x = 1; x <= g.width; ++x) g.cells.push_back(doc.isClue(x, y) ? '#' : doc.letterOf(x, y));
    return g;
}

// Expects "width\theight" then one line per row, e.g. "3\t2" and two rows of up to 3 bytes; lines
// past the last row are ignored.
std::optional<ExportGrid> ExportGrid::fromBasicText(std::string_view bytes, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<ExportGrid> {
        if (error) *error = why;
        return std::nullopt;
    };
    const auto lines = TextFile::splitLines(bytes);
    if (lines.empty()) return fail("empty file");
    ExportGrid g;
    const std::string& head = lines[0];
    const char* p = head.data();
    const char* end = p + head.size();
    auto r1 = std::from_chars(p, end, g.width);
    // from_chars takes no leading blanks or '+', so the size line must be exactly two numbers
    // split by one tab.
    if (r1.ec != std::errc() || r1.ptr == end || *r1.ptr != '\t') return fail("no size line");
    auto r2 = std::from_chars(r1.ptr + 1, end, g.height);
    if (r2.ec != std::errc() || r2.ptr != end) return fail("no size line");
    if (g.width < 1 || g.height < 1 || g.width > Kpoint::kMaxSide || g.height > Kpoint::kMaxSide)
        return fail("size out of range");
    if (lines.size() < static_cast<size_t>(g.height) + 1) return fail("file ends before the last row");
    for (int y = 0; y < g.height; ++y) {
        // A cell no word covered may have been written as a trailing blank and lost.
        std::string row = lines[static_cast<size_t>(y) + 1];
        if (row.size() > static_cast<size_t>(g.width)) return fail("row longer than the width");
        // A short row is padded with spaces to the width; only a longer row is an error.
        row.resize(static_cast<size_t>(g.width), ' ');
        g.cells.insert(g.cells.end(), row.begin(), row.end());
    }
    return g;
}

namespace {

// Always returns false, so callers can return it directly.
bool fail(std::string* error, const QString& why) {
    if (error) *error = why.toStdString();
    return false;
}

// Draws the grid into `area`, cells square and centred.
void paintGrid(QPainter& p, const ExportGrid& g, const QRectF& area, bool letters) {
    // The tighter dimension sets the cell side and the spare room is split evenly: a 5×5 grid in
    // 100×50 gets cells of 10 and a left offset of 25.
    const double cell = std::min(area.width() / g.width, area.height() / g.height);
    const QPointF origin(area.left() + (area.width() - cell * g.width) / 2,
                         area.top() + (area.height() - cell * g.height) / 2);
    QFont font(QStringLiteral("DejaVu Sans"));
    // Letters at 60 percent of the cell, never below 1 pixel; the pen scales with the cell but
    // stays at least 1 wide.
    font.setPixelSize(std::max(1, static_cast<int>(cell * 0.6)));
    font.setBold(true);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font);
    p.setPen(QPen(Qt::black, std::max(1.0, cell / 32)));
    for (int row = 0; row < g.height; ++row)
        for (int col = 0; col < g.width; ++col) {
            const QRectF r(origin.x() + col * cell, origin.y() + row * cell, cell, cell);
            const char c = g.at(col, row);
            p.setBrush(c == '#' ? QColor(Qt::black) : QColor(Qt::white));
            p.drawRect(r);
            // Clue cells, blanks and zero bytes draw an empty square.
            if (letters && c != '#' && c != ' ' && c != 0)
                p.drawText(r, Qt::AlignCenter, QString::fromStdString(Cp1252::toUtf8(std::string_view(&c, 1))));
        }
    p.restore();
}

// Only commit puts the written file in place; its error text is reported when that fails.
bool commit(QSaveFile& file, std::string* error) { return file.commit() || fail(error, file.errorString()); }

bool usable(const ExportGrid& g, const ExportStyle& s, std::string* error) {
    // The cell count must equal width × height, whichever constructor built the grid.
    if (g.width < 1 || g.height < 1 || g.cells.size() != static_cast<size_t>(g.width * g.height))
        return fail(error, QStringLiteral("empty crossword"));
    if (s.cellSize < 1) return fail(error, QStringLiteral("cell size below 1"));
    return true;
}

}  // namespace

bool exportCrosswordSvg(const ExportGrid& g, const std::string& path, const ExportStyle& s, std::string* error) {
    if (!usable(g, s, error)) return false;
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return fail(error, file.errorString());
    // One unit of margin on each side keeps the outer border inside the image.
    const QSize size(g.width * s.cellSize + 2, g.height * s.cellSize + 2);
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QStringLiteral("Crucigrama %1x%2").arg(g.width).arg(g.height));
    QPainter p;
    // Returning without commit leaves the target file as it was.
    if (!p.begin(&svg)) return fail(error, QStringLiteral("cannot draw SVG"));
    paintGrid(p, g, QRectF(1, 1, size.width() - 2, size.height() - 2), s.letters);
    p.end();
    return commit(file, error);
}

bool exportCrosswordPng(const ExportGrid& g, const std::string& path, const ExportStyle& s, std::string* error) {
    if (!usable(g, s, error)) return false;
    QImage image(g.width * s.cellSize + 2, g.height * s.cellSize + 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        paintGrid(p, g, QRectF(1, 1, image.width() - 2, image.height() - 2), s.letters);
    }
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return fail(error, file.errorString());
    if (!image.save(&file, "PNG")) {
        // cancelWriting keeps the half-written PNG from replacing the target.
        file.cancelWriting();
        return fail(error, QStringLiteral("cannot encode PNG"));
    }
    return commit(file, error);
}

bool exportCrosswordPdf(const ExportGrid& g, const std::string& path, const ExportStyle& s, std::string* error) {
    if (!usable(g, s, error)) return false;
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return fail(error, file.errorString());
    {
        QPdfWriter pdf(&file);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(300);
        pdf.setTitle(QStringLiteral("Crucigrama %1x%2").arg(g.width).arg(g.height));
        QPainter p;
        if (!p.begin(&pdf)) return fail(error, QStringLiteral("cannot draw PDF"));
        const QRectF page(0, 0, pdf.width(), pdf.height());
        // The grid fills the page less 5 percent on each side; cellSize only has to pass usable
        // here.
        paintGrid(p, g, page.adjusted(page.width() * 0.05, page.height() * 0.05, -page.width() * 0.05, -page.height() * 0.05),
                  s.letters);
        p.end();
    }
    return commit(file, error);
}

}  // namespace bv
