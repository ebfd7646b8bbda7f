#pragma once
// SuggestionDelegate: draws one clue suggestion of the designer's list: its
// key (Alt+1…9) on the left, the clue, and its source in grey on the right
// (italic when the clue is too long for its cell at the print's minimum
// size). The item's text is the clue; the source is Qt::UserRole, the
// fitting flag Qt::UserRole + 1. Owned by the list it draws. GUI thread.
#include <QStyledItemDelegate>

namespace bv {

class SuggestionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int kSourceRole = Qt::UserRole;
    static constexpr int kFitsRole = Qt::UserRole + 1;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace bv
