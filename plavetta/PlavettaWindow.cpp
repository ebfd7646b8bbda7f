#include "plavetta/PlavettaWindow.h"

#include "documents/Ipuz.h"
#include "picture/FinishedPrint.h"
#include "picture/PictureExport.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"
#include "plavetta/CrosswordCanvas.h"
#include "plavetta/PlavettaHelp.h"
#include "plavetta/SetClueCommand.h"
#include "plavetta/SuggestionDelegate.h"
#include "shell/ClueSuggestions.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <algorithm>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShortcut>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>

namespace bv {

namespace {

const QColor kUnfitMark(0xff, 0xc0, 0x70);
const QColor kUnfitText(0xb3, 0x59, 0x00);

QString qs(const std::string& s) { return QString::fromStdString(s); }

QString answerName(const Answer& a) {
    return QStringLiteral("%1 (%2,%3 %4)")
        .arg(qs(Cp1252::toUtf8(a.word)))
        .arg(a.column)
        .arg(a.row)
        .arg(a.direction == Answer::Direction::Across ? QStringLiteral("horizontal") : QStringLiteral("vertical"));
}

}  // namespace

PlavettaWindow::PlavettaWindow(QWidget* parent, const QString& memoryPath) : QMainWindow(parent) {
    undo_ = new QUndoStack(this);
    auto* split = new QSplitter(this);
    auto* left = new QSplitter(Qt::Vertical, split);
    list_ = new QListWidget(left);
    answers_ = new QTreeWidget(left);
    answers_->setColumnCount(2);
    answers_->setHeaderLabels({QStringLiteral("Respuesta"), QStringLiteral("Pista")});
    answers_->setRootIsDecorated(false);
    answers_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    left->setStretchFactor(1, 1);

    auto* right = new QWidget(split);
    auto* col = new QVBoxLayout(right);
    col->setContentsMargins(0, 0, 0, 0);
    canvas_ = new CrosswordCanvas(right);
    col->addWidget(canvas_, 1);
    clueLabel_ = new QLabel(QStringLiteral("Pista:"), right);
    col->addWidget(clueLabel_);
    clueEdit_ = new QLineEdit(right);
    clueEdit_->setPlaceholderText(QStringLiteral("Escriba la pista y pulse Intro"));
    clueEdit_->setEnabled(false);
    col->addWidget(clueEdit_);
    fitLabel_ = new QLabel(right);
    col->addWidget(fitLabel_);
    typedTimer_ = new QTimer(this);
    typedTimer_->setSingleShot(true);
    typedTimer_->setInterval(150);
    connect(typedTimer_, &QTimer::timeout, this, [this] { checkTyped(); });
    connect(clueEdit_, &QLineEdit::textEdited, typedTimer_, qOverload<>(&QTimer::start));
    col->addWidget(new QLabel(
        QStringLiteral("Sugerencias (un clic la usa; en la pista, Arriba/Abajo e Intro, o Alt+1…9):"), right));
    memoryList_ = new QListWidget(right);
    memoryList_->setMaximumHeight(120);
    memoryList_->setItemDelegate(new SuggestionDelegate(memoryList_));
    memoryList_->setContextMenuPolicy(Qt::CustomContextMenu);
    col->addWidget(memoryList_);
    auto* buttons = new QHBoxLayout;
    nextUnclued_ = new QPushButton(QStringLiteral("Siguiente sin pista"), right);
    nextUnclued_->setToolTip(QStringLiteral("La siguiente respuesta que aún no tiene pista (F3)"));
    suggestAll_ = new QPushButton(QStringLiteral("Sugerir todas"), right);
    suggestAll_->setToolTip(QStringLiteral("Cada respuesta sin pista recibe su primera sugerencia (se deshace de una vez)"));
    buttons->addWidget(nextUnclued_);
    buttons->addWidget(suggestAll_);
    buttons->addStretch(1);
    col->addLayout(buttons);

    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    split->setSizes({300, 560});
    setCentralWidget(split);
    canvas_->clear(QStringLiteral("Esperando crucigramas de Brisvane"));

    QMenu* file = menuBar()->addMenu(QStringLiteral("&Archivo"));
    QAction* save = file->addAction(QStringLiteral("&Guardar"), this, [this] {
        QString error;
        if (session_ && !saveCurrent(&error) && !error.isEmpty()) QMessageBox::warning(this, windowTitle(), error);
    });
    save->setShortcut(QKeySequence::Save);
    file->addAction(QStringLiteral("&Imprimir en PDF..."), this, [this] { printWithDialog(); })
        ->setShortcut(QKeySequence::Print);
    file->addAction(QStringLiteral("Exportar &SVG..."), this,
                    [this] { exportWithDialog(QStringLiteral("SVG (*.svg)"), QStringLiteral("svg")); });
    file->addAction(QStringLiteral("Exportar P&NG..."), this,
                    [this] { exportWithDialog(QStringLiteral("PNG (*.png)"), QStringLiteral("png")); });
    file->addAction(QStringLiteral("Exportar i&puz..."), this,
                    [this] { exportWithDialog(QStringLiteral("ipuz (*.ipuz)"), QStringLiteral("ipuz")); });
    file->addSeparator();
    file->addAction(QStringLiteral("&Salir"), this, &QWidget::close)->setShortcut(QKeySequence::Quit);
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edición"));
    QAction* undo = undo_->createUndoAction(this, QStringLiteral("&Deshacer"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = undo_->createRedoAction(this, QStringLiteral("&Rehacer"));
    redo->setShortcut(QKeySequence::Redo);
    edit->addAction(undo);
    edit->addAction(redo);
    QMenu* memory = menuBar()->addMenu(QStringLiteral("&Pistas"));
    memory->addAction(QStringLiteral("&Importar CSV..."), this, [this] { importClues(); });
    memory->addAction(QStringLiteral("&Exportar CSV..."), this, [this] { exportClues(); });
    memory->addSeparator();
    memory->addAction(QStringLiteral("&Siguiente sin pista"), this, [this] { selectNextUnclued(); })
        ->setShortcut(Qt::Key_F3);
    memory->addAction(QStringLiteral("Su&gerir todas"), this, [this] { suggestAll(); });
    memory->addAction(QStringLiteral("&Borrar la sugerencia de la memoria"), this,
                      [this] { forgetSuggestion(memoryList_->currentRow()); });
    QMenu* help = menuBar()->addMenu(QStringLiteral("Ay&uda"));
    help->addAction(QStringLiteral("&Cómo se escriben las pistas"), this, [this] {
        if (!help_) help_ = new PlavettaHelp(this);
        help_->showPage();
    })->setShortcut(QKeySequence::HelpContents);

    connect(list_, &QListWidget::currentRowChanged, this, [this] { openSelected(); });
    connect(answers_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (filling_ || !item) return;
        selectAnswer(static_cast<size_t>(answers_->indexOfTopLevelItem(item)));
    });
    connect(canvas_, &CrosswordCanvas::cellClicked, this, &PlavettaWindow::onCellClicked);
    connect(clueEdit_, &QLineEdit::returnPressed, this, [this] { onReturn(); });
    connect(clueEdit_, &QLineEdit::textEdited, this, [this] { previewed_.clear(); });
    connect(memoryList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        takeSuggestion(memoryList_->row(item), false);
        clueEdit_->setFocus();
    });
    connect(memoryList_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const int row = memoryList_->row(memoryList_->itemAt(at));
        if (row < 0 || static_cast<size_t>(row) >= suggestions_.size()) return;
        QMenu menu(this);
        QAction* take = menu.addAction(QStringLiteral("Usar esta pista"));
        QAction* forget = menu.addAction(QStringLiteral("Borrar de la memoria de pistas"));
        forget->setEnabled(suggestions_[static_cast<size_t>(row)].source == "memoria");
        QAction* chosen = menu.exec(memoryList_->viewport()->mapToGlobal(at));
        if (chosen == take) takeSuggestion(row, false);
        if (chosen == forget) forgetSuggestion(row);
    });
    connect(nextUnclued_, &QPushButton::clicked, this, [this] { selectNextUnclued(); });
    connect(suggestAll_, &QPushButton::clicked, this, [this] { suggestAll(); });
    for (int k = 0; k < 9; ++k) {
        auto* key = new QShortcut(QKeySequence(Qt::ALT | static_cast<Qt::Key>(Qt::Key_1 + k)), this);
        connect(key, &QShortcut::activated, this, [this, k] { takeSuggestion(k, true); });
    }
    clueEdit_->installEventFilter(this);
    answers_->installEventFilter(this);
    memoryList_->installEventFilter(this);
    connect(undo_, &QUndoStack::indexChanged, this, [this] { updateTitle(); });
    watcher_ = new QFileSystemWatcher(this);
    diskCheck_ = new QTimer(this);
    diskCheck_->setSingleShot(true);
    diskCheck_->setInterval(150);
    connect(diskCheck_, &QTimer::timeout, this, [this] { checkDisk(); });
    connect(watcher_, &QFileSystemWatcher::directoryChanged, diskCheck_, qOverload<>(&QTimer::start));
    connect(watcher_, &QFileSystemWatcher::fileChanged, diskCheck_, qOverload<>(&QTimer::start));

