/*
 * Paints one suggestion row in two stages. The style first draws the item's background and
 * selection with the text removed. The key hint, the source and the elided clue are then drawn
 * over it in three columns.
 */
#include "plavetta/SuggestionDelegate.h"

#include <QApplication>
#include <QPainter>

namespace bv {

void SuggestionDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    const QString clue = o.text;
    const QString source = index.data(kSourceRole).toString();
    const bool fits = index.data(kFitsRole).toBool();
    o.text.clear();
    QStyle* style = o.widget ? o.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);

    painter->save();
    const QRect r = o.rect.adjusted(4, 0, -6, 0);
    const bool selected = o.state & QStyle::State_Selected;
    const QColor text = o.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    // On a selected row the source uses the highlighted text colour, so it stays readable on the
    // highlight.
    const QColor grey = selected ? text : o.palette.color(QPalette::PlaceholderText);
    QFont small = o.font;
    small.setPointSizeF(o.font.pointSizeF() * 0.85);
    const QFontMetrics sm(small);
    const int keyWidth = sm.horizontalAdvance(QStringLiteral("Alt+9 "));
    // Only the first nine rows get a key label (row 0 shows Alt+1, row 8 shows Alt+9). keyWidth is
    // still reserved on every row, so the clues line up.
    if (index.row() < 9) {
        painter->setFont(small);
        painter->setPen(grey);
        painter->drawText(QRect(r.left(), r.top(), keyWidth, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                          QStringLiteral("Alt+%1").arg(index.row() + 1));
    }
    QFont sourceFont = small;
    sourceFont.setItalic(!fits);
    const QString sourceText = fits ? source : QStringLiteral("%1, no cabe").arg(source);
    const int sourceWidth = QFontMetrics(sourceFont).horizontalAdvance(sourceText) + 8;
    painter->setFont(sourceFont);
    painter->setPen(grey);
    painter->drawText(r, Qt::AlignVCenter | Qt::AlignRight, sourceText);
    painter->setFont(o.font);
    painter->setPen(text);
    // The clue gets the space left between the key column and the source, then is elided at the
    // right. For example, a 300 px row with 40 px of keys and 60 px of source leaves 200 px.
    const QRect clueRect(r.left() + keyWidth, r.top(), r.width() - keyWidth - sourceWidth, r.height());
    painter->drawText(clueRect, Qt::AlignVCenter | Qt::AlignLeft,
                      QFontMetrics(o.font).elidedText(clue, Qt::ElideRight, clueRect.width()));
    painter->restore();
}

}  // namespace bv
