/*
 * Lays a child widget over the grid view's viewport and runs a RouteEditor inside a nested event
 * loop started by run(). Keys and a left-button drag become editor calls, and after each handled
 * key or drag the editor's drawFrame() is cached in frame_ and painted as clue dots and green
 * route lines. The viewport's resize events keep the overlay the same size as the viewport. When
 * the editor's key() answers false the loop quits, and run() then finishes the editor and
 * schedules the overlay's deletion.
 */
#include "app/RouteEditorOverlay.h"

#include "app/MainFrame.h"
#include "view/TW4Window.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>

namespace bv {

namespace {

const QColor kGreen(10, 255, 0);

}  // namespace

RouteEditorOverlay::RouteEditorOverlay(TW4Window& view, Route& route, const ModelGrid& document, Host& host)
    : QWidget(view.viewport()), view_(&view), doc_(document), editor_(route, document, host) {
    // With mouse transparency off, the overlay rather than the view receives the presses and moves
    // of a drag.
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setProperty(MainFrame::kOwnKeysProperty, true);
    setGeometry(view.viewport()->rect());
    // Filtering the viewport lets eventFilter follow its resizes.
    view.viewport()->installEventFilter(this);
}

RouteEditor::Key RouteEditorOverlay::keyOf(int qtKey) {
    using K = RouteEditor::Key;
    switch (qtKey) {
    case Qt::Key_Down: return K::Down;
    case Qt::Key_Right: return K::Right;
    case Qt::Key_Up: return K::Up;
    case Qt::Key_Left: return K::Left;
    case Qt::Key_Delete: return K::Delete;
    case Qt::Key_Insert: return K::Insert;
    case Qt::Key_F10: return K::F10;
    case Qt::Key_F1: return K::F1;
    case Qt::Key_Escape: return K::Esc;
    default: return K::Other;
    }
}

bool RouteEditorOverlay::run() {
    // With no route the overlay deletes itself without ever being shown, and the caller gets
    // false.
    if (!editor_.start()) {
        deleteLater();
        return false;
    }
    show();
    raise();
    setFocus();
    // The grab keeps every key on the overlay while the loop runs, even if focus moves elsewhere.
    grabKeyboard();
    redraw();
    // run() blocks here until onKey quits the loop; loop_ is how onKey reaches it, and it is
    // cleared before the local loop goes out of scope.
    QEventLoop loop;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
    releaseKeyboard();
    editor_.finish();
    hide();
    // deleteLater rather than delete, because run() is still executing as a member of this object.
    deleteLater();
    // view_ is a QPointer and is null once the view is gone; the update repaints the view without
    // the overlay's marks.
    if (view_) view_->viewport()->update();
    return true;
}

void RouteEditorOverlay::redraw() {
    frame_ = editor_.drawFrame();
    update();
}

// Takes zero-based cells: with step 20, margin 5, col 2 and no scroll, x = 5 + 40 + 10 = 55;
// scrolling moves every centre up and left by the offset.
QPoint RouteEditorOverlay::centre(int col, int row) const {
    const int step = view_ ? view_->rowStep() : 0;
    const int m = view_ ? view_->margin() : 0;
    const QPoint scroll = view_ ? view_->scrollOffset() : QPoint();
    return QPoint(m + step * col + step / 2, m + step * row + step / 2) - scroll;
}

void RouteEditorOverlay::paintEvent(QPaintEvent*) {
    if (!view_) return;
    QPainter p(this);
    const int step = view_->rowStep();
    // The dot is two thirds of the step, rounded down through the integer division: step 20 gives
    // (20/3)*2 = 12, and the width is at least 1.
    QPen dot(Qt::black, std::max(1, (step / 3) * 2), Qt::SolidLine, Qt::RoundCap);
    p.setPen(dot);
    for (int row = 0; row < doc_.height(); ++row)
        for (int col = 0; col < doc_.width(); ++col)
            if (doc_.isClue(col + 1, row + 1)) p.drawPoint(centre(col, row));
    // Erased stops are simply not drawn: the view below is painted afresh.
    QPen line(kGreen, std::max(1, step / 3), Qt::SolidLine, Qt::RoundCap);
    p.setPen(line);
    for (const auto& l : frame_.lines)
        if (!l.erase) p.drawLine(centre(l.x0, l.y0), centre(l.x1, l.y1));
    if (!frame_.positionText.empty()) {
        const QString text = QString::fromUtf8(frame_.positionText.data(), static_cast<qsizetype>(frame_.positionText.size()));
        // The text's bounding box is moved to the baseline point (150,100) and padded by 2 pixels,
        // so the white patch sits under the text drawn there.
        const QRect box = p.fontMetrics().boundingRect(text).translated(150, 100);
        p.fillRect(box.adjusted(-2, -2, 2, 2), Qt::white);
        p.setPen(Qt::black);
        p.drawText(150, 100, text);
    }
}

void RouteEditorOverlay::onKey(QKeyEvent* event, bool press) {
    const RouteEditor::Key key = keyOf(event->key());
    event->accept();
    // While a drag is awaited every key is swallowed, Esc included.
    if (readingDrag_) return;
    // keyCounts decides from press, release and auto-repeat whether this event reaches the editor
    // at all.
    if (!RouteEditor::keyCounts(key, press, event->isAutoRepeat())) return;
    if (!editor_.key(key)) {
        if (loop_) loop_->quit();
        return;
    }
    // Drag mode: the next left-button drag gives the new stop's cell and direction, and no redraw
    // happens until finishDrag.
    if (editor_.wantsDrag()) {
        readingDrag_ = true;
        dragStart_.reset();
        setCursor(Qt::CrossCursor);
        return;
    }
    redraw();
}

bool RouteEditorOverlay::event(QEvent* event) {
    // Accepting the override delivers the key here as a key press instead of
    // firing the window's shortcut for it.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void RouteEditorOverlay::keyPressEvent(QKeyEvent* event) { onKey(event, true); }
void RouteEditorOverlay::keyReleaseEvent(QKeyEvent* event) { onKey(event, false); }

void RouteEditorOverlay::mousePressEvent(QMouseEvent* event) { event->accept(); }

void RouteEditorOverlay::mouseMoveEvent(QMouseEvent* event) {
    // Only the first move with the left button held sets the start; a press without a move records
    // nothing.
    if (readingDrag_ && !dragStart_ && (event->buttons() & Qt::LeftButton)) dragStart_ = event->position().toPoint();
}

void RouteEditorOverlay::mouseReleaseEvent(QMouseEvent* event) {
    // A release with no recorded start leaves the drag pending.
    if (readingDrag_ && dragStart_) finishDrag(event->position().toPoint());
}

void RouteEditorOverlay::finishDrag(const QPoint& end) {
    // Both points are moved into content coordinates by adding the scroll offset; e.g. margin 5,
    // step 20 and a start x of 47 give column (47-5)/20 = 2.
    const QPoint start = *dragStart_ + (view_ ? view_->scrollOffset() : QPoint());
    const QPoint endScrolled = end + (view_ ? view_->scrollOffset() : QPoint());
    const int step = view_ ? std::max(1, view_->rowStep()) : 1;
    const int m = view_ ? view_->margin() : 0;
    // More vertical than horizontal travel means down and a tie means across: from (10,10) to
    // (14,40), dy 30 > dx 4 gives down.
    const bool down = std::abs(endScrolled.y() - start.y()) > std::abs(endScrolled.x() - start.x());
    // Truncated toward zero, as the cell of a point left of the margin is column 0.
    editor_.insert((start.x() - m) / step, (start.y() - m) / step, down ? kDown : kAcross);
    readingDrag_ = false;
    dragStart_.reset();
    unsetCursor();
    redraw();
}

bool RouteEditorOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (view_ && watched == view_->viewport() && event->type() == QEvent::Resize)
        setGeometry(view_->viewport()->rect());
    return QWidget::eventFilter(watched, event);
}

}  // namespace bv
