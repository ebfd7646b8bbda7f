#pragma once
// Name: T (class prefix of the original's window library) + W4, the program's short name in the original.
// TW4Window: the grid view, the main frame's client. It paints the crossword
// document it is given — letters centred in square cells, clue cells as black
// discs, the grid lines with their border gaps, the red outer frame and the
// yellow cursor cell, drawn by CrosswordPainter in its grid-view look at the
// view's own geometry — and reports what the user does with mouse and keyboard.
// It decides nothing: its owner applies the edits and repaints.
//
// Geometry: rowStep = client height × zoom ÷ (rows + 2), truncated; colStep =
// rowStep × aspect; cell (c, r), 0-based, covers margin + c × colStep ... and
// margin + r × rowStep ...; points are in scrolled coordinates (client
// position + scroll position × 15 pixels). The steps depend on the height only.
//
// Ownership: the view owns its geometry, zoom, cursor and typing direction; the
// document is borrowed (setDocument) and must outlive the view or be replaced.
// With no document it paints an empty client. GUI thread only.
#include "documents/Kpoint.h"
#include "picture/CrosswordPainter.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>

namespace bv {

class TW4Window : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr double kDefaultZoom = 1.09;
    static constexpr int kMargin = 10;
    static constexpr int kScrollUnit = 15;  // pixels per scroll step
    static constexpr int kDefaultRangeX = 150;
    static constexpr int kDefaultRangeY = 100;

    explicit TW4Window(QWidget* parent = nullptr);

    void setDocument(const Kpoint* document);
    const Kpoint* document() const { return document_; }

    double zoom() const { return zoom_; }
    // Sets the zoom and the scroll range of (width ÷ height × zoom × 80,
    // zoom × 80) units; repaints.
    void setZoom(double zoom);
    double aspect() const { return aspect_; }
    int margin() const { return kMargin; }

    // 1-based cursor cell and typing direction.
    int cursorCol() const { return cursorCol_; }
    int cursorRow() const { return cursorRow_; }
    bool typeDown() const { return typeDown_; }
    void setCursorCell(int col, int row, bool typeDown);

    // The steps of the last paint (0 before the first).
    int rowStep() const { return rowStep_; }
    int colStep() const { return colStep_; }
    // The steps a paint of the current client area would use.
    int rowStepForClient() const;
    static int rowStepFor(int clientHeight, int rows, double zoom);
    // Width of a clue disc for a row step (the painter's rule).
    static int discDiameter(int rowStep) { return CrosswordPainter::discDiameter(rowStep); }
    // The letter font for a row step: a proportional sans-serif face whose
    // character cell (ascent + descent) is rowStep pixels high (the painter's).
    static QFont letterFont(int rowStep);
    // The font of the last paint.
    const QFont& lastLetterFont() const { return lastFont_; }
    // Left offset of a letter inside its cell by the black-box centring rule.
    static int letterOffset(int rowStep, int maxWidth, int blackBoxWidth);

    // The 1-based cell under a viewport point (scroll position included);
    // {0, 0} when the point is outside the grid.
    QPoint cellAt(const QPoint& viewportPos) const;

    // Scroll position in pixels.
    QPoint scrollOffset() const;

Q_SIGNALS:
    // A mouse button went down on the client; col/row are 0 outside the grid.
    void cellPressed(Qt::MouseButton button, int col, int row);
    // A key went down (the Qt key code and the text it types, if any).
    void keyPressed(int key, const QString& text);
    // Emitted once, right after the view was painted the first time (queued,
    // so that whatever it opens starts outside the paint).
    void firstPainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;

private:
    void paintGrid(QPainter& p);

    const Kpoint* document_ = nullptr;
    double zoom_ = kDefaultZoom;
    double aspect_ = 1.0;
    int rowStep_ = 0;
    int colStep_ = 0;
    int cursorCol_ = 1;
    int cursorRow_ = 1;
    bool typeDown_ = false;
    QColor frameColour_{200, 0, 0};
    QFont lastFont_;
    bool firstPaintDone_ = false;
};

}  // namespace bv
