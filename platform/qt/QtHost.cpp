/*
 * Implements the desktop Host with modal Qt dialogs. Each public call that shows something wraps
 * its work in onGui, so a worker's call is carried to the GUI thread and waits there for the user.
 * runBox builds every message box: plain text, Spanish button labels and a spacer that keeps the
 * caption whole. The file dialogs look up the data set registered for their exact filter string,
 * turn the filter into Qt name filters, widen themselves through fitFileDialog and add the default
 * extension to the chosen name. Status texts reach the window only through the sink the frame
 * installs.
 */
#include "platform/qt/QtHost.h"

#include "platform/qt/GuiCall.h"
#include "platform/qt/UiText.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>
#include <QMessageBox>
#include <QWidget>

#include <algorithm>


namespace bv {

namespace {

// Runs `f` on the GUI thread: at once there, otherwise carried over and
// waited for (a worker's dictionary or run reporting through this host).
template <class F>
auto onGui(F&& f) {
    // The application object is the context because its thread is the GUI thread: from there the
    // call runs at once, from any other thread it waits; with no application the function runs on
    // the caller's thread.
    return callOnGuiFor(QCoreApplication::instance(), std::forward<F>(f));
}

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
        case Icon::Information: return QMessageBox::Information;
        case Icon::Warning: return QMessageBox::Warning;
        case Icon::Error: return QMessageBox::Critical;
        case Icon::Question: return QMessageBox::Question;
        case Icon::None: break;
    }
    // Reached for Icon::None and for any value outside the enum's names.
    return QMessageBox::NoIcon;
}

int runBox(QWidget* parent, std::string_view text, std::string_view caption, Icon icon,
           QMessageBox::StandardButtons buttons, QMessageBox::StandardButton dflt) {
    QMessageBox box(boxIcon(icon), uiText(caption), uiText(text), buttons, parent);
    box.setDefaultButton(dflt);
    // Plain text, so a message with '<' or '&' is shown as written rather than read as rich text.
    box.setTextFormat(Qt::PlainText);
    // A box sizes itself to its text; a spacer as wide as the caption keeps
    // the caption whole as well.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(captionWidth(uiText(caption)), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    // Labels are set only for buttons the box has, as box.button answers null for a button that is
    // missing.
    if (buttons & QMessageBox::Cancel) box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
    if (buttons & QMessageBox::Yes) box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sí"));
    if (buttons & QMessageBox::No) box.button(QMessageBox::No)->setText(QStringLiteral("&No"));
    // exec answers the standard button pressed, which the callers compare with Ok or Yes.
    return box.exec();
}

// Qt's own file dialog opens at a size where its columns ("Nombre",
// "Tamaño", "Tipo", "Fecha de modificación") are cut: it opens wide enough for
// all four whole, within the screen.
void fitFileDialog(QFileDialog& dlg) {
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setViewMode(QFileDialog::Detail);
    const QFontMetrics fm(dlg.font());
    // Six widths of the longest header, capped at nine tenths of the screen: a 120-pixel header
    // wants 720, and a 700-pixel-wide screen caps that at 630.
    int wanted = fm.horizontalAdvance(QStringLiteral("Fecha de modificación")) * 6;
    if (QScreen* screen = dlg.screen()) wanted = std::min(wanted, screen->availableGeometry().width() * 9 / 10);
    // Never narrower than the dialog's own size hint; the height stays the hint's.
    dlg.resize(std::max(dlg.sizeHint().width(), wanted), dlg.sizeHint().height());
    if (auto* tree = dlg.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = tree->header();
        header->setMinimumSectionSize(fm.horizontalAdvance(QStringLiteral("Tamaño")) + 24);
        // The columns after the name fit their contents and the name column takes what is left, so
        // the last section must not stretch as well.
        for (int c = 1; c < header->count(); ++c) header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        header->setStretchLastSection(false);
    }
}

}  // namespace

void QtHost::setFileDialogData(const FileDialogData& data) {
    // A set is keyed by its exact filter string; a second set for the same filter replaces the
    // first, so each filter has at most one.
    for (auto& d : dialogData_)
        if (d.filter == data.filter) {
            d = data;
            return;
        }
    dialogData_.push_back(data);
}

// The pointer stays valid only until setFileDialogData next adds a set, since push_back may
// reallocate the vector.
const QtHost::FileDialogData* QtHost::fileDialogData(std::string_view filter) const {
    for (const auto& d : dialogData_)
        if (d.filter == filter) return &d;
    return nullptr;
}

void QtHost::report(std::string_view text, std::string_view caption, Icon icon) {
    // An information box with OK alone; there is no answer to pass back.
    onGui([&] { runBox(parent_, text, caption, icon, QMessageBox::Ok, QMessageBox::Ok); });
}

bool QtHost::askYesNo(std::string_view text, std::string_view caption, Icon icon) {
    // Yes is the default button here.
    return onGui([&] { return askYesNoBox(parent_, text, caption, icon, true); });
}

