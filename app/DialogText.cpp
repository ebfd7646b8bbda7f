#include "app/DialogText.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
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

namespace {

// Widens its window once, when the window is polished before it first shows
// (its layout and caption are final by then).
class CaptionFitter : public QObject {
public:
    explicit CaptionFitter(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Polish) {
            window_.removeEventFilter(this);
            fit();
            deleteLater();
        }
        return false;
    }

private:
    void fit() {
        const int need = captionWidth(window_.windowTitle());
        if (QLayout* layout = window_.layout()) {
            if (layout->sizeConstraint() == QLayout::SetFixedSize) {
                // The layout fixes the size to its contents: a spacer as wide
                // as the caption needs.
                const QMargins m = layout->contentsMargins();
                layout->addItem(
                    new QSpacerItem(need - m.left() - m.right(), 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
            } else {
                // An explicit minimum replaces the layout's: it keeps both.
                window_.setMinimumWidth(std::max(layout->totalMinimumSize().width(), need));
            }
            return;
        }
        if (window_.minimumWidth() == window_.maximumWidth()) {  // a fixed size
            if (window_.maximumWidth() < need) window_.setFixedWidth(need);
        } else if (window_.width() < need) {
            window_.setMinimumWidth(need);
        }
    }

    QWidget& window_;
};

}  // namespace

void fitCaption(QWidget& window) { new CaptionFitter(window); }

void placeOnScreen(QWidget& window) {
    QScreen* screen = window.screen() ? window.screen() : QApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    QRect frame = window.frameGeometry();
    QSize decoration = frame.size() - window.size();
    // Not shown yet: the window manager's frame is not known; room for a
    // title bar and borders is kept all the same.
    if (decoration.isNull()) decoration = QSize(16, 48);
    QSize size = window.size().boundedTo(area.size() - decoration);
    if (size != window.size()) window.resize(size);
    frame = window.frameGeometry();
    QPoint at = frame.topLeft();
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
    if (at != frame.topLeft()) window.move(at);
}

}  // namespace bv
