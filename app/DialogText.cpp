#include "app/DialogText.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace bv {

QDialogButtonBox* okCancelButtons(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

void fitCaption(QWidget& window) {
    const int need = captionWidth(window.windowTitle());
    // A layout that fixes the window's size to its contents: a spacer as wide
    // as the caption needs.
    if (QLayout* layout = window.layout(); layout && layout->sizeConstraint() == QLayout::SetFixedSize) {
        const QMargins m = layout->contentsMargins();
        layout->addItem(new QSpacerItem(need - m.left() - m.right(), 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
        return;
    }
    const bool fixed = window.minimumWidth() == window.maximumWidth();
    if (fixed) {
        if (window.maximumWidth() < need) window.setFixedWidth(need);
        return;
    }
    window.setMinimumWidth(std::max(window.minimumWidth(), need));
}

void placeOnScreen(QWidget& window) {
    QScreen* screen = window.screen() ? window.screen() : QApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    QRect frame = window.frameGeometry();
    const QSize decoration = frame.size() - window.size();
    QSize size = window.size().boundedTo(area.size() - decoration);
    if (size != window.size()) window.resize(size);
    frame = window.frameGeometry();
    QPoint at = frame.topLeft();
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
    if (at != frame.topLeft()) window.move(at);
}

}  // namespace bv
