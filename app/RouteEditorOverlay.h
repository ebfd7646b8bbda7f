#pragma once
// RouteEditorOverlay: the route editor drawn over the grid view. It covers the
// view's client, marks the clue cells with black dots, draws the route's stops
// up to the current one as green lines and the current stop's position text,
// and takes the keys and the mouse drag of the editor (shell/commands/RouteEditor
// decides what they do).
//
// run() is modal: it returns when the user presses Esc (or the view goes
// away). Every key goes to the editor while it runs: no shortcut of the
// window fires (F1 cycles the stop's type, it does not open the help). The overlay borrows the view, the route, the document and the Host;
// it deletes nothing of theirs and removes itself when run() returns. The
// stop corrections report through the Host between two paints, never from a
// paint. GUI thread only.
#include "shell/commands/RouteEditor.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QEventLoop;

namespace bv {

class TW4Window;

class RouteEditorOverlay : public QWidget {
    Q_OBJECT
public:
    RouteEditorOverlay(TW4Window& view, Route& route, const ModelGrid& document, Host& host);

    // The whole editor: false at once when there is no route.
    bool run();

    const RouteEditor& editor() const { return editor_; }
    const RouteEditor::Frame& frame() const { return frame_; }
    bool readingDrag() const { return readingDrag_; }

    // Keys as Qt reports them, mapped to the editor's keys.
    static RouteEditor::Key keyOf(int qtKey);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onKey(QKeyEvent* event, bool press);
    void redraw();
    void finishDrag(const QPoint& end);
    QPoint centre(int col, int row) const;

    QPointer<TW4Window> view_;
    const ModelGrid& doc_;
    RouteEditor editor_;
    RouteEditor::Frame frame_;
    QEventLoop* loop_ = nullptr;
    bool readingDrag_ = false;
    std::optional<QPoint> dragStart_;
};

}  // namespace bv
