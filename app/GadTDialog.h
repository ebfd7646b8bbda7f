#pragma once
// Name: the original's name of the model guide; its letters are explained nowhere in it.
// GadTDialog: the model guide — six pictures of the shipped models with their
// texts, the count list "1".."9" ("3" chosen) and "Cancelar".
//
// A left-button press on the dialog's surface strictly inside a picture (the
// pictures themselves take no mouse input) closes the dialog with the result
// count × 65536 + picture id (see shell/ModelGuide.h); a press anywhere else
// does nothing. By keyboard the pictures take the focus (the first at the
// start, Tab and the arrow keys move it) and Return chooses the focused one
// with the same result. "Cancelar" gives QDialog::Rejected. The dialog edits only its
// transfer record: the six pictures come in (drawn empty, without letters; a
// model whose grid could not be read shows an empty frame) and the result goes
// out. It keeps no state between runs. GUI thread only.
#include "picture/CrosswordPicture.h"
#include "shell/ModelGuide.h"

#include <QDialog>
#include <array>
#include <optional>

class QComboBox;

namespace bv {

class GadTDialog : public QDialog {
    Q_OBJECT
public:
    // The models' grids in picture-id order 102..107.
    struct Record {
        std::array<std::optional<CrosswordPicture>, 6> pictures;
    };

    // Scale from the guide's dialog units to pixels.
    static constexpr int kUnit = 2;

    explicit GadTDialog(const Record& record, QWidget* parent = nullptr);

    // The rectangle of picture `pictureId` in dialog coordinates.
    QRect pictureRect(int pictureId) const;
    QComboBox* countList() const { return count_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    // A key of the picture at `index` (order of ModelGuide::models()): Return,
    // Enter and Space choose it; an arrow moves the focus to the nearest
    // picture that way.
    void pictureKey(size_t index, int key);

    std::array<ModelGuide::Rect, 6> rects_{};
    std::array<QWidget*, 6> pictures_{};
    QComboBox* count_;
};

}  // namespace bv
