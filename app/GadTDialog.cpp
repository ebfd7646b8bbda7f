/*
 * Builds the model-guide dialog: six ModelPicture widgets placed from ModelGuide::models(), each
 * with its text below, then the count list and "Cancelar". The pictures ignore the mouse, so a
 * left press falls through to the dialog's mousePressEvent, which hit-tests rects_. Keys on a
 * focused picture come back through its callback to pictureKey, which either ends the dialog or
 * moves the focus with nearestInDirection. Both ways end with done() carrying ModelGuide::encode
 * of the picture id and the count read from the list at that moment.
 */
#include "app/GadTDialog.h"

#include "app/DialogText.h"

#include "picture/CrosswordPainter.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <functional>

namespace bv {

namespace {

// One model's picture. Mouse input goes through to the dialog, which decides;
// the keyboard reaches the picture that has the focus (Tab, the arrows), and
// Return, Enter or Space chooses it.
class ModelPicture : public QWidget {
public:
    // onKey_ is how the dialog learns of Return, Enter, Space and the arrows; an empty picture
    // draws as a bare frame.
    ModelPicture(const std::optional<CrosswordPicture>& picture, std::function<void(int key)> onKey,
                 QWidget* parent)
        : QWidget(parent), picture_(picture), onKey_(std::move(onKey)) {
        // Makes a press land on the dialog underneath, so mousePressEvent decides for every
        // picture.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The grid is drawn without letters, inset half a pixel inside the widget.
        if (picture_)
            CrosswordPainter(*picture_).paint(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
                                              PaintOptions{.letters = false});
        else
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        if (hasFocus()) {
            // The focus: a frame in the highlight colour around the picture.
            p.setPen(QPen(palette().color(QPalette::Highlight), 3));
            p.setBrush(Qt::NoBrush);
            // A 3-pixel pen straddles its path, so the 1.5 inset puts the frame's outer edge at
            // the widget's edge.
            p.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
        }
    }
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            // The dialog sorts the keys: the first three choose, the arrows move the focus.
            onKey_(event->key());
            event->accept();
            return;
        // Other keys take the default handling, which passes them on to the dialog.
        default: QWidget::keyPressEvent(event);
        }
    }
    void focusInEvent(QFocusEvent* event) override {
        // Repaints so that the focus frame appears; the matching repaint on focus-out removes it.
        update();
        QWidget::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        update();
        QWidget::focusOutEvent(event);
    }

private:
    std::optional<CrosswordPicture> picture_;
    std::function<void(int key)> onKey_;
};

