/*
 * Draws a CrosswordPicture onto a QPainter in layers, and maps between cells and a target
 * rectangle. fit turns a target into a GridGeometry of square, centred cells, and gridRect,
 * cellRect and cellAt all go through it, so hit-testing matches what paint(target) draws.
 * paint(geometry) saves the painter, draws cell grounds, picture-area boxes and the cursor, then
 * clue marks or clue cells, letters, border lines, the outer frame and highlights, and restores
 * the painter at the end. Letter placement in the grid view rests on cellHeightFont and
 * letterOffset, both static so callers can use them without a painter object.
 */
#include "picture/CrosswordPainter.h"

#include "platform/Cp1252.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <vector>

namespace bv {

// Starts from the pictures' defaults and changes only what differs for the grid view; a
// transparent cell colour leaves the view's own background showing, and with smoothing off the
// fills and one-pixel lines are drawn without antialiasing.
PaintOptions PaintOptions::gridView() {
    PaintOptions o;
    o.cellColor = Qt::transparent;
    o.clueMark = ClueMark::Disc;
    o.letterFace = LetterFace::CellHeight;
    o.lines = Lines::Borders;
    o.smooth = false;
    o.frameColor = QColor(200, 0, 0);
    return o;
}

// The cell size is the smaller of the two per-cell ratios, so the whole grid fits; e.g. a 300×100
// target for a 15×10 grid gives min(20, 10) = 10, a 150×100 grid centred with 75 units spare on
// either side.
GridGeometry CrosswordPainter::fit(const QRectF& target) const {
    // An empty picture or target answers a default geometry with zero steps, which every caller
    // here treats as nothing to draw or hit.
    if (picture_.width < 1 || picture_.height < 1 || target.isEmpty()) return {};
    const double cell = std::min(target.width() / picture_.width, target.height() / picture_.height);
    const QSizeF size = sizeFor(cell);
    // Both steps come from the same value, so the cells are always square.
    const double step = size.width() / picture_.width;
    return {QPointF(target.center().x() - size.width() / 2, target.center().y() - size.height() / 2), step, step};
}

QRectF CrosswordPainter::gridRect(const QRectF& target) const {
    const GridGeometry g = fit(target);
    // A zero step means fit found nothing; the empty rectangle then makes cellAt reject every
    // point.
    if (g.colStep <= 0) return {};
    return QRectF(g.origin, sizeFor(g.colStep));
}

QSizeF CrosswordPainter::sizeFor(double cellSize) const {
    return QSizeF(picture_.width * cellSize, picture_.height * cellSize);
}

QRectF CrosswordPainter::cellRect(const QRectF& target, int col, int row) const {
    const GridGeometry g = fit(target);
    if (g.colStep <= 0) return {};
    return g.cellRect(col, row);
}

QPoint CrosswordPainter::cellAt(const QRectF& target, const QPointF& point) const {
    const QRectF grid = gridRect(target);
    if (grid.isEmpty() || !grid.contains(point)) return {-1, -1};
    const double cell = grid.width() / picture_.width;
    // A point on the right or bottom edge divides out to the column or row count, hence the clamp;
    // e.g. cell 20 and a point 300 units into a 15-column grid gives 15, clamped to 14.
    const int col = std::min(picture_.width - 1, static_cast<int>((point.x() - grid.left()) / cell));
    const int row = std::min(picture_.height - 1, static_cast<int>((point.y() - grid.top()) / cell));
    return {col, row};
}

QFont CrosswordPainter::cellHeightFont(int rowStep) {
    QFont f;
    // The family list is tried in order, and the sans-serif hint covers the case where none of
    // them is installed.
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setWeight(QFont::Normal);
    f.setItalic(false);
    int size = std::max(1, rowStep);
    f.setPixelSize(size);
    // The face's character cell is larger than its em square: shrink the pixel
    // size until ascent + descent fits the row, as a font asked for by its cell
    // height would.
    int cell = QFontMetrics(f).height();
    // One scaling by the ratio, then single-pixel steps down, since font heights do not follow
    // pixel size exactly; e.g. row step 20 and a 23-pixel cell restart at round(20·20/23) = 17.
    // The size never goes below 1.
    if (cell > rowStep && cell > 0) {
        size = std::max(1, static_cast<int>(std::lround(static_cast<double>(size) * rowStep / cell)));
        f.setPixelSize(size);
        while (size > 1 && QFontMetrics(f).height() > rowStep) f.setPixelSize(--size);
    }
    return f;
}

int CrosswordPainter::letterOffset(int rowStep, int maxWidth, int blackBoxWidth) {
    // A zero or negative max width answers 0 rather than dividing by it.
    if (maxWidth <= 0) return 0;
    // Scales the slack between the widest glyph and this letter's black box to the row step and
    // takes five elevenths, rounded; e.g. row step 20, max width 18, box 10: 20/18·8·5/11 ≈ 4.04,
    // giving 4.
    return static_cast<int>(static_cast<double>(rowStep) / maxWidth * (maxWidth - blackBoxWidth) * 5 / 11 + 0.5);
}

namespace {

// A small filled triangle with its base on `base` pointing right (across) or
// down, `size` long.
void drawArrow(QPainter& painter, QPointF base, bool across, double size, const QColor& color) {
    QPolygonF tri;
    // The base is 1.1 times as wide as the arrow is long.
    const double half = size * 0.55;
    if (across)
        tri << QPointF(base.x() + size, base.y()) << QPointF(base.x(), base.y() - half)
            << QPointF(base.x(), base.y() + half);
    else
        tri << QPointF(base.x(), base.y() + size) << QPointF(base.x() - half, base.y())
            << QPointF(base.x() + half, base.y());
    // The pen and brush set here stay on the painter; paintClueCell, its caller, gives them back
    // with its own save and restore.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(tri);
}

}  // namespace

void CrosswordPainter::paint(QPainter& painter, const QRectF& target, const PaintOptions& options) const {
    // Fitting first and drawing at that geometry makes both overloads draw the same grid for the
    // same target.
    paint(painter, fit(target), options);
}

namespace {

QString letterText(char letter) {
    // Letters are Windows-1252 bytes, so they go through that code page rather than being read as
    // Latin-1 or UTF-8.
    const char32_t cp = Cp1252::codePointOf(static_cast<unsigned char>(letter));
    return QString::fromUcs4(&cp, 1);
}

// A colour is drawn only when valid and not fully transparent; otherwise the ground is left as it
// is.
bool visible(const QColor& c) { return c.isValid() && c.alpha() > 0; }

}  // namespace

void CrosswordPainter::paint(QPainter& painter, const GridGeometry& g, const PaintOptions& options) const {
    // Returns before save, so with nothing to draw the painter is not touched at all.
    if (picture_.width < 1 || picture_.height < 1 || g.colStep <= 0 || g.rowStep <= 0) return;
    using Opt = PaintOptions;
    const bool framed = options.lines == Opt::Lines::CellFrames;
    auto inGrid = [this](QPoint p) {
        return p.x() >= 0 && p.y() >= 0 && p.x() < picture_.width && p.y() < picture_.height;
    };
    // A cursor outside the grid, such as the default (-1, -1), draws nothing.
    const bool cursor = inGrid(options.cursor);

    painter.save();
    if (options.smooth) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
    }
    QPen pen(options.lineColor);
    // The frame width scales with the cell but never falls below half a unit; e.g. a 28-unit cell
    // at the default 1/28 gives 1.
    pen.setWidthF(std::max(0.5, g.colStep * options.lineWidth));

