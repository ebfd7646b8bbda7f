#include "picture/CrosswordPainter.h"

#include "platform/Cp1252.h"

#include <QFont>
#include <QPainter>
#include <QPen>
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
