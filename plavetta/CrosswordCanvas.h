#pragma once
// CrosswordCanvas: a widget that shows one crossword picture with
// CrosswordPainter, or a short text when there is none to show.
// Owns a copy of the picture. GUI thread only.
#include "picture/CrosswordPainter.h"

#include <QWidget>
#include <optional>

namespace bv {

class CrosswordCanvas : public QWidget {
    Q_OBJECT
public:
    explicit CrosswordCanvas(QWidget* parent = nullptr);

    void setPicture(const CrosswordPicture& picture);
    // Shows `text` in place of a picture.
    void clear(const QString& text);
    const std::optional<CrosswordPicture>& picture() const { return picture_; }

    QSize sizeHint() const override { return {420, 420}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<CrosswordPicture> picture_;
    QString text_;
};

}  // namespace bv
