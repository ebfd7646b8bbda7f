/*
 * Builds the designer's main window: the received crosswords and a table of their answers on the
 * left; on the right the canvas, the clue editor, a fit line and previous clues taken from the
 * clue memory. Choosing a crossword opens a ClueSession, after maybeSave has let the user save,
 * discard or cancel the unsaved clues. Selecting an answer highlights its cells and puts its clue
 * in the editor. Each accepted clue is pushed by commitClue as a SetClueCommand holding the before
 * and after text and a callback to applyClue, which redraws the picture with the clue layout the
 * print uses and recolours the rows whose clue does not fit. Saving writes the session and then
 * records its non-empty clues in the clue memory.
 */
#include "plavetta/PlavettaWindow.h"

#include "documents/Ipuz.h"
#include "picture/FinishedPrint.h"
#include "picture/PictureExport.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"
#include "plavetta/CrosswordCanvas.h"
#include "plavetta/PlavettaHelp.h"
#include "plavetta/SetClueCommand.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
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

// kUnfitMark colours unfit clue cells on the canvas; kUnfitText colours table text and matches the
// "#b35900" style that showFit uses, so the table and the fit line agree.
const QColor kUnfitMark(0xff, 0xc0, 0x70);
const QColor kUnfitText(0xb3, 0x59, 0x00);

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The word is held in Windows-1252 and converted for display; the word SOL at column 3, row 2,
// across shows as "SOL (3,2 horizontal)".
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
    // Each edit restarts this 150 ms single-shot timer, so checkTyped lays out the whole crossword
    // only once typing has paused.
    typedTimer_ = new QTimer(this);
    typedTimer_->setSingleShot(true);
    typedTimer_->setInterval(150);
    connect(typedTimer_, &QTimer::timeout, this, [this] { checkTyped(); });
    // textEdited fires only for user typing; the setText calls in selectAnswer and applyClue do
    // not start a check.
    connect(clueEdit_, &QLineEdit::textEdited, typedTimer_, qOverload<>(&QTimer::start));
    col->addWidget(new QLabel(QStringLiteral("Pistas anteriores (un clic la usa):"), right));
    memoryList_ = new QListWidget(right);
    memoryList_->setMaximumHeight(90);
    col->addWidget(memoryList_);

    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    split->setSizes({300, 560});
    setCentralWidget(split);
    canvas_->clear(QStringLiteral("Esperando crucigramas de Brisvane"));

    QMenu* file = menuBar()->addMenu(QStringLiteral("&Archivo"));
    QAction* save = file->addAction(QStringLiteral("&Guardar"), this, [this] {
        QString error;
        if (session_ && !saveCurrent(&error)) QMessageBox::warning(this, windowTitle(), error);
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
    QMenu* help = menuBar()->addMenu(QStringLiteral("Ay&uda"));
    help->addAction(QStringLiteral("&Cómo se escriben las pistas"), this, [this] {
        if (!help_) help_ = new PlavettaHelp(this);
        help_->showPage();
    })->setShortcut(QKeySequence::HelpContents);

    connect(list_, &QListWidget::currentRowChanged, this, [this] { openSelected(); });
    // filling_ screens out the item changes caused by refresh and by selectAnswer's own
    // setCurrentItem. Row positions equal answer indices because refresh adds one item per answer,
    // in order.
    connect(answers_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (filling_ || !item) return;
        selectAnswer(static_cast<size_t>(answers_->indexOfTopLevelItem(item)));
    });
    connect(canvas_, &CrosswordCanvas::cellClicked, this, &PlavettaWindow::onCellClicked);
    connect(clueEdit_, &QLineEdit::returnPressed, this, [this] {
        // A refused clue returns false, so the same answer stays selected for correction; after
        // the last answer the selection stays put.
        if (!selected_ || !commitClue(clueEdit_->text())) return;
        // On to the next answer, so clues can be typed one after the other.
        if (*selected_ + 1 < session_->answers().answers.size()) selectAnswer(*selected_ + 1);
    });
    connect(memoryList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (!selected_) return;
        clueEdit_->setText(item->text());
        // A clicked memory clue is committed at once; one equal to the stored clue pushes no undo
        // step.
        commitClue(item->text());
        clueEdit_->setFocus();
    });
    // Undo and redo change whether the session is dirty, so the title's modified mark follows the
    // stack index.
    connect(undo_, &QUndoStack::indexChanged, this, [this] { updateTitle(); });

    memoryState_ = new QLabel(this);
    statusBar()->addPermanentWidget(memoryState_);
    std::string why;
    const std::string dbPath = memoryPath.isEmpty() ? ClueMemory::defaultPath() : memoryPath.toStdString();
    // When the memory cannot be opened, memory_ stays closed and the reason is kept as a tooltip,
    // which importClues and exportClues quote.
    if (memory_.open(dbPath, &why)) {
        memoryState_->setText(QStringLiteral("Memoria de pistas: %1").arg(memory_.count()));
    } else {
        memoryState_->setText(QStringLiteral("Sin memoria de pistas"));
        memoryState_->setToolTip(qs(why));
        statusBar()->showMessage(QStringLiteral("Memoria de pistas no disponible: %1").arg(qs(why)));
    }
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
    // A received crossword is always listed, but while the open one has unsaved clues it is not
    // opened, so no save question interrupts the user.
    if (session_ && session_->dirty()) {
        statusBar()->showMessage(QStringLiteral("Recibido %1 (guarde las pistas abiertas para verlo)").arg(path));
        return;
    }
    // Signals are blocked so setCurrentItem does not run openSelected and its save question;
    // openPath is called directly instead.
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