    memoryState_ = new QLabel(this);
    statusBar()->addPermanentWidget(memoryState_);
    std::string why;
    const std::string dbPath = memoryPath.isEmpty() ? ClueMemory::defaultPath() : memoryPath.toStdString();
    if (memory_.open(dbPath, &why)) {
        if (memory_.readOnly()) {
            // A memory this user cannot write (a shared master memory): its
            // clues are offered, but nothing is saved into it.
            memoryState_->setText(
                QStringLiteral("Memoria de pistas: %1 (solo lectura, no se guardan pistas)").arg(memory_.count()));
            memoryState_->setToolTip(qs(dbPath));
            statusBar()->showMessage(
                QStringLiteral("La memoria de pistas %1 es de solo lectura: no se guardan pistas en ella").arg(qs(dbPath)));
        } else {
            memoryState_->setText(QStringLiteral("Memoria de pistas: %1").arg(memory_.count()));
        }
    } else {
        memoryState_->setText(QStringLiteral("Sin memoria de pistas"));
        memoryState_->setToolTip(qs(why));
        statusBar()->showMessage(QStringLiteral("Memoria de pistas no disponible: %1").arg(qs(why)));
    }
    suggester_ = makeClueSuggester({memory_.isOpen() ? &memory_ : nullptr, "9", false});
    updateTitle();
    resize(980, 700);
}

