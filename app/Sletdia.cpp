/*
 * Builds the delete guide dialog at fixed positions, shows the destination directory and the
 * counts from DeleteGuide, and wires each of the six model buttons to a confirm-then-delete step.
 * The constructor lays out the widgets and ends with refresh(). deleteModel and explore each call
 * refresh() again when they finish, so the labels are recounted after every action. record_ is
 * copied in and only read.
 */
#include "app/Sletdia.h"

#include "app/DialogText.h"

#include "platform/qt/QtHost.h"
#include "shell/DeleteGuide.h"

#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace bv {

namespace {

// Every geometry value below is in units multiplied by this factor, so the fixed size of 244 by
// 201 becomes 488 by 402 pixels.
constexpr int kUnit = 2;

// "Name|pattern|Name|pattern|" as a QFileDialog name filter list.
QStringList nameFilters(std::string_view filter) {
    const QStringList parts = uiText(filter).split('|', Qt::SkipEmptyParts);
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        if (!name.contains('(')) name += " (" + parts[i + 1] + ")";
        out << name;
    }
    return out;
}

}  // namespace

Sletdia::Sletdia(const Record& record, QWidget* parent) : QDialog(parent), record_(record) {
    setWindowTitle(uiText(DeleteGuide::kCaption));
    setFixedSize(244 * kUnit, 201 * kUnit);
    fitCaption(*this);

    auto* intro = new QLabel(uiText(DeleteGuide::kIntro), this);
    intro->setGeometry(12 * kUnit, 8 * kUnit, 220 * kUnit, 12 * kUnit);
    auto* dirLabel = new QLabel(uiText(DeleteGuide::kDirLabel), this);
    dirLabel->setGeometry(12 * kUnit, 24 * kUnit, 100 * kUnit, 10 * kUnit);
    dir_ = new QLabel(this);
    dir_->setObjectName(QStringLiteral("directory"));
    dir_->setGeometry(12 * kUnit, 35 * kUnit, 160 * kUnit, 12 * kUnit);
    dir_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    changeDir_ = new QPushButton(uiText(DeleteGuide::kChangeDir), this);
    changeDir_->setGeometry(180 * kUnit, 31 * kUnit, 52 * kUnit, 14 * kUnit);
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("total"));
    total_->setGeometry(12 * kUnit, 52 * kUnit, 160 * kUnit, 12 * kUnit);

    // Three columns of two: 107 above 108, 109 above 110, 111 above 112.
    for (int i = 0; i < 6; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("model%1").arg(DeleteGuide::models()[static_cast<size_t>(i)].buttonId));
        // The column is i / 2 and the row is i % 2. For i = 3 that is column 1, row 1, giving x =
        // (12 + 58) * 2 = 140 and y = (70 + 44) * 2 = 228.
        b->setGeometry((12 + (i / 2) * 58) * kUnit, (70 + (i % 2) * 44) * kUnit, 54 * kUnit, 40 * kUnit);
        connect(b, &QPushButton::clicked, this, [this, i] { deleteModel(i); });
        buttons_[static_cast<size_t>(i)] = b;
    }
    explore_ = new QPushButton(uiText(DeleteGuide::kExplore), this);
    explore_->setGeometry(186 * kUnit, 70 * kUnit, 46 * kUnit, 84 * kUnit);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(8 * kUnit, 164 * kUnit, 228 * kUnit, 4);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(120 * kUnit, 176 * kUnit, 52 * kUnit, 16 * kUnit);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setGeometry(180 * kUnit, 176 * kUnit, 52 * kUnit, 16 * kUnit);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(explore_, &QPushButton::clicked, this, &Sletdia::explore);
    // Both buttons open the same file dialog, and neither one changes record_.destination.
    connect(changeDir_, &QPushButton::clicked, this, &Sletdia::explore);

    refresh();
}

void Sletdia::refresh() {
    dir_->setText(QString::fromStdString(record_.destination));
    const DeleteGuideCounts counts = DeleteGuide::count(record_.destination);
    total_->setText(uiText(DeleteGuide::totalText(counts.total)));
    for (int i = 0; i < 6; ++i)
        buttons_[static_cast<size_t>(i)]->setText(uiText(DeleteGuide::buttonText(i, counts.models[static_cast<size_t>(i)])));
}

void Sletdia::deleteModel(int index) {
    const auto names = DeleteGuide::list(record_.destination, DeleteGuide::models()[static_cast<size_t>(index)].pattern);
    const int n = static_cast<int>(names.size());
    // The question is asked even when no file matches. With n of 0, a yes deletes nothing.
    const bool yes = QtHost::askYesNoBox(this, DeleteGuide::confirmText(n, record_.destination),
                                         DeleteGuide::kConfirmCaption, Icon::Question, false);
    // Deletion goes by model index, not by the listed names. The names only feed the count shown
    // in the question.
    if (yes && n > 0) DeleteGuide::deleteModel(record_.destination, index);
    refresh();
}

void Sletdia::explore() {
    // The dialog opens in the destination directory; the process's current
    // directory is left alone (a run may rely on it).
    QFileDialog dialog(this);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDirectory(QString::fromStdString(record_.destination));
    dialog.setNameFilters(nameFilters(DeleteGuide::kFileFilter));
    // Neither the result nor the selected files are read. The dialog matters only for what the
    // user does inside it.
    dialog.exec();
    refresh();
}

}  // namespace bv
