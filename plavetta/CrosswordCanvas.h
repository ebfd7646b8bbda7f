#pragma once
// CrosswordCanvas: a widget that shows one crossword picture with
// CrosswordPainter, or a short text when there is none to show. It can
// highlight the cells of one answer (the painter's highlight) and reports
// clicks on cells.
// Owns a copy of the picture. GUI thread only.
#include "picture/CrosswordPainter.h"

#include <QWidget>
#include <optional>
#include <vector>

namespace bv {

class CrosswordCanvas : public QWidget {
    Q_OBJECT
public:
    explicit CrosswordCanvas(QWidget* parent = nullptr);

    void setPicture(const CrosswordPicture& picture, const PaintOptions& options = {});
    // Shows `text` in place of a picture.
    void clear(const QString& text);
    // The text shown in place of a picture ("" while one is shown).
    const QString& text() const { return text_; }
    const std::optional<CrosswordPicture>& picture() const { return picture_; }
    // Cells (1-based column, row) drawn highlighted; the first is the clue cell
    // when it has one.
    void setHighlight(std::vector<QPoint> cells);
    // The centre of cell (column, row), 1-based, in widget coordinates.
    QPoint cellCentre(int column, int row) const;

    QSize sizeHint() const override { return {420, 420}; }

Q_SIGNALS:
    // A click on cell (column, row), 1-based.
    void cellClicked(int column, int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRectF area() const;

    std::optional<CrosswordPicture> picture_;
    PaintOptions options_;
    std::vector<QPoint> highlight_;
    QString text_;
};

}  // namespace bv