    // Picture areas: no cells of their own, one framed empty box each.
    std::vector<CrosswordPicture::Area> areas;
    // pictureAreas needs the served flags set; cells inside an area are skipped by every per-cell
    // loop below and drawn as one box instead.
    if (options.pictureBoxes) areas = picture_.pictureAreas();
    auto inArea = [&areas](int col, int row) {
        return std::any_of(areas.begin(), areas.end(), [&](const auto& a) { return a.contains(col, row); });
    };

    // Cell grounds; in the pictures' look each with its frame.
    for (int row = 0; row < picture_.height; ++row) {
        for (int col = 0; col < picture_.width; ++col) {
            const auto& c = picture_.at(col, row);
            if (inArea(col, row)) continue;
            const QRectF r = g.cellRect(col, row);
            QColor ground = options.cellColor;
            // Order of choice: a serving clue cell with clues on gets the light clue ground, else
            // a clue cell in the Fill look the clue colour, else the cursor cell, only in the
            // framed look, since the bordered look paints its cursor after the grounds.
            if (c.clue && options.clues && (c.servesAcross || c.servesDown)) ground = options.clueCellColor;
            else if (c.clue && options.clueMark == Opt::ClueMark::Fill) ground = options.clueColor;
            else if (cursor && framed && options.cursor == QPoint(col, row)) ground = options.cursorColor;
            // In the framed look, ground and frame come from one drawRect; with no visible ground
            // only the frame is drawn.
            if (framed) {
                painter.setPen(pen);
                painter.setBrush(visible(ground) ? QBrush(ground) : QBrush(Qt::NoBrush));
                painter.drawRect(r);
            } else if (visible(ground)) {
                painter.fillRect(r, ground);
            }
        }
    }
    for (const auto& a : areas) {
        const QRectF box(g.cellRect(a.col, a.row).topLeft(),
                         QSizeF(a.width * g.colStep, a.height * g.rowStep));
        // Area boxes get a pen twice the frame width with mitred joins, so their corners are
        // square.
        QPen edge = pen;
        edge.setWidthF(pen.widthF() * 2);
        edge.setJoinStyle(Qt::MiterJoin);
        painter.setPen(edge);
        painter.setBrush(visible(options.cellColor) ? QBrush(options.cellColor) : QBrush(Qt::NoBrush));
        painter.drawRect(box);
    }
    // The cursor cell, a row step wide either way, one pixel clear of the
    // lines beside it.
    if (cursor && !framed) {
        // The cursor starts one unit right of its cell's left edge, where the one-pixel line of
        // the cell to its left lies, and ends where the line on its right begins.
        const double left = g.origin.x() + options.cursor.x() * g.rowStep;
        const double top = g.origin.y() + options.cursor.y() * g.rowStep;
        painter.fillRect(QRectF(left + 1, top, g.rowStep - 1, g.rowStep), options.cursorColor);
    }