// The picture nearest to `from` in the direction of an arrow key; -1 for none.
int nearestInDirection(const std::array<ModelGuide::Rect, 6>& rects, size_t from, int key) {
    auto centre = [&](size_t i) {
        return QPointF(rects[i].left + rects[i].width / 2.0, rects[i].top + rects[i].height / 2.0);
    };
    const QPointF c = centre(from);
    int best = -1;
    double bestDistance = 0;
    for (size_t i = 0; i < rects.size(); ++i) {
        if (i == from) continue;
        const QPointF d = centre(i) - c;
        // A picture counts as ahead when its centre lies more than 1 pixel that way and within 45
        // degrees of the axis. For example, from centre (100,50), Right finds (300,60): d =
        // (200,10), and 10 <= 200.
        const bool ahead = key == Qt::Key_Left    ? d.x() < -1 && std::abs(d.y()) <= std::abs(d.x())
                           : key == Qt::Key_Right ? d.x() > 1 && std::abs(d.y()) <= std::abs(d.x())
                           : key == Qt::Key_Up    ? d.y() < -1 && std::abs(d.x()) <= std::abs(d.y())
                                                  : d.y() > 1 && std::abs(d.x()) <= std::abs(d.y());
        if (!ahead) continue;
        const double distance = d.x() * d.x() + d.y() * d.y();
        // Squared distances are compared, and the strict < keeps the lowest index on a tie.
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

// Pictures are shown larger than their original bitmaps so that a 25-row grid
// keeps visible cells; the dialog grows with them.
constexpr double kPictureScale = 1.25;

}  // namespace

GadTDialog::GadTDialog(const Record& record, QWidget* parent) : QDialog(parent) {
    setWindowTitle(uiText(ModelGuide::kCaption));
    setFixedSize(273 * kUnit, 266 * kUnit);
    fitCaption(*this);

    const auto& models = ModelGuide::models();
    for (size_t i = 0; i < models.size(); ++i) {
        const GuideModel& m = models[i];
        // Positions scale by kUnit, sizes by kPictureScale: a model 80 wide at x 10 becomes 100
        // pixels wide at x 20.
        const QRect r(m.x * kUnit, m.y * kUnit, static_cast<int>(m.width * kPictureScale),
                      static_cast<int>(m.height * kPictureScale));
        // rects_ keeps the same geometry for hit-testing, arrow moves and pictureRect.
        rects_[i] = {r.left(), r.top(), r.width(), r.height()};
        auto* pic = new ModelPicture(
            record.pictures[i], [this, i](int key) { pictureKey(i, key); }, this);
        pictures_[i] = pic;
        pic->setObjectName(QStringLiteral("picture%1").arg(m.pictureId));
        pic->setGeometry(r);
        auto* text = new QLabel(QString::fromUtf8(m.text.data(), static_cast<qsizetype>(m.text.size())), this);
        text->setObjectName(QStringLiteral("text%1").arg(m.textId));
        text->setWordWrap(true);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The text starts 4 pixels below the picture and is at most 150 pixels wide, narrower near
        // the dialog's right edge.
        text->setGeometry(r.left(), r.bottom() + 4, std::min(150, width() - r.left() - 6), 64);
    }

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(12, 226 * kUnit, 273 * kUnit - 24, 4);

    auto* prompt = new QLabel(QString::fromUtf8(ModelGuide::kCountPrompt.data(),
                                                static_cast<qsizetype>(ModelGuide::kCountPrompt.size())),
                              this);
    prompt->setGeometry(16 * kUnit, 238 * kUnit, 136 * kUnit, 24);
    count_ = new QComboBox(this);
    count_->setObjectName(QStringLiteral("count"));
    count_->setEditable(false);
    for (int n = 1; n <= ModelGuide::kMaxCount; ++n) count_->addItem(QString::number(n));
    // The count list starts at the default count.
    count_->setCurrentText(QString::number(ModelGuide::kDefaultCount));
    count_->setGeometry(154 * kUnit, 236 * kUnit, 30 * kUnit, 28);

    auto* cancel = new QPushButton(QString::fromUtf8(ModelGuide::kCancel.data(), static_cast<qsizetype>(ModelGuide::kCancel.size())), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setGeometry(210 * kUnit, 236 * kUnit, 50 * kUnit, 28);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // With autoDefault off, Return on a focused picture is not taken by the button.
    cancel->setAutoDefault(false);

    // By keyboard: Tab goes through the pictures in their order, then the
    // count and "Cancelar"; the first picture has the focus.
    QWidget* previous = nullptr;
    for (QWidget* pic : pictures_) {
        if (previous) setTabOrder(previous, pic);
        previous = pic;
    }
    setTabOrder(previous, count_);
    setTabOrder(count_, cancel);
    pictures_[0]->setFocus();
}

void GadTDialog::pictureKey(size_t index, int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        // The count is read when the choice is made, so a change in the list after opening counts.
        const int count = ModelGuide::countFromText(count_->currentText().toStdString());
        done(ModelGuide::encode({ModelGuide::models()[index].pictureId, count}));
        return;
    }
    // With no picture that way, the focus stays where it is.
    if (const int next = nearestInDirection(rects_, index, key); next >= 0)
        pictures_[static_cast<size_t>(next)]->setFocus(Qt::OtherFocusReason);
}

QRect GadTDialog::pictureRect(int pictureId) const {
    const auto& models = ModelGuide::models();
    for (size_t i = 0; i < models.size(); ++i)
        if (models[i].pictureId == pictureId) return QRect(rects_[i].left, rects_[i].top, rects_[i].width, rects_[i].height);
    return {};
}

void GadTDialog::mousePressEvent(QMouseEvent* event) {
    // Only the left button is handled here; other buttons go on to QDialog.
    if (event->button() != Qt::LeftButton) return QDialog::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    const auto id = ModelGuide::pictureAt(rects_, at.x(), at.y());
    // A left press outside every picture is swallowed and does nothing.
    if (!id) return;
    const int count = ModelGuide::countFromText(count_->currentText().toStdString());
    done(ModelGuide::encode({*id, count}));
}

}  // namespace bv
