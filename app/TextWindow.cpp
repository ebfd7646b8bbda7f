/*
 * Builds a self-deleting, read-only window that shows a text file in the system's fixed-width font
 * without line wrapping. The constructor reads the file once, keeps bytes that already look like
 * UTF-8, converts any others from Windows-1252, and folds Windows line ends. showFile makes the
 * window, shows it and then places it on screen.
 */
#include "app/TextWindow.h"

#include "app/DialogText.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace bv {

TextWindow::TextWindow(const QString& path, QWidget* parent) : QWidget(parent, Qt::Window), path_(path) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QFileInfo(path).fileName());
    view_ = new QPlainTextEdit(this);
    view_->setReadOnly(true);
    view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);

    std::string bytes;
    // The read is capped at 64 MiB (64u << 20); when read() fails, the window shows the message
    // below instead of any text.
    if (TextFile::read(path.toStdString(), bytes, 64u << 20)) {
        const std::string utf8 = Cp1252::looksLikeUtf8(bytes) ? bytes : Cp1252::toUtf8(bytes);
        QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        // Windows "\r\n" pairs become single newlines before the text is set.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        view_->setPlainText(text);
    } else {
        view_->setPlainText(QStringLiteral("No se puede leer %1").arg(path));
    }
    resize(520, 420);
}

TextWindow* TextWindow::showFile(const QString& path, QWidget* parent) {
    // An empty path makes no window and returns nullptr.
    if (path.isEmpty()) return nullptr;
    auto* w = new TextWindow(path, parent);
    w->show();
    placeOnScreen(*w);
    return w;
}

QString TextWindow::text() const { return view_->toPlainText(); }

}  // namespace bv