// The full paths stored in the items' UserRole, in list order; the visible text holds only the
// file name.
QStringList PlavettaWindow::crosswords() const {
    QStringList out;
    for (int i = 0; i < list_->count(); ++i) out << list_->item(i)->data(Qt::UserRole).toString();
    return out;
}

void PlavettaWindow::openSelected() {
    QListWidgetItem* item = list_->currentItem();
    const QString path = item ? item->data(Qt::UserRole).toString() : QString();
    // Reselecting the open crossword does nothing; the session_ test lets a crossword whose
    // opening failed be tried again.
    if (path == openPath_ && session_) return;
    // When the user cancels or the save fails, the list selection is put back with signals
    // blocked, so openSelected does not run again.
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
    // Everything tied to the previous crossword is dropped before opening, so a failed open leaves
    // no session behind and shows the reason on the canvas. An empty path means no list item is
    // current.
    undo_->clear();
    selected_.reset();
    session_.reset();
    openPath_ = path;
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
    refresh();
    statusBar()->showMessage(QStringLiteral("%1 respuestas; las pistas se guardan en %2")
                                 .arg(session_->answers().answers.size())
                                 .arg(qs(session_->savePath())));
    // Each showMessage replaces the one before it, so the last message that applies is the one
    // left in the status bar.
    if (!session_->furnitureNote().empty())
        statusBar()->showMessage(QStringLiteral("Sin título ni autor: %1").arg(qs(session_->furnitureNote())));
    // Selecting the first answer highlights it and fills the editor and memory list at once.
    if (!session_->answers().answers.empty()) selectAnswer(0);
    const auto& without = session_->answers().withoutClueCell;
    if (!without.empty()) {
        QStringList names;
        for (size_t i : without) names << answerName(session_->answers().answers[i]);
        statusBar()->showMessage(
            QStringLiteral("Sin casilla de pista (empiezan en el borde): %1").arg(names.join(QStringLiteral(", "))));
    }
}

// Only editable text that differs from the stored clue is committed; with "Astro" both stored and
// typed, nothing is pushed.
void PlavettaWindow::commitPending() {
    if (session_ && selected_ && clueEdit_->isEnabled() && clueEdit_->text() != qs(session_->clues()[*selected_]))
        commitClue(clueEdit_->text());
}

bool PlavettaWindow::maybeSave() {
    commitPending();  // text typed but not entered counts as work
    if (!session_ || !session_->dirty()) return true;
    const QString name = QFileInfo(qs(session_->sourcePath())).fileName();
    QMessageBox::StandardButton answer;
    // When ask_ is set, its answer replaces the question box.
    if (ask_) {
        answer = ask_();
    } else {
        answer = QMessageBox::question(this, QStringLiteral("Plavetta"),
                                       QStringLiteral("Las pistas de %1 no están guardadas. ¿Guardarlas?").arg(name),
                                       QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                       QMessageBox::Save);
    }
    // Cancel keeps the crossword open; Discard lets the caller go on with the clues unsaved; Save
    // goes on only when the save succeeds.
    if (answer == QMessageBox::Cancel) return false;
    if (answer == QMessageBox::Discard) return true;
    QString error;
    if (saveCurrent(&error)) return true;
    QMessageBox::warning(this, QStringLiteral("Plavetta"), error);
    return false;
}