PlavettaWindow::~PlavettaWindow() {
    // The undo stack is a child of this window, deleted by QWidget's
    // destructor; clearing it then reports an index change, which must not
    // reach this window: by that time it is no PlavettaWindow any more.
    undo_->disconnect(this);
}

void PlavettaWindow::addCrossword(const QString& path) {
    auto* item = new QListWidgetItem(QFileInfo(path).fileName(), list_);
    item->setData(Qt::UserRole, path);
    item->setToolTip(path);
    if (session_ && session_->dirty()) {
        statusBar()->showMessage(QStringLiteral("Recibido %1 (guarde las pistas abiertas para verlo)").arg(path));
        return;
    }
    const QSignalBlocker block(list_);
    list_->setCurrentItem(item);
    openPath(path);
}

void PlavettaWindow::comeToFront() {
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

QStringList PlavettaWindow::crosswords() const {
    QStringList out;
    for (int i = 0; i < list_->count(); ++i) out << list_->item(i)->data(Qt::UserRole).toString();
    return out;
}

void PlavettaWindow::openSelected() {
    QListWidgetItem* item = list_->currentItem();
    const QString path = item ? item->data(Qt::UserRole).toString() : QString();
    if (path == openPath_ && session_) return;
    if (!maybeSave()) {
        // Stay on the open crossword.
        const QSignalBlocker block(list_);
        for (int i = 0; i < list_->count(); ++i)
            if (list_->item(i)->data(Qt::UserRole).toString() == openPath_) list_->setCurrentRow(i);
        return;
    }
    openPath(path);
}

void PlavettaWindow::openPath(const QString& path) {
    undo_->clear();
    selected_.reset();
    session_.reset();
    suggestedText_.clear();
    suggestions_.clear();
    previewed_.clear();
    openPath_ = path;
    watchOpenFile();
    memoryList_->clear();
    clueEdit_->clear();
    clueEdit_->setEnabled(false);
    if (path.isEmpty()) {
        canvas_->clear(QString());
        refresh();
        return;
    }
    std::string error;
    auto s = ClueSession::open(path.toStdString(), &error);
    if (!s) {
        canvas_->clear(QStringLiteral("No se puede leer %1\n(%2)").arg(path, qs(error)));
        refresh();
        return;
    }
    session_ = std::move(*s);
    toldChanged_ = false;
    watchOpenFile();
    suggestedText_.assign(session_->answers().answers.size(), QString());
    refresh();
    statusBar()->showMessage(QStringLiteral("%1 respuestas; las pistas se guardan en %2")
                                 .arg(session_->answers().answers.size())
                                 .arg(qs(session_->savePath())));
    if (!session_->furnitureNote().empty())
        statusBar()->showMessage(QStringLiteral("Sin título ni autor: %1").arg(qs(session_->furnitureNote())));
    if (!session_->answers().answers.empty()) selectAnswer(0);
    const auto& without = session_->answers().withoutClueCell;
    if (!without.empty()) {
        QStringList names;
        for (size_t i : without) names << answerName(session_->answers().answers[i]);
        statusBar()->showMessage(
            QStringLiteral("Sin casilla de pista (empiezan en el borde): %1").arg(names.join(QStringLiteral(", "))));
    }
    if (!session_->foreignFile().empty())
        statusBar()->showMessage(QStringLiteral("Ya existe %1, que %2; no se reemplaza sin preguntar")
                                     .arg(qs(session_->savePath()), qs(session_->foreignFile())));
}

void PlavettaWindow::commitPending() {
    if (session_ && selected_ && clueEdit_->isEnabled() && clueEdit_->text() != qs(session_->clues()[*selected_]))
        commitClue(clueEdit_->text());
}

bool PlavettaWindow::maybeSave() {
    commitPending();  // text typed but not entered counts as work
    if (!session_ || !session_->dirty()) return true;
    const QString name = QFileInfo(qs(session_->sourcePath())).fileName();
    QMessageBox::StandardButton answer;
    if (ask_) {
        answer = ask_();
    } else {
        answer = QMessageBox::question(this, QStringLiteral("Plavetta"),
                                       QStringLiteral("Las pistas de %1 no están guardadas. ¿Guardarlas?").arg(name),
                                       QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                       QMessageBox::Save);
    }
    if (answer == QMessageBox::Cancel) return false;
    if (answer == QMessageBox::Discard) return true;
    QString error;
    if (saveCurrent(&error)) return true;
    if (!error.isEmpty()) QMessageBox::warning(this, QStringLiteral("Plavetta"), error);
    return false;
}

void PlavettaWindow::watchOpenFile() {
    if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
    if (!watcher_->directories().isEmpty()) watcher_->removePaths(watcher_->directories());
    if (!session_) return;
    // The file is replaced by a rename at every save: its folder is watched for
    // that, the file itself for a program that writes it in place.
    const QFileInfo file(qs(session_->savePath()));
    watcher_->addPath(file.absolutePath());
    if (file.exists()) watcher_->addPath(file.absoluteFilePath());
}

void PlavettaWindow::checkDisk() {
    if (!session_) return;
    watchOpenFile();  // a renamed-over file drops out of the watcher
    if (!session_->changedOnDisk()) return;
    const QString name = QFileInfo(qs(session_->savePath())).fileName();
    if (!session_->dirty()) {
        // Nothing unsaved here: the other program's clues are shown.
        const std::optional<size_t> keep = selected_;
        openPath(openPath_);
        if (session_ && keep) selectAnswer(*keep);
        statusBar()->showMessage(
            QStringLiteral("%1 ha cambiado en el disco (otro programa lo guardó); se ha vuelto a leer").arg(name));
        return;
    }
    if (toldChanged_) return;
    toldChanged_ = true;
    statusBar()->showMessage(
        QStringLiteral("%1 ha cambiado en el disco (otro programa lo guardó); al guardar se le preguntará").arg(name));
}

bool PlavettaWindow::askOverwrite(const QString& text) {
    if (askOverwrite_) return askOverwrite_(text);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Plavetta"), text, QMessageBox::NoButton, this);
    QPushButton* replace = box.addButton(QStringLiteral("Reemplazar"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.exec();
    return box.clickedButton() == replace;
}

void PlavettaWindow::refresh() {
    filling_ = true;
    answers_->clear();
    unfit_.clear();
    if (session_) {
        showPicture();
        const auto& list = session_->answers().answers;
        for (size_t i = 0; i < list.size(); ++i) {
            auto* item = new QTreeWidgetItem(answers_);
            Q_UNUSED(item);
            refreshAnswerRow(i);
        }
    }
    filling_ = false;
    if (selected_) selectAnswer(*selected_);
    updateTitle();
}

void PlavettaWindow::refreshAnswerRow(size_t i) {
    QTreeWidgetItem* item = answers_->topLevelItem(static_cast<int>(i));
    if (!item || !session_) return;
    const Answer& a = session_->answers().answers[i];
    const QString clue = qs(session_->clues()[i]);
    item->setText(0, answerName(a));
    if (!a.hasClueCell) {
        item->setText(1, QStringLiteral("(sin casilla de pista)"));
        item->setForeground(1, Qt::darkRed);
    } else if (clue.isEmpty()) {
        item->setText(1, QStringLiteral("— falta la pista —"));
        item->setForeground(1, Qt::red);
    } else if (unfit_.count(i)) {
        item->setText(1, QStringLiteral("%1 — no cabe a 6 pt").arg(clue));
        item->setForeground(1, kUnfitText);
    } else {
        item->setText(1, clue);
        item->setForeground(1, palette().color(QPalette::Text));
    }
    // A clue "Sugerir todas" gave, not yet confirmed or edited.
    const bool marked = isSuggested(i);
    QFont font = answers_->font();
    font.setItalic(marked);
    item->setFont(1, font);
    if (marked) item->setForeground(1, QColor(0x1f, 0x55, 0xa8));
    item->setIcon(0, QIcon());
    item->setText(0, marked ? QStringLiteral("• ") + answerName(a) : answerName(a));
    item->setToolTip(1, unfit_.count(i) ? QStringLiteral("La pista no cabe en su casilla ni a 6 puntos: acórtela")
                        : marked        ? QStringLiteral("Sugerida: Intro en la pista la confirma")
                                        : QString());
}

PrintOptions PlavettaWindow::printOptions() const {
    PrintOptions o;
    o.pageSize = print_.pageSize;
    o.marginMm = print_.marginMm;
    o.solutionPage = print_.solutionPage && !print_.solutionSamePage;
    o.solutionSamePage = print_.solutionPage && print_.solutionSamePage;
    if (session_) {
        o.title = qs(session_->furniture().title);
        o.author = qs(session_->furniture().author);
        o.number = qs(session_->furniture().number);
    }
    return o;
}

std::set<size_t> PlavettaWindow::unfitAnswers(const ClueLayout& layout) const {
    std::set<size_t> out;
    if (!session_) return out;
    const auto& list = session_->answers().answers;
    for (size_t u : layout.unfit) {
        const SetClue& c = layout.clues[u];
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].hasClueCell && list[i].clueColumn == c.col + 1 && list[i].clueRow == c.row + 1 &&
                (list[i].direction == Answer::Direction::Across) == c.across)
                out.insert(i);
    }
    return out;
}

void PlavettaWindow::showPicture() {
    if (!session_) return;
    const CrosswordPicture picture = CrosswordPicture::fromDocument(session_->cluedDocument());
    // Set as the print sets it: the same lines at the same size for the cell.
    auto layout = std::make_shared<const ClueLayout>(layoutFor(picture, printOptions()));
    PaintOptions o;
    o.clues = true;
    o.missingColor = QColor(0xff, 0xd0, 0xd0);
    o.unfitColor = kUnfitMark;
    o.pictureBoxes = true;
    o.clueLayout = layout;
    const std::set<size_t> before = std::move(unfit_);
    unfit_ = unfitAnswers(*layout);
    clueSize_ = layout->pt;
    canvas_->setPicture(picture, o);
    if (!filling_)
        for (size_t i : before)
            if (!unfit_.count(i)) refreshAnswerRow(i);
    if (!filling_)
        for (size_t i : unfit_) refreshAnswerRow(i);
    showFit();
}

void PlavettaWindow::showFit() {
    QString text = QStringLiteral("Pistas a %1 pt").arg(QLocale(QLocale::Spanish).toString(clueSize_, 'f', 1));
    if (!unfit_.empty())
        text += QStringLiteral("; %1 no caben a 6 pt (en naranja)").arg(unfit_.size());
    if (pendingUnfit_) text = QStringLiteral("Esta pista no cabe en su casilla a 6 pt: acórtela. ") + text;
    fitLabel_->setText(text);
    fitLabel_->setStyleSheet(pendingUnfit_ || !unfit_.empty() ? QStringLiteral("color: #b35900") : QString());
}

void PlavettaWindow::checkTyped() {
    // The clue being typed, set with the others as if it were entered.
    pendingUnfit_ = false;
    if (!session_ || !selected_ || !clueEdit_->isEnabled()) return showFit();
    ClueSession probe = *session_;
    if (probe.setClue(*selected_, clueEdit_->text().toStdString())) {
        const CrosswordPicture picture = CrosswordPicture::fromDocument(probe.cluedDocument());
        const ClueLayout layout = layoutFor(picture, printOptions());
        const Answer& a = session_->answers().answers[*selected_];
        for (size_t u : layout.unfit) {
            const SetClue& c = layout.clues[u];
            if (c.col + 1 == a.clueColumn && c.row + 1 == a.clueRow &&
                c.across == (a.direction == Answer::Direction::Across))
                pendingUnfit_ = true;
        }
    }
    showFit();
}

void PlavettaWindow::selectAnswer(size_t index) {
    if (!session_ || index >= session_->answers().answers.size()) return;
    // Text typed but not yet entered is kept rather than lost.
    if (selected_ && *selected_ != index) commitPending();
    selected_ = index;
    previewed_.clear();
    const Answer& a = session_->answers().answers[index];
    {
        filling_ = true;
        answers_->setCurrentItem(answers_->topLevelItem(static_cast<int>(index)));
        filling_ = false;
    }
    std::vector<QPoint> cells;
    if (a.hasClueCell) cells.emplace_back(a.clueColumn, a.clueRow);
    const bool across = a.direction == Answer::Direction::Across;
    for (int k = 0; k < a.length; ++k) cells.emplace_back(a.column + (across ? k : 0), a.row + (across ? 0 : k));
    canvas_->setHighlight(std::move(cells));
    clueLabel_->setText(QStringLiteral("Pista para %1:").arg(answerName(a)));
    clueEdit_->setEnabled(a.hasClueCell);
    clueEdit_->setText(qs(session_->clues()[index]));
    if (!a.hasClueCell)
        clueLabel_->setText(QStringLiteral("%1 empieza en el borde: no tiene casilla de pista").arg(answerName(a)));
    pendingUnfit_ = false;
    showFit();
    showMemory();
}

void PlavettaWindow::showMemory() {
    memoryList_->clear();
    suggestions_.clear();
    if (!selected_ || !session_) return;
    const auto& list = session_->answers();
    const std::string word = suggestionWord(list.answers[*selected_]);
    if (word.empty()) return;
    suggestions_ = suggester_.suggest(word, suggestContext(list, *selected_));
    for (const ClueSuggestion& s : suggestions_) {
        auto* item = new QListWidgetItem(qs(s.clue), memoryList_);
        item->setData(SuggestionDelegate::kSourceRole, qs(s.source));
        item->setData(SuggestionDelegate::kFitsRole, s.fits);
        item->setToolTip(s.fits ? qs(s.source) : QStringLiteral("%1 (no cabe en su casilla)").arg(qs(s.source)));
    }
}

void PlavettaWindow::useLanguageSources(const std::string& language) {
    std::vector<std::string> notes;
    suggester_ = makeClueSuggester({memory_.isOpen() ? &memory_ : nullptr, language, true}, &notes);
    for (const std::string& note : notes) statusBar()->showMessage(qs(note));
    showMemory();
}

void PlavettaWindow::setSuggester(ClueSuggester chain) {
    suggester_ = std::move(chain);
    showMemory();
}

void PlavettaWindow::onReturn() {
    if (!selected_ || !session_) return;
    const size_t i = *selected_;
    const QString text = clueEdit_->text();
    // Enter on a suggested clue left as it is confirms it.
    if (isSuggested(i) && clueForCell(text.toStdString()) == Cp1252::fromUtf8(session_->clues()[i])) {
        suggestedText_[i].clear();
        refreshAnswerRow(i);
    }
    if (!commitClue(text)) return;
    // On to the next answer, so clues can be typed one after the other; from
    // the last one to the first still without a clue.
    if (i + 1 < session_->answers().answers.size())
        selectAnswer(i + 1);
    else
        selectNextUnclued();
}

void PlavettaWindow::previewSuggestion(int step) {
    const int n = memoryList_->count();
    if (n == 0) return;
    int row = memoryList_->currentRow();
    if (previewed_.isEmpty() || row < 0) row = step > 0 ? 0 : n - 1;
    else row = std::clamp(row + step, 0, n - 1);
    memoryList_->setCurrentRow(row);
    previewed_ = memoryList_->item(row)->text();
    clueEdit_->setText(previewed_);
}

bool PlavettaWindow::takeSuggestion(int row, bool goOn) {
    if (!selected_ || !session_ || row < 0 || static_cast<size_t>(row) >= suggestions_.size()) return false;
    if (!session_->answers().answers[*selected_].hasClueCell) return false;
    const QString clue = qs(suggestions_[static_cast<size_t>(row)].clue);
    clueEdit_->setText(clue);
    if (!goOn) return commitClue(clue);
    onReturn();
    return true;
}

size_t PlavettaWindow::suggestAll() {
    if (!session_) return 0;
    commitPending();
    const auto found = suggestMissing(suggester_, session_->answers(), session_->clues());
    size_t done = 0;
    auto* batch = new ClueBatchCommand(QStringLiteral("Sugerir todas"), [this](bool starting) {
        if (starting) {
            ++bulk_;
            return;
        }
        --bulk_;
        showPicture();
        if (selected_ && session_) clueEdit_->setText(qs(session_->clues()[*selected_]));
        updateTitle();
    });
    for (const SuggestedClue& s : found) {
        ClueSession probe = *session_;
        if (!probe.setClue(s.answer, s.suggestion.clue)) continue;
        const QString after = qs(probe.clues()[s.answer]);
        new SetClueCommand(s.answer, QString(), after,
                           [this](size_t index, const QString& clue) { applyClue(index, clue); }, batch);
        suggestedText_[s.answer] = after;
        ++done;
    }
    if (done)
        undo_->push(batch);
    else
        delete batch;
    const size_t left = session_->uncluedCount();
    statusBar()->showMessage(left ? QStringLiteral("%1 pistas sugeridas; %2 respuestas siguen sin pista").arg(done).arg(left)
                                  : QStringLiteral("%1 pistas sugeridas; todas las respuestas tienen pista").arg(done));
    if (selected_) selectAnswer(*selected_);
    return done;
}

bool PlavettaWindow::selectNextUnclued() {
    if (!session_) return false;
    const auto& list = session_->answers().answers;
    const size_t n = list.size();
    const size_t start = selected_ ? *selected_ + 1 : 0;
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (start + k) % n;
        if (list[i].hasClueCell && session_->clues()[i].empty()) {
            selectAnswer(i);
            clueEdit_->setFocus();
            return true;
        }
    }
    statusBar()->showMessage(QStringLiteral("Todas las respuestas tienen pista"));
    return false;
}