    // Clue marks and clue texts.
    std::shared_ptr<const ClueLayout> layout = options.clueLayout;
    // Without a given layout one is computed from the picture on each paint, and only when clues
    // are on.
    if (options.clues && !layout) layout = std::make_shared<const ClueLayout>(ClueLayout::compute(picture_));
    // discDiameter rounds down to an even value; e.g. row step 20 gives 2·(20/3) = 12.
    const int disc = discDiameter(static_cast<int>(g.rowStep));
    for (int row = 0; row < picture_.height; ++row) {
        for (int col = 0; col < picture_.width; ++col) {
            const auto& c = picture_.at(col, row);
            if (!c.clue || inArea(col, row)) continue;
            const QRectF r = g.cellRect(col, row);
            if (options.clues && (c.servesAcross || c.servesDown)) {
                paintClueCell(painter, r, col, row, c, options, pen, *layout);
            } else if (options.clueMark == Opt::ClueMark::Disc && disc > 0) {
                // The centre offset is half the row step rounded down to a whole unit; e.g. row
                // step 21 gives 10.
                const int half = static_cast<int>(g.rowStep) / 2;
                const double cx = r.left() + half;
                const double cy = r.top() + half;
                // The hint is saved and put back, so only the disc is forced smooth and letters
                // and lines keep the caller's setting.
                const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
                painter.setRenderHint(QPainter::Antialiasing, true);
                painter.setPen(Qt::NoPen);
                painter.setBrush(options.clueColor);
                painter.drawEllipse(QRectF(cx - disc / 2.0, cy - disc / 2.0, disc, disc));
                painter.setRenderHint(QPainter::Antialiasing, smooth);
            }
        }
    }
    if (options.letters) paintLetters(painter, g, options);
    // Only the bordered look draws border lines here; the framed look drew its frames with the
    // grounds.
    if (!framed) paintBorders(painter, g, options);

