#include "view/TW4Window.h"

#include "platform/Cp1252.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace bv {

TW4Window::TW4Window(QWidget* parent) : QAbstractScrollArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setRange(0, kDefaultRangeX);
    verticalScrollBar()->setRange(0, kDefaultRangeY);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setPageStep(10);
    verticalScrollBar()->setPageStep(10);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(pal);
}

void TW4Window::setDocument(const Kpoint* document) {
    document_ = document;
    viewport()->update();
}

void TW4Window::setZoom(double zoom) {
    zoom_ = zoom;
    if (document_ && document_->height() > 0) {
        double ratio = static_cast<double>(document_->width()) / document_->height();
        horizontalScrollBar()->setRange(0, static_cast<int>(ratio * zoom * 80));
    }
    verticalScrollBar()->setRange(0, static_cast<int>(zoom * 80));
    viewport()->update();
}

void TW4Window::setCursorCell(int col, int row, bool down) {
    cursorCol_ = col;
    cursorRow_ = row;
    typeDown_ = down;
    viewport()->update();
}

int TW4Window::rowStepFor(int clientHeight, int rows, double zoom) {
    return static_cast<int>(clientHeight * zoom / (rows + 2));
}

int TW4Window::rowStepForClient() const {
    int rows = document_ ? document_->height() : Kpoint::kDefaultSide;
    return rowStepFor(viewport()->height(), rows, zoom_);
}

QFont TW4Window::letterFont(int rowStep) {
    QFont f;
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
    if (cell > rowStep && cell > 0) {
        size = std::max(1, static_cast<int>(std::lround(static_cast<double>(size) * rowStep / cell)));
        f.setPixelSize(size);
        while (size > 1 && QFontMetrics(f).height() > rowStep) f.setPixelSize(--size);
    }
    return f;
}

int TW4Window::letterOffset(int rowStep, int maxWidth, int blackBoxWidth) {
    if (maxWidth <= 0) return 0;
    return static_cast<int>(static_cast<double>(rowStep) / maxWidth * (maxWidth - blackBoxWidth) * 5 / 11 + 0.5);
}

QPoint TW4Window::scrollOffset() const {
    return {horizontalScrollBar()->value() * kScrollUnit, verticalScrollBar()->value() * kScrollUnit};
}

QPoint TW4Window::cellAt(const QPoint& viewportPos) const {
    if (!document_) return {0, 0};
    int step = rowStep_ > 0 ? rowStep_ : rowStepForClient();
    if (step <= 0) return {0, 0};
    QPoint v = viewportPos + scrollOffset();
    if (v.x() < kMargin || v.x() >= kMargin + document_->width() * step) return {0, 0};
    if (v.y() < kMargin || v.y() >= kMargin + document_->height() * step) return {0, 0};
    return {(v.x() - kMargin) / step + 1, (v.y() - kMargin) / step + 1};
}

void TW4Window::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    paintGrid(p);
    p.end();
    if (!firstPaintDone_) {
        firstPaintDone_ = true;
        QTimer::singleShot(0, this, &TW4Window::firstPainted);
    }
}

void TW4Window::paintGrid(QPainter& p) {
    if (!document_) return;
    const Kpoint& doc = *document_;
    const int w = doc.width();
    const int h = doc.height();
    rowStep_ = rowStepFor(viewport()->height(), h, zoom_);
    colStep_ = static_cast<int>(rowStep_ * aspect_);
    if (rowStep_ <= 0) return;
    const int rs = rowStep_;
    const int cs = colStep_;
    const int m = kMargin;
    p.translate(-scrollOffset());

    lastFont_ = letterFont(rs);
    p.setFont(lastFont_);
    QFontMetrics fm(lastFont_);
    int boxWidth[26];
    for (int i = 0; i < 26; ++i) boxWidth[i] = fm.boundingRect(QChar(u'A' + i)).width();
    const int maxWidth = fm.maxWidth();

    // Cursor cell: the row step in both directions keeps it square.
    p.fillRect(QRect(QPoint(m + (cursorCol_ - 1) * rs + 1, m + (cursorRow_ - 1) * rs),
                     QPoint(m + cursorCol_ * rs - 1, m + cursorRow_ * rs - 1)),
               QColor(255, 255, 0));

    p.setPen(Qt::black);
    const int disc = discDiameter(rs);
    for (int c = 0; c < w; ++c) {
        for (int r = 0; r < h; ++r) {
            const Felt& cell = doc.cell(c + 1, r + 1);
            if (cell.isClue) {
                if (disc <= 0) continue;
                const int cx = m + c * rs + rs / 2;
                const int cy = m + r * rs + rs / 2;
                p.setRenderHint(QPainter::Antialiasing, true);
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::black);
                p.drawEllipse(QRectF(cx - disc / 2.0, cy - disc / 2.0, disc, disc));
                p.setBrush(Qt::NoBrush);
                p.setPen(Qt::black);
                p.setRenderHint(QPainter::Antialiasing, false);
                continue;
            }
            const char letter = Kpoint::letterOf(cell);
            if (letter == 0) continue;
            const unsigned char b = static_cast<unsigned char>(letter);
            int box;
            if (b >= 'A' && b <= 'Z')
                box = boxWidth[b - 'A'];
            else if (b == 0xC6)
                box = boxWidth['W' - 'A'];
            else
                box = boxWidth[0];
            const int x = m + c * cs + letterOffset(rs, maxWidth, box);
            const int top = m + r * rs;
            const QString text = QString::fromUtf8(Cp1252::toUtf8(std::string(1, letter)));
            p.drawText(QPoint(x, top + fm.ascent()), text);
        }
    }

    // Inner lines are one pixel wide and leave a gap where a cell has no border;
    // the outer frame is drawn whole over them.
    const QColor black(0, 0, 0);
    for (int i = 1; i < w; ++i) {
        const int x = m + i * cs;
        for (int j = 1; j <= h; ++j)
            if (doc.cell(i, j).rightBorder) p.fillRect(x, m + (j - 1) * rs, 1, rs, black);
    }
    for (int i = 1; i < h; ++i) {
        const int y = m + i * rs;
        for (int j = 1; j <= w; ++j)
            if (doc.cell(j, i).bottomBorder) p.fillRect(m + (j - 1) * cs, y, cs, 1, black);
    }
    const int right = m + w * cs;
    const int bottom = m + h * rs;
    // The 3-pixel frame pen is centred on the line, as a wide pen is.
    p.fillRect(m - 1, m - 1, 3, bottom - m + 2, frameColour_);
    p.fillRect(right - 1, m - 1, 3, bottom - m + 2, frameColour_);
    p.fillRect(m - 1, m - 1, right - m + 2, 3, frameColour_);
    p.fillRect(m - 1, bottom - 1, right - m + 2, 3, frameColour_);
}

void TW4Window::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    viewport()->update();
}

void TW4Window::mousePressEvent(QMouseEvent* event) {
    // Mouse events reach a scroll area in viewport coordinates.
    setFocus(Qt::MouseFocusReason);
    const QPoint cell = cellAt(event->position().toPoint());
    Q_EMIT cellPressed(event->button(), cell.x(), cell.y());
    viewport()->update();
}

void TW4Window::keyPressEvent(QKeyEvent* event) {
    // Arrow keys move the cursor cell, not the scroll position: every key goes
    // to the owner.
    Q_EMIT keyPressed(event->key(), event->text());
    event->accept();
}

void TW4Window::scrollContentsBy(int, int) { viewport()->update(); }

bool TW4Window::focusNextPrevChild(bool) { return false; }

}  // namespace bv