bool PlavettaWindow::isSuggested(size_t index) const {
    return session_ && index < suggestedText_.size() && !suggestedText_[index].isEmpty() &&
           suggestedText_[index] == qs(session_->clues()[index]);
}

bool PlavettaWindow::forgetSuggestion(int row) {
    if (!selected_ || !session_ || row < 0 || static_cast<size_t>(row) >= suggestions_.size()) return false;
    const ClueSuggestion s = suggestions_[static_cast<size_t>(row)];
    if (s.source != "memoria" || !memory_.isOpen()) {
        statusBar()->showMessage(QStringLiteral("Solo se borran de la memoria las pistas que vienen de ella"));
        return false;
    }
    size_t removed = 0;
    std::string why;
    if (!memory_.forget(suggestionWord(session_->answers().answers[*selected_]), s.clue, &removed, &why)) {
        report(QStringLiteral("No se puede borrar la pista: %1").arg(qs(why)));
        return false;
    }
    memoryState_->setText(QStringLiteral("Memoria de pistas: %1").arg(memory_.count()));
    statusBar()->showMessage(QStringLiteral("Borrada de la memoria: %1").arg(qs(s.clue)));
    showMemory();
    return removed > 0;
}

bool PlavettaWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == clueEdit_) {
        const bool undoKey = key->matches(QKeySequence::Undo);
        const bool redoKey = key->matches(QKeySequence::Redo) ||
                             key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z);
        if (undoKey || redoKey) {
            // The clue steps, not the field's own editing: the field keeps no
            // history of its own beyond what has not been entered yet.
            if (type == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            const QString entered = selected_ && session_ ? qs(session_->clues()[*selected_]) : QString();
            if (undoKey && clueEdit_->text() != entered)
                clueEdit_->setText(entered);
            else if (undoKey)
                undo_->undo();
            else
                undo_->redo();
            return true;
        }
        if (type == QEvent::KeyPress && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) &&
            key->modifiers() == Qt::NoModifier) {
            previewSuggestion(key->key() == Qt::Key_Down ? 1 : -1);
            return true;
        }
        if (type == QEvent::KeyPress && key->key() == Qt::Key_Escape && !previewed_.isEmpty()) {
            previewed_.clear();
            memoryList_->setCurrentRow(-1);
            clueEdit_->setText(selected_ && session_ ? qs(session_->clues()[*selected_]) : QString());
            return true;
        }
    } else if (watched == answers_ && type == QEvent::KeyPress) {
        // After an answer is chosen in the list, typing writes its clue.
        const QString text = key->text();
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (plain && clueEdit_->isEnabled() && !text.isEmpty() && text.at(0).isPrint()) {
            clueEdit_->setFocus();
            clueEdit_->end(false);
            QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), text);
            QCoreApplication::sendEvent(clueEdit_, &copy);
            return true;
        }
        if (plain && clueEdit_->isEnabled() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            clueEdit_->setFocus();
            clueEdit_->selectAll();
            return true;
        }
    } else if (watched == memoryList_ && type == QEvent::KeyPress) {
        if (key->key() == Qt::Key_Delete) {
            forgetSuggestion(memoryList_->currentRow());
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            takeSuggestion(memoryList_->currentRow(), true);
            clueEdit_->setFocus();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool PlavettaWindow::commitClue(const QString& text) {
    if (!session_ || !selected_) return false;
    const size_t i = *selected_;
    const QString before = qs(session_->clues()[i]);
    // Try it on a copy first: a refused clue is not pushed as an undo step.
    ClueSession probe = *session_;
    std::string error;
    if (!probe.setClue(i, text.toStdString(), &error)) {
        report(QStringLiteral("Pista rechazada: %1").arg(qs(error)));
        return false;
    }
    const QString after = qs(probe.clues()[i]);
    if (after == before) return true;
    undo_->push(new SetClueCommand(i, before, after, [this](size_t index, const QString& clue) { applyClue(index, clue); }));
    return true;
}

void PlavettaWindow::applyClue(size_t index, const QString& clue) {
    if (!session_) return;
    session_->setClue(index, clue.toStdString());
    if (bulk_) {  // one of many: the batch draws once at its end
        refreshAnswerRow(index);
        return;
    }
    pendingUnfit_ = false;
    showPicture();
    refreshAnswerRow(index);
    if (selected_ && *selected_ == index) clueEdit_->setText(clue);
    updateTitle();
}

void PlavettaWindow::onCellClicked(int column, int row) {
    if (!session_) return;
    // A second click on a cell of the selected answer turns to the other direction.
    bool preferDown = false;
    if (selected_ && session_->answers().answers[*selected_].direction == Answer::Direction::Across) {
        const Answer& a = session_->answers().answers[*selected_];
        preferDown = session_->covers(*selected_, column, row) || (a.clueColumn == column && a.clueRow == row);
    }
    auto index = session_->answerAt(column, row, preferDown);
    if (!index) return;
    selectAnswer(*index);
    clueEdit_->setFocus();
    clueEdit_->selectAll();
}

void PlavettaWindow::updateTitle() {
    if (!session_) {
        setWindowTitle(QStringLiteral("Plavetta"));
        setWindowModified(false);
        return;
    }
    const size_t missing = session_->uncluedCount();
    setWindowTitle(QStringLiteral("%1[*] — %2 sin pista — Plavetta")
                       .arg(QFileInfo(qs(session_->sourcePath())).fileName())
                       .arg(missing));
    setWindowModified(session_->dirty());
}

bool PlavettaWindow::saveCurrent(QString* error) {
    if (!session_) {
        if (error) *error = QStringLiteral("No hay crucigrama");
        return false;
    }
    commitPending();
    std::string why;
    ClueSession::SaveResult saved = session_->save(&why);
    if (saved == ClueSession::SaveResult::Conflict) {
        const QString name = qs(session_->savePath());
        const QString text =
            session_->foreignFile().empty()
                ? QStringLiteral("%1 ha cambiado en el disco desde que se leyó: otro programa (otro Plavetta o "
                                 "brisvane-cli finish) lo ha guardado.\n¿Reemplazarlo con las pistas de esta "
                                 "ventana? Lo que guardó el otro programa se perderá.")
                      .arg(name)
                : QStringLiteral("Ya existe %1, que %2.\n¿Reemplazarlo con este crucigrama? Lo que guarda se perderá.")
                      .arg(name, qs(session_->foreignFile()));
        if (!askOverwrite(text)) {
            if (error) error->clear();
            statusBar()->showMessage(QStringLiteral("No se ha guardado: %1 no se ha reemplazado").arg(name));
            return false;
        }
        saved = session_->save(&why, true);
    }
    if (saved != ClueSession::SaveResult::Saved) {
        if (error) *error = QStringLiteral("No se puede guardar %1: %2").arg(qs(session_->savePath()), qs(why));
        return false;
    }
    toldChanged_ = false;
    QString note = QStringLiteral("Guardado %1").arg(qs(session_->savePath()));
    if (memory_.isOpen() && memory_.readOnly()) {
        note += QStringLiteral("; la memoria de pistas es de solo lectura: las pistas no se recordaron");
    } else if (memory_.isOpen()) {
        std::vector<ClueRecord> records;
        const auto& list = session_->answers().answers;
        for (size_t i = 0; i < list.size(); ++i)
            if (!session_->clues()[i].empty())
                records.push_back({Cp1252::toUtf8(list[i].word), {}, session_->clues()[i], session_->savePath(), {}});
        if (memory_.remember(records, &why)) {
            memoryState_->setText(QStringLiteral("Memoria de pistas: %1").arg(memory_.count()));
        } else {
            note += QStringLiteral("; las pistas no se recordaron: %1").arg(qs(why));
        }
    }
    statusBar()->showMessage(note);
    updateTitle();
    return true;
}

bool PlavettaWindow::exportShown(const QString& path, QString* error, const PrintSettings& print) {
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!session_) return fail(QStringLiteral("No hay crucigrama"));
    const Kpoint doc = session_->cluedDocument();
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("ipuz")) {
        std::string why;
        const auto& list = session_->answers();
        if (!TextFile::writeAtomic(path.toStdString(), ipuzText(doc, list, session_->clues(), session_->furniture()),
                                   &why))
            return fail(qs(why));
        return true;
    }
    const CrosswordPicture picture = CrosswordPicture::fromDocument(doc);
    PrintOptions o = printOptions();
    o.pageSize = print.pageSize;
    o.marginMm = print.marginMm;
    o.solutionPage = print.solutionPage && !print.solutionSamePage;
    o.solutionSamePage = print.solutionPage && print.solutionSamePage;
    if (suffix == QLatin1String("pdf")) return printPdf(picture, path, o, error);
    if (suffix == QLatin1String("png")) return printPng(picture, path, o, error);
    return printSvg(picture, path, o, error);
}