void PlavettaWindow::refresh() {
    // While filling_ is set, the item changes caused by clear and by the new items are ignored,
    // and showPicture leaves the row refreshing to this loop.
    filling_ = true;
    answers_->clear();
    unfit_.clear();
    if (session_) {
        showPicture();
        const auto& list = session_->answers().answers;
        // Each item is created empty and filled by refreshAnswerRow, which finds it by the same
        // index i.
        for (size_t i = 0; i < list.size(); ++i) {
            auto* item = new QTreeWidgetItem(answers_);
            Q_UNUSED(item);
            refreshAnswerRow(i);
        }
    }
    filling_ = false;
    // The rebuild dropped the current item, so the selection is applied again to restore the
    // highlight and editor.
    if (selected_) selectAnswer(*selected_);
    updateTitle();
}

void PlavettaWindow::refreshAnswerRow(size_t i) {
    QTreeWidgetItem* item = answers_->topLevelItem(static_cast<int>(i));
    if (!item || !session_) return;
    const Answer& a = session_->answers().answers[i];
    const QString clue = qs(session_->clues()[i]);
    item->setText(0, answerName(a));
    // The checks go in order: no clue cell, then no clue, then a clue that does not fit, so an
    // answer without a clue cell never shows as unfit.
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
    item->setToolTip(1, unfit_.count(i) ? QStringLiteral("La pista no cabe en su casilla ni a 6 puntos: acórtela")
                                        : QString());
}

// print_.solutionPage asks for a solution and solutionSamePage picks where it goes: both true
// gives solutionSamePage only, solutionPage alone gives a separate page, and no solution leaves
// both false.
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

// Maps each unfit laid-out clue back to answers by its 0-based cell and direction; a SetClue at
// col 2, row 0, across matches an across answer whose clue cell is (3, 1).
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
    // The old set is kept so that rows which have stopped being unfit lose their orange text.
    const std::set<size_t> before = std::move(unfit_);
    unfit_ = unfitAnswers(*layout);
    // The point size the layout chose for the clues, which showFit reports.
    clueSize_ = layout->pt;
    canvas_->setPicture(picture, o);
    // During refresh the rows are rebuilt afterwards anyway; otherwise only the rows that left the
    // set and those now in it are redrawn.
    if (!filling_)
        for (size_t i : before)
            if (!unfit_.count(i)) refreshAnswerRow(i);
    if (!filling_)
        for (size_t i : unfit_) refreshAnswerRow(i);
    showFit();
}

void PlavettaWindow::showFit() {
    // The Spanish locale writes a decimal comma: a 7.5 pt size shows as "7,5".
    QString text = QStringLiteral("Pistas a %1 pt").arg(QLocale(QLocale::Spanish).toString(clueSize_, 'f', 1));
    if (!unfit_.empty())
        text += QStringLiteral("; %1 no caben a 6 pt (en naranja)").arg(unfit_.size());
    // A warning about the clue being typed comes before the count for the stored clues.
    if (pendingUnfit_) text = QStringLiteral("Esta pista no cabe en su casilla a 6 pt: acórtela. ") + text;
    fitLabel_->setText(text);
    fitLabel_->setStyleSheet(pendingUnfit_ || !unfit_.empty() ? QStringLiteral("color: #b35900") : QString());
}

