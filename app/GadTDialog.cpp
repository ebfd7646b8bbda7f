#include "app/GadTDialog.h"

#include "app/DialogText.h"

#include "picture/CrosswordPainter.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

namespace bv {

namespace {

// One model's picture. Mouse input goes through to the dialog, which decides.
class ModelPicture : public QWidget {
public:
    ModelPicture(const std::optional<CrosswordPicture>& picture, QWidget* parent)
        : QWidget(parent), picture_(picture) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (picture_)
            CrosswordPainter(*picture_).paint(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
                                              PaintOptions{.letters = false});
        else
            p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    std::optional<CrosswordPicture> picture_;
};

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
        const QRect r(m.x * kUnit, m.y * kUnit, static_cast<int>(m.width * kPictureScale),
                      static_cast<int>(m.height * kPictureScale));
        rects_[i] = {r.left(), r.top(), r.width(), r.height()};
        auto* pic = new ModelPicture(record.pictures[i], this);
        pic->setObjectName(QStringLiteral("picture%1").arg(m.pictureId));
        pic->setGeometry(r);
        auto* text = new QLabel(QString::fromUtf8(m.text.data(), static_cast<qsizetype>(m.text.size())), this);
        text->setObjectName(QStringLiteral("text%1").arg(m.textId));
        text->setWordWrap(true);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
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
    count_->setCurrentText(QString::number(ModelGuide::kDefaultCount));
    count_->setGeometry(154 * kUnit, 236 * kUnit, 30 * kUnit, 28);

    auto* cancel = new QPushButton(QString::fromUtf8(ModelGuide::kCancel.data(), static_cast<qsizetype>(ModelGuide::kCancel.size())), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setGeometry(210 * kUnit, 236 * kUnit, 50 * kUnit, 28);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QRect GadTDialog::pictureRect(int pictureId) const {
    const auto& models = ModelGuide::models();
    for (size_t i = 0; i < models.size(); ++i)
        if (models[i].pictureId == pictureId) return QRect(rects_[i].left, rects_[i].top, rects_[i].width, rects_[i].height);
    return {};
}

void GadTDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QDialog::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    const auto id = ModelGuide::pictureAt(rects_, at.x(), at.y());
    if (!id) return;
    const int count = ModelGuide::countFromText(count_->currentText().toStdString());
    done(ModelGuide::encode({*id, count}));
}

}  // namespace bv
