/*
 * Draws a crossword picture with CrosswordPainter into memory as SVG, an A4 PDF or PNG, with no
 * heading or clue layout of its own. Each export runs the same way: an empty picture is refused,
 * the target path is checked before drawing, the output is painted into a QByteArray through a
 * QBuffer, and commit hands the bytes to TextFile::writeAtomic.
 */
#include "picture/PictureExport.h"

#include "platform/TextFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <string>
#include <string_view>

namespace bv {

namespace {

bool fail(QString* error, const QString& why) {
    if (error) *error = why;
    return false;
}

// A zero width or height counts as empty.
bool emptyPicture(const CrosswordPicture& p) { return p.width < 1 || p.height < 1; }

// A bad target is refused before anything is drawn.
bool checkTarget(const QString& path, QString* error) {
    std::string why;
    if (TextFile::checkTarget(path.toStdString(), &why)) return true;
    return fail(error, QString::fromStdString(why));
}

// Hands the drawn bytes to the program's one safe-write path.
bool commit(const QString& path, const QByteArray& bytes, QString* error) {
    // An empty buffer is refused so that no zero-byte file can replace an existing one.
    if (bytes.isEmpty()) return fail(error, QStringLiteral("nothing was drawn"));
    std::string why;
    if (!TextFile::writeAtomic(path.toStdString(),
                               std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), &why))
        return fail(error, QString::fromStdString(why));
    return true;
}

}  // namespace

bool exportSvg(const CrosswordPicture& picture, const QString& path, const PaintOptions& options, double cellSize,
               QString* error) {
    if (emptyPicture(picture)) return fail(error, QStringLiteral("empty crossword"));
    if (!checkTarget(path, error)) return false;
    QByteArray bytes;
    QBuffer file(&bytes);
    file.open(QIODevice::WriteOnly);
    const CrosswordPainter painter(picture);
    const QSizeF size = painter.sizeFor(cellSize);
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    // The pixel size rounds, while the view box keeps the exact size from the cell size.
    svg.setSize(size.toSize());
    svg.setViewBox(QRectF(QPointF(0, 0), size));
    svg.setTitle(QStringLiteral("Crucigrama %1x%2").arg(picture.width).arg(picture.height));
    QPainter p;
    if (!p.begin(&svg)) return fail(error, QStringLiteral("cannot draw SVG"));
    painter.paint(p, QRectF(QPointF(0, 0), size), options);
    p.end();
    file.close();
    return commit(path, bytes, error);
}

bool exportPdf(const CrosswordPicture& picture, const QString& path, const PaintOptions& options, QString* error) {
    if (emptyPicture(picture)) return fail(error, QStringLiteral("empty crossword"));
    if (!checkTarget(path, error)) return false;
    QByteArray bytes;
    QBuffer file(&bytes);
    file.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&file);
        // A4 at 300 dpi: the painter draws in device pixels, and the grid fills the page less a 5%
        // inset on every side.
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(300);
        pdf.setTitle(QStringLiteral("Crucigrama %1x%2").arg(picture.width).arg(picture.height));
        QPainter p;
        if (!p.begin(&pdf)) return fail(error, QStringLiteral("cannot draw PDF"));
        const QRectF page(0, 0, pdf.width(), pdf.height());
        CrosswordPainter(picture).paint(p, page.adjusted(page.width() * 0.05, page.height() * 0.05,
                                                         -page.width() * 0.05, -page.height() * 0.05),
                                        options);
        p.end();
    }
    file.close();
    return commit(path, bytes, error);
}

bool exportPng(const CrosswordPicture& picture, const QString& path, const PaintOptions& options, int cellSize,
               QString* error) {
    if (emptyPicture(picture)) return fail(error, QStringLiteral("empty crossword"));
    // A cell under one pixel would give an empty image.
    if (cellSize < 1) return fail(error, QStringLiteral("cell size below 1"));
    if (!checkTarget(path, error)) return false;
    const CrosswordPainter painter(picture);
    // One pixel on every side keeps the grid's outer frame inside the image.
    const QSize size = painter.sizeFor(cellSize).toSize() + QSize(2, 2);
    QImage image(size, QImage::Format_ARGB32);
    // Filled white first, since a new ARGB32 image starts with undefined pixels.
    image.fill(Qt::white);
    {
        // The painter ends with this block, before the image is saved.
        QPainter p(&image);
        painter.paint(p, QRectF(1, 1, size.width() - 2, size.height() - 2), options);
    }
    QByteArray bytes;
    QBuffer file(&bytes);
    file.open(QIODevice::WriteOnly);
    if (!image.save(&file, "PNG")) return fail(error, QStringLiteral("cannot encode PNG"));
    file.close();
    return commit(path, bytes, error);
}

}  // namespace bv
