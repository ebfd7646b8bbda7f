#include "picture/CrosswordPainter.h"

#include "platform/Cp1252.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <vector>
#include <algorithm>

namespace bv {

QRectF CrosswordPainter::gridRect(const QRectF& target) const {
    if (picture_.width < 1 || picture_.height < 1 || target.isEmpty()) return {};
    const double cell = std::min(target.width() / picture_.width, target.height() / picture_.height);
    const QSizeF size = sizeFor(cell);
    return QRectF(target.center().x() - size.width() / 2, target.center().y() - size.height() / 2, size.width(),
                  size.height());
}

QSizeF CrosswordPainter::sizeFor(double cellSize) const {
    return QSizeF(picture_.width * cellSize, picture_.height * cellSize);
}

QRectF CrosswordPainter::cellRect(const QRectF& target, int col, int row) const {
    const QRectF grid = gridRect(target);
    if (grid.isEmpty()) return {};
    const double cell = grid.width() / picture_.width;
    return QRectF(grid.left() + col * cell, grid.top() + row * cell, cell, cell);
}

QPoint CrosswordPainter::cellAt(const QRectF& target, const QPointF& point) const {
    const QRectF grid = gridRect(target);
    if (grid.isEmpty() || !grid.contains(point)) return {-1, -1};
    const double cell = grid.width() / picture_.width;
    const int col = std::min(picture_.width - 1, static_cast<int>((point.x() - grid.left()) / cell));
    const int row = std::min(picture_.height - 1, static_cast<int>((point.y() - grid.top()) / cell));
    return {col, row};
}

namespace {

// Draws `text` wrapped into `box`, at the largest size (from `maxPixel` down)
// at which it fits.
void drawFitted(QPainter& painter, const QRectF& box, const QString& text, double maxPixel) {
    if (text.isEmpty() || box.width() <= 0 || box.height() <= 0) return;
    QFont font = painter.font();
    font.setBold(false);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    // Sizes in a device-independent unit: point sizes scale with the device's
    // resolution, pixel sizes are what the box is measured in.
    double size = std::max(1.0, maxPixel);
    const double smallest = std::max(0.5, box.height() / 40.0);
    for (;; size *= 0.9) {
        font.setPixelSize(std::max(1, static_cast<int>(size)));
        painter.setFont(font);
        const QRectF need = painter.boundingRect(box, flags, text);
        if ((need.width() <= box.width() + 0.5 && need.height() <= box.height() + 0.5) || size <= smallest) break;
        if (static_cast<int>(size * 0.9) < 1) break;
    }
    painter.drawText(box, flags, text);
}

// A small filled triangle at `tip` pointing right (across) or down.
void drawArrow(QPainter& painter, QPointF tip, bool across, double size, const QColor& color) {
    QPolygonF tri;
    if (across)
        tri << tip << QPointF(tip.x() - size, tip.y() - size * 0.6) << QPointF(tip.x() - size, tip.y() + size * 0.6);
    else
        tri << tip << QPointF(tip.x() - size * 0.6, tip.y() - size) << QPointF(tip.x() + size * 0.6, tip.y() - size);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(tri);
}

}  // namespace

void CrosswordPainter::paint(QPainter& painter, const QRectF& target, const PaintOptions& options) const {
    const QRectF grid = gridRect(target);
    if (grid.isEmpty()) return;
    const double cell = grid.width() / picture_.width;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QFont font = painter.font();
    font.setPixelSize(std::max(1, static_cast<int>(cell * 0.62)));
    font.setBold(true);
    painter.setFont(font);
    QPen pen(options.lineColor);
    pen.setWidthF(std::max(0.5, cell / 28.0));
    for (int row = 0; row < picture_.height; ++row) {
        for (int col = 0; col < picture_.width; ++col) {
            const auto& c = picture_.at(col, row);
            const QRectF r(grid.left() + col * cell, grid.top() + row * cell, cell, cell);
            painter.setPen(pen);
            const bool serving = c.servesAcross || c.servesDown;
            if (c.clue && options.clues && serving) {
                paintClueCell(painter, r, c, options, pen);
                continue;
            }
            painter.setBrush(c.clue ? options.clueColor : options.cellColor);
            painter.drawRect(r);
            if (!c.clue && options.letters && c.letter != 0 && c.letter != ' ') {
                painter.setPen(options.letterColor);
                const char32_t cp = Cp1252::codePointOf(static_cast<unsigned char>(c.letter));
                painter.drawText(r, Qt::AlignCenter, QString::fromUcs4(&cp, 1));
            }
        }
    }
    painter.restore();
}

}  // namespace bv

namespace bv {

void CrosswordPainter::paintClueCell(QPainter& painter, const QRectF& r, const CrosswordPicture::Cell& c,
                                     const PaintOptions& options, const QPen& pen) const {
    painter.save();
    painter.setPen(pen);
    painter.setBrush(options.clueCellColor);
    painter.drawRect(r);
    struct Part {
        QString text;
        bool across;
    };
    std::vector<Part> parts;
    if (c.servesAcross) parts.push_back({QString::fromStdString(c.acrossClue), true});
    if (c.servesDown) parts.push_back({QString::fromStdString(c.downClue), false});
    const double cell = r.width();
    const double arrow = cell * 0.11;
    const double pad = cell * 0.04;
    const double partHeight = r.height() / static_cast<double>(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        const QRectF part(r.left(), r.top() + partHeight * static_cast<double>(i), r.width(), partHeight);
        if (parts[i].text.isEmpty() && options.missingColor.isValid()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(options.missingColor);
            painter.drawRect(part.adjusted(pen.widthF(), pen.widthF(), -pen.widthF(), -pen.widthF()));
        }
        if (i > 0) {
            painter.setPen(pen);
            painter.drawLine(part.topLeft(), part.topRight());
        }
        // The text keeps clear of the arrow: across arrows sit at the right
        // edge, down arrows at the bottom edge.
        QRectF box = part.adjusted(pad, pad, -pad, -pad);
        if (parts[i].across)
            box.setRight(box.right() - arrow);
        else
            box.setBottom(box.bottom() - arrow);
        painter.setPen(options.clueTextColor);
        drawFitted(painter, box, parts[i].text, partHeight * 0.3);
        const QPointF tip = parts[i].across ? QPointF(part.right() - pad * 0.5, part.center().y())
                                            : QPointF(part.center().x(), part.bottom() - pad * 0.5);
        drawArrow(painter, tip, parts[i].across, arrow, options.clueTextColor);
    }
    painter.restore();
}

}  // namespace bv