void PlavettaWindow::checkTyped() {
    // The clue being typed, set with the others as if it were entered.
    pendingUnfit_ = false;
    // With nothing editable selected, the fit line is redrawn without the pending warning.
    if (!session_ || !selected_ || !clueEdit_->isEnabled()) return showFit();
    // The check works on a copy, so the session and its dirty state stay untouched.
    ClueSession probe = *session_;
    // A clue that setClue refuses leaves pendingUnfit_ false; the refusal is shown only when the
    // clue is entered.
    if (probe.setClue(*selected_, clueEdit_->text().toStdString())) {
        const CrosswordPicture picture = CrosswordPicture::fromDocument(probe.cluedDocument());
        const ClueLayout layout = layoutFor(picture, printOptions());
        const Answer& a = session_->answers().answers[*selected_];
        // Only the selected answer's clue cell and direction count; other unfit clues are already
        // covered by unfit_.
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
    const Answer& a = session_->answers().answers[index];
    {
        // filling_ keeps the currentItemChanged handler from calling selectAnswer again.
        filling_ = true;
        answers_->setCurrentItem(answers_->topLevelItem(static_cast<int>(index)));
        filling_ = false;
    }
    // The clue cell comes first, then the letters: an across answer at (2, 3) of length 3 whose
    // clue cell is (1, 3) gives (1, 3), (2, 3), (3, 3), (4, 3).
    std::vector<QPoint> cells;
    if (a.hasClueCell) cells.emplace_back(a.clueColumn, a.clueRow);
    const bool across = a.direction == Answer::Direction::Across;
    for (int k = 0; k < a.length; ++k) cells.emplace_back(a.column + (across ? k : 0), a.row + (across ? 0 : k));
    canvas_->setHighlight(std::move(cells));
    clueLabel_->setText(QStringLiteral("Pista para %1:").arg(answerName(a)));
    // An answer that starts at the border has no clue cell to hold a clue, so the editor is
    // disabled for it.
    clueEdit_->setEnabled(a.hasClueCell);
    clueEdit_->setText(qs(session_->clues()[index]));
    if (!a.hasClueCell)
        clueLabel_->setText(QStringLiteral("%1 empieza en el borde: no tiene casilla de pista").arg(answerName(a)));
    // setText above emits no textEdited, so the pending warning of the previous answer is cleared
    // here.
    pendingUnfit_ = false;
    showFit();
    showMemory();
}

void PlavettaWindow::showMemory() {
    memoryList_->clear();
    if (!selected_ || !session_ || !memory_.isOpen()) return;
    std::string why;
    // Up to 20 remembered clues for the answer's word; a lookup error only goes to the status bar.
    const auto found = memory_.lookup(Cp1252::toUtf8(session_->answers().answers[*selected_].word), {}, 20, &why);
    for (const ClueRecord& r : found) {
        auto* item = new QListWidgetItem(qs(r.clue), memoryList_);
        item->setToolTip(QStringLiteral("%1 — %2").arg(qs(r.date), qs(r.crossword)));
    }
    if (!why.empty()) statusBar()->showMessage(QStringLiteral("Memoria de pistas: %1").arg(qs(why)));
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
    // The clue as the session keeps it; when that equals the stored one, no undo step is pushed
    // and the commit still counts as done.
    const QString after = qs(probe.clues()[i]);
    if (after == before) return true;
    // The command's callback runs applyClue with an answer index and a clue text.
    undo_->push(new SetClueCommand(i, before, after, [this](size_t index, const QString& clue) { applyClue(index, clue); }));
    return true;
}

void PlavettaWindow::applyClue(size_t index, const QString& clue) {
    if (!session_) return;
    // The result of setClue is not checked here, and pendingUnfit_ is cleared because the layout
    // in showPicture now judges the stored clue.
    session_->setClue(index, clue.toStdString());
    pendingUnfit_ = false;
    showPicture();
    refreshAnswerRow(index);
    // The editor follows only when the changed answer is selected, so undoing another answer's
    // clue leaves the typed text alone.
    if (selected_ && *selected_ == index) clueEdit_->setText(clue);
    updateTitle();
}

void PlavettaWindow::onCellClicked(int column, int row) {
    if (!session_) return;
    // A second click on a cell of the selected answer turns to the other direction.
    bool preferDown = false;
    // Only an across selection can switch direction: clicking again on one of its cells or on its
    // clue cell asks answerAt for the down answer.
    if (selected_ && session_->answers().answers[*selected_].direction == Answer::Direction::Across) {
        const Answer& a = session_->answers().answers[*selected_];
        preferDown = session_->covers(*selected_, column, row) || (a.clueColumn == column && a.clueRow == row);
    }
    // A selected down answer never sets preferDown, so clicking its cell again picks the across
    // answer through it when there is one; clicks therefore alternate between directions.
    auto index = session_->answerAt(column, row, preferDown);
    if (!index) return;
    selectAnswer(*index);
    clueEdit_->setFocus();
    // The whole clue is selected so that typing replaces it.
    clueEdit_->selectAll();
}

void PlavettaWindow::updateTitle() {
    if (!session_) {
        setWindowTitle(QStringLiteral("Plavetta"));
        setWindowModified(false);
        return;
    }
    const size_t missing = session_->uncluedCount();
    // Qt shows "[*]" as an asterisk only while the window is marked modified, e.g. "rejilla.txt* —
    // 4 sin pista — Plavetta".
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
    // Text typed but not entered is committed first, so it goes into the file.
    commitPending();
    std::string why;
    if (!session_->save(&why)) {
        if (error) *error = QStringLiteral("No se puede guardar %1: %2").arg(qs(session_->savePath()), qs(why));
        return false;
    }
    QString note = QStringLiteral("Guardado %1").arg(qs(session_->savePath()));
    // A memory failure does not fail the save; it is only added to the status note.
    if (memory_.isOpen()) {
        std::vector<ClueRecord> records;
        const auto& list = session_->answers().answers;
        // Only answers with a clue are recorded, with the word in UTF-8, the clue and the
        // crossword file's path.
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
    // ipuz is written as text with writeAtomic from the clued document, the answers, the clues and
    // the furniture; no picture is made for it.
    if (suffix == QLatin1String("ipuz")) {
        std::string why;
        const auto& list = session_->answers();
        if (!TextFile::writeAtomic(path.toStdString(), ipuzText(doc, list, session_->clues(), session_->furniture()),
                                   &why))
            return fail(qs(why));
        return true;
    }
    // Page size, margin and solution come from the given settings, while title, author and number
    // come from the session's furniture through printOptions.
    const CrosswordPicture picture = CrosswordPicture::fromDocument(doc);
    PrintOptions o = printOptions();
    o.pageSize = print.pageSize;
    o.marginMm = print.marginMm;
    o.solutionPage = print.solutionPage && !print.solutionSamePage;
    o.solutionSamePage = print.solutionPage && print.solutionSamePage;
    if (suffix == QLatin1String("pdf")) return printPdf(picture, path, o, error);
    if (suffix == QLatin1String("png")) return printPng(picture, path, o, error);
    // Any suffix other than ipuz, pdf and png is written as SVG.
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
    // A name typed without a suffix gets the filter's one, since exportShown picks the format by
    // suffix; the suggested name adds it to the source name, e.g. "a.txt.svg".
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
    // The dialog starts from the session's furniture, so values edited elsewhere are shown.
    print_.title = qs(session_->furniture().title);
    print_.author = qs(session_->furniture().author);
    print_.number = qs(session_->furniture().number);
    PrintDialog dialog(print_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The accepted settings go into the session before the file is chosen, so cancelling the file
    // dialog still keeps them.
    applyPrintSettings();
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Imprimir en PDF"),
                                                qs(session_->sourcePath()) + ".pdf", QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    QString error;
    if (!exportShown(path, &error, print_)) QMessageBox::warning(this, QStringLiteral("Plavetta"), error);
    else statusBar()->showMessage(QStringLiteral("Escrito %1").arg(path));
}

// setFurniture can make the session dirty, so the title is updated after the redraw.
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
    size_t n = 0;
    std::string why;
    // On success n holds the number of clues imported; the memory list is refreshed afterwards so
    // the selected answer shows the new clues.
    if (!memory_.importCsv(path.toStdString(), &n, &why)) {
        report(qs(why));
        return;
    }
    memoryState_->setText(QStringLiteral("Memoria de pistas: %1").arg(memory_.count()));
    statusBar()->showMessage(QStringLiteral("Importadas %1 pistas").arg(n));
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
    // With ask_ set there is no modal warning; the text goes only to the status bar.
    if (!ask_) QMessageBox::warning(this, QStringLiteral("Plavetta"), text);
}

// The window stays open when the user cancels or the save fails.
void PlavettaWindow::closeEvent(QCloseEvent* event) {
    if (maybeSave())
        event->accept();
    else
        event->ignore();
}

}  // namespace bv
