/*
 * Builds the forced-words dialog from a record passed by value and keeps no copy of it. Instead,
 * record() builds a new record from the widgets each time it is called, which is how the caller
 * reads the result after exec. Text is converted between the record's CP1252 bytes and Qt strings
 * with fromCp1252/toCp1252, and line ends between CR LF and LF.
 */
#include "app/TTvangDialog.h"

#include "app/DialogText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bv {

TTvangDialog::TTvangDialog(const TvangDialogRecord& record, Actions actions, QWidget* parent)
    : QDialog(parent), actions_(std::move(actions)) {
    setWindowTitle(uiText(TvangDialogRecord::kTitle));
    fitCaption(*this);
    words_ = new QPlainTextEdit(this);
    QString words = fromCp1252(record.words);
    // The editor works with LF line ends, and record() puts the CR back.
    words.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    words_->setPlainText(words);
    useFile_ = new QCheckBox(uiText(TvangDialogRecord::kUseWordFileLabel), this);
    useFile_->setChecked(record.useWordFile);
    count_ = new QLineEdit(uiText(record.wordFileCount), this);
    count_->setMaxLength(static_cast<int>(TvangDialogRecord::kCountMax));
    path_ = new QLineEdit(fromCp1252(record.wordFilePath), this);
    path_->setMaxLength(static_cast<int>(TvangDialogRecord::kPathMax));
    auto* browse = new QPushButton(uiText(TvangDialogRecord::kBrowseCaption), this);
    connect(browse, &QPushButton::clicked, this, [this] {
        // With no browse action set, the button does nothing. Otherwise the action gets a record
        // of the current fields, and only the path is taken back, only when it returns true.
        if (!actions_.browse) return;
        TvangDialogRecord r = this->record();
        if (actions_.browse(r)) path_->setText(fromCp1252(r.wordFilePath));
    });

    auto* buttons = okCancelButtons(this);
    auto* help = buttons->addButton(QStringLiteral("Ayuda"), QDialogButtonBox::HelpRole);
    connect(help, &QPushButton::clicked, this, [this] {
        if (actions_.help) actions_.help();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(uiText(TvangDialogRecord::kWordsLabel), this));
    layout->addWidget(words_);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(useFile_);
    fileRow->addWidget(count_);
    fileRow->addWidget(new QLabel(uiText(TvangDialogRecord::kCountLabel), this));
    layout->addLayout(fileRow);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(path_, 1);
    pathRow->addWidget(browse);
    layout->addLayout(pathRow);
    layout->addWidget(buttons);
    resize(460, 380);
}

TvangDialogRecord TTvangDialog::record() const {
    TvangDialogRecord r;
    std::string words = toCp1252(words_->toPlainText());
    // The field holds its lines separated by CR LF, as the record expects.
    std::string crlf;
    for (char c : words) {
        // For "A\nB" this gives "A\r\nB".
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    // The limit is applied after the CRs are added, so each line end counts as two bytes.
    r.words = crlf.substr(0, TvangDialogRecord::kWordsMax);
    r.useWordFile = useFile_->isChecked();
    r.wordFileCount = count_->text().toStdString();
    r.wordFilePath = toCp1252(path_->text());
    return r;
}

}  // namespace bv