    // Four strips starting one unit outside the edge cover one unit outside, the edge and one
    // inside; e.g. a grid from 10 to 110 gives strips over 9..12 and 109..112.
    if (options.frameColor.isValid()) {
        // The 3-pixel frame is centred on the grid's edge, as a wide pen is.
        const double left = g.origin.x(), top = g.origin.y();
        const double right = left + picture_.width * g.colStep;
        const double bottom = top + picture_.height * g.rowStep;
        painter.fillRect(QRectF(left - 1, top - 1, 3, bottom - top + 2), options.frameColor);
        painter.fillRect(QRectF(right - 1, top - 1, 3, bottom - top + 2), options.frameColor);
        painter.fillRect(QRectF(left - 1, top - 1, right - left + 2, 3), options.frameColor);
        painter.fillRect(QRectF(left - 1, bottom - 1, right - left + 2, 3), options.frameColor);
    }

    // Highlighted cells: tinted, the first outlined, drawn crisp.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (size_t i = 0; i < options.highlight.size(); ++i) {
        const QRectF r = g.cellRect(options.highlight[i].x(), options.highlight[i].y());
        painter.fillRect(r, options.highlightColor);
        if (i == 0) {
            QPen edge(options.highlightEdge);
            edge.setWidthF(2);
            painter.setPen(edge);
            painter.setBrush(Qt::NoBrush);
            // Inset by one unit so the two-unit pen lies wholly inside the cell.
            painter.drawRect(r.adjusted(1, 1, -1, -1));
        }
    }
    painter.restore();
}

void CrosswordPainter::paintLetters(QPainter& painter, const GridGeometry& g, const PaintOptions& options) const {
    // Print takes the painter's font, bold, and centres each letter; CellHeight uses the given
    // face or cellHeightFont, measures the black boxes of A to Z once, and places each letter by
    // letterOffset with its baseline one ascent below the cell's top.
    const bool print = options.letterFace == PaintOptions::LetterFace::Print;
    const int rs = static_cast<int>(g.rowStep);
    QFont font;
    if (print) {
        font = painter.font();
        // E.g. a 32-unit column step gives pixel size 19 (32·0.62 = 19.84, truncated), never below
        // 1.
        font.setPixelSize(std::max(1, static_cast<int>(g.colStep * 0.62)));
        font.setBold(true);
    } else {
        font = options.letterFont ? *options.letterFont : cellHeightFont(rs);
    }
    painter.setFont(font);
    painter.setPen(options.letterColor);
    const QFontMetrics fm(font);
    int boxWidth[26] = {};
    if (!print)
        for (int i = 0; i < 26; ++i) boxWidth[i] = fm.boundingRect(QChar(u'A' + i)).width();
    const int maxWidth = fm.maxWidth();
    for (int row = 0; row < picture_.height; ++row) {
        for (int col = 0; col < picture_.width; ++col) {
            const auto& c = picture_.at(col, row);
            // Clue cells and empty letter cells, 0 or blank, draw nothing.
            if (c.clue || c.letter == 0 || c.letter == ' ') continue;
            const QRectF r = g.cellRect(col, row);
            if (print) {
                painter.drawText(r, Qt::AlignCenter, letterText(c.letter));
                continue;
            }
            // The black box of Æ is measured as W's; of any other letter
            // outside A-Z as A's.
            const unsigned char b = static_cast<unsigned char>(c.letter);
            const int box = b >= 'A' && b <= 'Z' ? boxWidth[b - 'A'] : b == 0xC6 ? boxWidth['W' - 'A'] : boxWidth[0];
            painter.drawText(QPointF(r.left() + letterOffset(rs, maxWidth, box), r.top() + fm.ascent()),
                             letterText(c.letter));
        }
    }
}

