#include "picture/PictureExport.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace bv {

namespace {

bool fail(QString* error, const QString& why) {
    if (error) *error = why;
    return false;
}

bool emptyPicture(const CrosswordPicture& p) { return p.width < 1 || p.height < 1; }

bool commit(QSaveFile& file, QString* error) {
    if (!file.commit()) return fail(error, file.errorString());
    return true;
}

}  // namespace

bool exportSvg(const CrosswordPicture& picture, const QString& path, const PaintOptions& options, double cellSize,
               QString* error) {
    if (emptyPicture(picture)) return fail(error, QStringLiteral("empty crossword"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return fail(error, file.errorString());
    const CrosswordPainter painter(picture);
    const QSizeF size = painter.sizeFor(cellSize);
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(size.toSize());
    svg.setViewBox(QRectF(QPointF(0, 0), size));
    svg.setTitle(QStringLiteral("Crucigrama %1x%2").arg(picture.width).arg(picture.height));
    QPainter p;
    if (!p.begin(&svg)) return fail(error, QStringLiteral("cannot draw SVG"));
    painter.paint(p, QRectF(QPointF(0, 0), size), options);
    p.end();
    return commit(file, error);
}

bool exportPdf(const CrosswordPicture& picture, const QString& path, const PaintOptions& options, QString* error) {
    if (emptyPicture(picture)) return fail(error, QStringLiteral("empty crossword"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return fail(error, file.errorString());
    {
        QPdfWriter pdf(&file);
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
    return commit(file, error);
}

bool exportPng(const CrosswordPicture& picture, const QString& path, const PaintOptions& options, int cellSize,
               QString* error) {
    if (emptyPicture(picture)) return fail(error, QStringLiteral("empty crossword"));
    if (cellSize < 1) return fail(error, QStringLiteral("cell size below 1"));
    const CrosswordPainter painter(picture);
    const QSize size = painter.sizeFor(cellSize).toSize() + QSize(2, 2);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        painter.paint(p, QRectF(1, 1, size.width() - 2, size.height() - 2), options);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return fail(error, file.errorString());
    if (!image.save(&file, "PNG")) {
        file.cancelWriting();
        return fail(error, QStringLiteral("cannot encode PNG"));
    }
    return commit(file, error);
}

}  // namespace bv