void PlavettaWindow::exportWithDialog(const QString& filter, const QString& suffix) {
    if (!session_) {
        QMessageBox::information(this, QStringLiteral("Plavetta"), QStringLiteral("No hay crucigrama"));
        return;
    }
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar"),
                                                qs(session_->sourcePath()) + "." + suffix, filter);
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += "." + suffix;
    QString error;
    if (!exportShown(path, &error, print_)) QMessageBox::warning(this, QStringLiteral("Plavetta"), error);
    else statusBar()->showMessage(QStringLiteral("Escrito %1").arg(path));
}

void PlavettaWindow::printWithDialog() {
    if (!session_) {
        QMessageBox::information(this, QStringLiteral("Plavetta"), QStringLiteral("No hay crucigrama"));
        return;
    }
    print_.title = qs(session_->furniture().title);
    print_.author = qs(session_->furniture().author);
    print_.number = qs(session_->furniture().number);
    PrintDialog dialog(print_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    applyPrintSettings();
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Imprimir en PDF"),
                                                qs(session_->sourcePath()) + ".pdf", QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    QString error;
    if (!exportShown(path, &error, print_)) QMessageBox::warning(this, QStringLiteral("Plavetta"), error);
    else statusBar()->showMessage(QStringLiteral("Escrito %1").arg(path));
}

void PlavettaWindow::applyPrintSettings() {
    if (!session_) return;
    session_->setFurniture({print_.title.toStdString(), print_.author.toStdString(), print_.number.toStdString()});
    showPicture();  // the page, and so the cell, may have changed
    updateTitle();
}

void PlavettaWindow::importClues() {
    if (!memory_.isOpen()) {
        report(QStringLiteral("La memoria de pistas no está disponible: %1").arg(memoryState_->toolTip()));
        return;
    }
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Importar pistas"), {},
                                                      QStringLiteral("CSV (*.csv);;Todos (*)"));
    if (path.isEmpty()) return;
    ClueMemory::CsvImport got;
    std::string why;
    if (!memory_.importCsv(path.toStdString(), got, &why)) {
        report(qs(why));
        return;
    }
    memoryState_->setText(QStringLiteral("Memoria de pistas: %1").arg(memory_.count()));
    statusBar()->showMessage(QStringLiteral("Importadas %1 pistas (%2 filas leídas, %3 ya estaban, %4 sin palabra o pista)")
                                 .arg(got.stored)
                                 .arg(got.read)
                                 .arg(got.unchanged)
                                 .arg(got.skipped));
    showMemory();
}

void PlavettaWindow::exportClues() {
    if (!memory_.isOpen()) {
        report(QStringLiteral("La memoria de pistas no está disponible: %1").arg(memoryState_->toolTip()));
        return;
    }
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar pistas"), QStringLiteral("pistas.csv"),
                                                QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty()) return;
    size_t n = 0;
    std::string why;
    if (!memory_.exportCsv(path.toStdString(), &n, &why)) {
        report(qs(why));
        return;
    }
    statusBar()->showMessage(QStringLiteral("Exportadas %1 pistas a %2").arg(n).arg(path));
}

void PlavettaWindow::report(const QString& text) {
    statusBar()->showMessage(text);
    if (!ask_) QMessageBox::warning(this, QStringLiteral("Plavetta"), text);
}

void PlavettaWindow::closeEvent(QCloseEvent* event) {
    if (maybeSave())
        event->accept();
    else
        event->ignore();
}

}  // namespace bv