void CrosswordPainter::paintBorders(QPainter& painter, const GridGeometry& g, const PaintOptions& options) const {
    // One-pixel inner lines with a gap where a cell has no border; the outside
    // is left to the frame.
    for (int col = 0; col + 1 < picture_.width; ++col) {
        // The line starts at the right-hand cell's left edge and is one unit wide; e.g. origin 0,
        // step 20, column 0 gives x from 20 to 21.
        const double x = g.origin.x() + (col + 1) * g.colStep;
        for (int row = 0; row < picture_.height; ++row)
            if (picture_.at(col, row).rightBorder)
                painter.fillRect(QRectF(x, g.origin.y() + row * g.rowStep, 1, g.rowStep), options.lineColor);
    }
    for (int row = 0; row + 1 < picture_.height; ++row) {
        const double y = g.origin.y() + (row + 1) * g.rowStep;
        for (int col = 0; col < picture_.width; ++col)
            if (picture_.at(col, row).bottomBorder)
                painter.fillRect(QRectF(g.origin.x() + col * g.colStep, y, g.colStep, 1), options.lineColor);
    }
}

}  // namespace bv

namespace bv {

// Splits the cell into equal parts, one per served direction, across first; each part gets a tint
// when its clue is empty or does not fit, a line above the second part, the set clue text and an
// arrow.
void CrosswordPainter::paintClueCell(QPainter& painter, const QRectF& r, int col, int row,
                                     const CrosswordPicture::Cell& c, const PaintOptions& options, const QPen& pen,
                                     const ClueLayout& layout) const {
    // Its ground and frame are drawn with the other cells'.
    painter.save();
    struct Part {
        QString text;
        bool across;
    };
    std::vector<Part> parts;
    if (c.servesAcross) parts.push_back({QString::fromStdString(c.acrossClue), true});
    if (c.servesDown) parts.push_back({QString::fromStdString(c.downClue), false});
    const double cell = r.width();
    const double arrow = cell * layout.arrowFraction();
    const double pad = cell * ClueLayout::kPad;
    // The caller only calls this for a cell serving across or down, so parts holds one or two
    // entries and the division is safe.
    const double partHeight = r.height() / static_cast<double>(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        const QRectF part(r.left(), r.top() + partHeight * static_cast<double>(i), r.width(), partHeight);
        const SetClue* set = layout.find(col, row, parts[i].across);
        // An empty clue wins over an unfit one; with the default invalid colours neither tints.
        const QColor mark = parts[i].text.isEmpty()    ? options.missingColor
                            : set && !set->fits        ? options.unfitColor
                                                       : QColor();
        if (mark.isValid()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(mark);
            // The tint is inset by the pen width on every side, so the cell's frame stays visible.
            painter.drawRect(part.adjusted(pen.widthF(), pen.widthF(), -pen.widthF(), -pen.widthF()));
        }
        if (i > 0) {
            painter.setPen(pen);
            painter.drawLine(part.topLeft(), part.topRight());
        }
        painter.setPen(options.clueTextColor);
        // Text is drawn only when the layout holds a set clue for this cell and direction.
        if (set) layout.draw(painter, ClueLayout::textBox(part, parts[i].across), cell, *set);
        // The arrow stands in the edge of the answer's first cell: across at
        // the middle of the part's right side, down at the middle of the bottom.
        const QPointF base = parts[i].across ? QPointF(r.right() - pad, part.center().y())
                                             : QPointF(part.center().x(), r.bottom() - pad);
        // The base lies pad units inside the edge and the length is arrow plus pad, so the tip
        // reaches arrow units past the edge into the answer's first cell.
        drawArrow(painter, base, parts[i].across, arrow + pad, options.clueTextColor);
    }
    painter.restore();
}

}  // namespace bv