bool QtHost::askYesNoBox(QWidget* parent, std::string_view text, std::string_view caption, Icon icon,
                         bool defaultYes) {
    return runBox(parent, text, caption, icon, QMessageBox::Yes | QMessageBox::No,
                  defaultYes ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
}

bool QtHost::askOkCancel(std::string_view text, std::string_view caption, Icon icon) {
    return onGui([&] {
        // Any answer but OK, Cancel included, gives false.
        return runBox(parent_, text, caption, icon, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) ==
               QMessageBox::Ok;
    });
}

std::optional<int> QtHost::pollKey() {
    // Without a run on a worker there is nobody to interrupt: the GUI thread
    // sees its keys through the normal event delivery.
    return std::nullopt;
}

// Only the status text reaches the sink; the rows are not shown.
void QtHost::showProgress(std::string_view status, const std::vector<std::string>&) { setStatusText(status); }

void QtHost::showCounters(std::string_view counters, std::string_view) { setStatusText(counters); }

void QtHost::setStatusText(std::string_view text) {
    onGui([&] {
        // The sink is called on the GUI thread; with no sink set the text goes nowhere.
        if (statusSink_) statusSink_(uiText(text));
    });
}

std::optional<std::string> QtHost::inputLine(std::string_view prompt, std::string_view caption,
                                             std::string_view initial) {
    return onGui([&] { return inputLineHere(prompt, caption, initial); });
}

std::optional<std::string> QtHost::inputLineHere(std::string_view prompt, std::string_view caption,
                                                 std::string_view initial) {
    QInputDialog dlg(parent_);
    dlg.setWindowTitle(uiText(caption));
    dlg.setLabelText(uiText(prompt));
    dlg.setTextValue(uiText(initial));
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("Cancelar"));
    // Cancel gives nullopt, while an accepted empty line gives an empty string.
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return dlg.textValue().toStdString();
}

QStringList QtHost::qtNameFilters(std::string_view filter) {
    // The parts are taken in name and pattern pairs: "Name|*.ext|Other|*.*|" splits into five
    // parts, the empty fifth has no partner and is dropped.
    QStringList parts = uiText(filter).split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        // A pair with an empty name or empty patterns is skipped, not passed to Qt.
        if (name.isEmpty() || patterns.isEmpty()) continue;
        // Qt separates patterns with spaces: "*.a;*.b" becomes "*.a *.b".
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the parentheses of the name; a name that
        // already shows them ("Parámetros (*.par)") stays as it is.
        if (name.contains(QLatin1Char('(')) && name.contains(QLatin1Char(')')))
            out << name;
        else
            out << name + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out;
}

QString QtHost::withDefaultExtension(const QString& name, const std::string& ext) {
    // An empty extension, or a file name that already has a suffix, leaves the name as it is;
    // otherwise "puzzle" with "KTD" gives "puzzle.ktd".
    if (ext.empty() || !QFileInfo(name).suffix().isEmpty()) return name;
    return name + QLatin1Char('.') + QString::fromStdString(ext).toLower();
}

std::optional<std::string> QtHost::chooseFile(std::string_view caption, std::string_view filter,
                                              bool forSaving) {
    return onGui([&] { return chooseFileHere(caption, filter, forSaving); });
}

std::optional<std::string> QtHost::chooseFileNamed(std::string_view caption, std::string_view filter, bool forSaving,
                                                   std::string_view initialName) {
    return onGui([&] { return chooseFileHere(caption, filter, forSaving, initialName); });
}

std::optional<std::string> QtHost::chooseFileHere(std::string_view caption, std::string_view filter,
                                                  bool forSaving, std::string_view initialName) {
    // An unregistered filter leaves data null, and the dialog keeps Qt's defaults.
    const FileDialogData* data = fileDialogData(filter);
    QFileDialog dlg(parent_, uiText(caption));
    dlg.setNameFilters(qtNameFilters(filter));
    dlg.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving takes any name; opening requires an existing file unless registered data clears
    // fileMustExist, and with no data it requires one.
    dlg.setFileMode(forSaving ? QFileDialog::AnyFile
                              : (data && !data->fileMustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile));
    if (data) {
        if (!data->defaultExt.empty()) dlg.setDefaultSuffix(QString::fromStdString(data->defaultExt).toLower());
        if (!data->initialDir.empty()) dlg.setDirectory(QString::fromStdString(data->initialDir));
        // With overwritePrompt off, choosing an existing file to save over asks nothing more.
        if (forSaving && !data->overwritePrompt) dlg.setOption(QFileDialog::DontConfirmOverwrite);
    }
    if (!initialName.empty()) dlg.selectFile(QString::fromStdString(std::string(initialName)));
    fitFileDialog(dlg);
    // A cancelled dialog, or one accepted with nothing selected, gives nullopt.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    QString name = dlg.selectedFiles().constFirst();
    // A name the dialog returns still without an extension gets the registered one here as well.
    if (data) name = withDefaultExtension(name, data->defaultExt);
    return name.toStdString();
}

}  // namespace bv
