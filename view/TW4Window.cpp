/*
 * Implements the scrolled grid view. The setters store the borrowed document, zoom and cursor,
 * then request a repaint. Each paint recomputes the row and column steps from the viewport height
 * and hands the document's grid to CrosswordPainter at those steps. cellAt maps clicks back to
 * cells with the steps of the last paint, so hits match what was drawn. Mouse and key presses are
 * only forwarded as signals; the owner acts on them and calls the setters back.
 */
#include "view/TW4Window.h"

#include "picture/CrosswordPainter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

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
        // The horizontal range is only changed when a document with rows exists. For example, a
        // 15×10 document at zoom 1.09 gives 1.5 × 1.09 × 80 = 130.8, truncated to 130.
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
    // The divisor is rows + 2. For example, height 600, zoom 1.09 and 15 rows gives 654 / 17 =
    // 38.47, truncated to 38.
    return static_cast<int>(clientHeight * zoom / (rows + 2));
}

int TW4Window::rowStepForClient() const {
    int rows = document_ ? document_->height() : Kpoint::kDefaultSide;
    return rowStepFor(viewport()->height(), rows, zoom_);
}

QFont TW4Window::letterFont(int rowStep) { return CrosswordPainter::cellHeightFont(rowStep); }

int TW4Window::letterOffset(int rowStep, int maxWidth, int blackBoxWidth) {
    return CrosswordPainter::letterOffset(rowStep, maxWidth, blackBoxWidth);
}

QPoint TW4Window::scrollOffset() const {
    return {horizontalScrollBar()->value() * kScrollUnit, verticalScrollBar()->value() * kScrollUnit};
}

QPoint TW4Window::cellAt(const QPoint& viewportPos) const {
    if (!document_) return {0, 0};
    // Before the first paint rowStep_ is 0, so the step a paint would use now is computed instead.
    int step = rowStep_ > 0 ? rowStep_ : rowStepForClient();
    if (step <= 0) return {0, 0};
    QPoint v = viewportPos + scrollOffset();
    if (v.x() < kMargin || v.x() >= kMargin + document_->width() * step) return {0, 0};
    if (v.y() < kMargin || v.y() >= kMargin + document_->height() * step) return {0, 0};
    // With step 38, a scrolled x of 91 gives (91 − 10) / 38 = 2, which becomes column 3 after
    // adding 1.
    return {(v.x() - kMargin) / step + 1, (v.y() - kMargin) / step + 1};
}

void TW4Window::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    paintGrid(p);
    p.end();
    // The zero-delay timer delivers firstPainted after this paint has returned.
    if (!firstPaintDone_) {
        firstPaintDone_ = true;
        QTimer::singleShot(0, this, &TW4Window::firstPainted);
    }
}

void TW4Window::paintGrid(QPainter& p) {
    if (!document_) return;
    rowStep_ = rowStepFor(viewport()->height(), document_->height(), zoom_);
    colStep_ = static_cast<int>(rowStep_ * aspect_);
    // A very short viewport truncates the step to 0; nothing is drawn, and cellAt then returns {0,
    // 0}.
    if (rowStep_ <= 0) return;
    lastFont_ = letterFont(rowStep_);
    PaintOptions options = PaintOptions::gridView();
    options.letterFont = lastFont_;
    options.frameColor = frameColour_;
    // The painter takes 0-based cells; the view keeps them 1-based.
    options.cursor = QPoint(cursorCol_ - 1, cursorRow_ - 1);
    // Shifting by the scroll offset draws in the same scrolled coordinates that cellAt uses.
    p.translate(-scrollOffset());
    const GridGeometry geometry{QPointF(kMargin, kMargin), static_cast<double>(colStep_),
                                static_cast<double>(rowStep_)};
    CrosswordPainter(CrosswordPicture::gridOf(*document_)).paint(p, geometry, options);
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

// Scrolling only repaints; the offset is applied by the painter's translation in paintGrid.
void TW4Window::scrollContentsBy(int, int) { viewport()->update(); }

// Returning false keeps Tab from moving focus, so Tab reaches keyPressEvent.
bool TW4Window::focusNextPrevChild(bool) { return false; }

}  // namespace bv
