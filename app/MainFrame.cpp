#include "app/MainFrame.h"

#include "app/DialogText.h"

#include "app/AboutDialog.h"
#include "app/HelpWindow.h"
#include "app/TSizeDialog.h"
#include "app/ZoomDialog.h"
#include "shell/commands/ModelCommands.h"
#include "platform/Cp1252.h"
#include "platform/qt/KeyLocks.h"
#include "platform/qt/QtHost.h"
#include "shell/AppState.h"
#include "shell/RuleFileLoader.h"
#include "view/TW4Window.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <algorithm>

namespace bv {

QIcon MainFrame::programIcon() {
    // A small model crossword: red frame, grid lines, two clue discs, a letter.
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        QPixmap pm(size, size);
        pm.fill(Qt::white);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing, true);
        const double cell = size / 3.0;
        p.setPen(QPen(Qt::black, std::max(1.0, size / 32.0)));
        for (int i = 1; i < 3; ++i) {
            p.drawLine(QPointF(i * cell, 0), QPointF(i * cell, size));
            p.drawLine(QPointF(0, i * cell), QPointF(size, i * cell));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        const double r = cell / 3;
        p.drawEllipse(QPointF(cell / 2, cell / 2), r, r);
        p.drawEllipse(QPointF(2.5 * cell, 1.5 * cell), r, r);
        QFont f = TW4Window::letterFont(static_cast<int>(cell));
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRectF(cell, 0, cell, cell), Qt::AlignCenter, QStringLiteral("B"));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(200, 0, 0), std::max(2.0, size / 16.0)));
        p.drawRect(QRectF(0, 0, size, size).adjusted(1, 1, -1, -1));
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

MainFrame::MainFrame(AppState& app, QtHost& host, QWidget* parent)
    : QMainWindow(parent), app_(app), host_(host) {
    setWindowTitle(uiText(AppState::kAppName));
    setObjectName(QStringLiteral("MainFrame"));
    setWindowIcon(programIcon());
    view_ = new TW4Window(this);
    // The view's creation arms the program's random source, as it always has.
    app_.seedFromClock();
    view_->setDocument(&app_.document);
    setCentralWidget(view_);
    statusBar()->setSizeGripEnabled(true);
    addKeyLockIndicators();
    host_.setParent(this);
    host_.setStatusSink([this](const QString& text) { setStatusText(text); });
    setAcceptDrops(true);

    connect(view_, &TW4Window::cellPressed, this, &MainFrame::onCellPressed);
    connect(view_, &TW4Window::keyPressed, this, &MainFrame::onKeyPressed);
    connect(view_, &TW4Window::firstPainted, this, &MainFrame::openModelGuide);

    installOwnCommands();
    buildMenu();
    // Help keys are looked at before any widget sees them, menus included.
    qApp->installEventFilter(this);
    resize(800, 640);
    // Never larger than the screen (a large scale factor makes 800 x 640 more
    // than a small screen holds).
    placeOnScreen(*this);
    view_->setFocus();
}

MainFrame::~MainFrame() {
    qApp->removeEventFilter(this);
    host_.setStatusSink({});
    host_.setParent(nullptr);
}

void MainFrame::installOwnCommands() {
    auto& c = commands_;
    c[cmd::kExit] = [this] { close(); };
    c[cmd::kEditMode] = [this] { toggleEditMode(); };
    c[cmd::kComplexMenu] = [this] { showComplexMenu(); };
    c[cmd::kSimpleMenu] = [this] { showSimpleMenu(); };
    for (int id : {cmd::kHelpSimple, cmd::kHelpComplex, cmd::kHelpOther}) c[id] = [this] { openHelp(0); };
    for (int id : {cmd::kAboutSimple, cmd::kAboutComplex}) c[id] = [this] { aboutCommand(); };
    c[cmd::kOpen] = [this] { openRuleCommand(); };
    c[cmd::kSave] = [this] { saveRuleCommand(); };
    c[cmd::kSaveAs] = [this] { saveRuleAsCommand(); };
    c[cmd::kSize] = [this] { sizeCommand(); };
    c[cmd::kZoom] = [this] { zoomCommand(); };
    c[cmd::kRotate] = [this] { rotateCommand(); };
    c[cmd::kClear] = [this] { clearCommand(); };
    c[cmd::kReadModel] = [this] { readModelCommand(); };
    c[cmd::kWriteModel] = [this] { writeModelCommand(); };
}

void MainFrame::setCommand(int id, std::function<void()> handler) {
    if (handler)
        commands_[id] = std::move(handler);
    else
        commands_.erase(id);
    buildMenu();
}

bool MainFrame::hasCommand(int id) const { return commands_.count(id) != 0; }

bool MainFrame::runCommand(int id) {
    // The menu is disabled during a run; behind it, the lease: a command would
    // find the dictionary, route and model gone to the run.
    if (app_.lent()) return false;
    auto it = commands_.find(id);
    if (it == commands_.end()) return false;
    // A handler may replace the menu (and with it the table entry): run a copy.
    auto handler = it->second;
    handler();
    return true;
}

QAction* MainFrame::action(int id) const {
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

int MainFrame::commandOfAction(QAction* a) const {
    for (const auto& [id, act] : actions_)
        if (act == a) return id;
    return 0;
}

void MainFrame::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->clear();
    // The old popups go once control is back in the event loop: this may run
    // from one of their own items (the menu switches do).
    for (QMenu* m : popups_)
        if (m) m->deleteLater();
    popups_.clear();
    actions_.clear();
    QMenu* popup = nullptr;
    QMenu* first = nullptr;
    QAction* exitAction = nullptr;
    for (const MenuEntry& e : menuTable(menuResource_)) {
        switch (e.kind) {
            case MenuKind::Popup:
                popup = bar->addMenu(uiText(e.text));
                popups_.push_back(popup);
                popup->menuAction()->setStatusTip(uiText(e.hint));
                popup->setToolTipsVisible(false);
                if (!first) first = popup;
                break;
            case MenuKind::Separator:
                if (popup) popup->addSeparator();
                break;
            case MenuKind::Item: {
                if (!popup) break;
                QAction* a = popup->addAction(uiText(e.text));
                a->setStatusTip(uiText(e.hint));
                a->setEnabled(hasCommand(e.id));
                if (e.id == cmd::kEditMode) {
                    a->setCheckable(true);
                    a->setChecked(app_.editMode);
                }
                if (e.id == cmd::kMinScore) {
                    // The item names the floor in force, as it is when the popup opens.
                    const QString text = uiText(e.text);
                    auto showFloor = [this, a, text] { a->setText(minScoreItemText(text, app_.minScore)); };
                    showFloor();
                    connect(popup, &QMenu::aboutToShow, a, showFloor);
                }
                const int id = e.id;
                connect(a, &QAction::triggered, this, [this, id] {
                    if (contextHelp_) {  // context help: the page, not the command
                        endContextHelp();
                        openHelp(id);
                        return;
                    }
                    runCommand(id);
                });
                actions_[id] = a;
                if (id == cmd::kExit && popup == first) exitAction = a;
                break;
            }
        }
    }
    // The recent rule files stand in the first popup, above the exit command.
    if (first && exitAction && !app_.recentFiles.names().empty()) {
        const auto& names = app_.recentFiles.names();
        QList<QAction*> list = first->actions();
        qsizetype at = list.indexOf(exitAction);
        QAction* before = at > 0 && list[at - 1]->isSeparator() ? list[at - 1] : exitAction;
        QAction* firstRecent = nullptr;
        for (size_t i = 0; i < names.size(); ++i) {
            auto* a = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QString::fromStdString(names[i])), first);
            a->setObjectName(QStringLiteral("recent%1").arg(i + 1));
            a->setStatusTip(QStringLiteral("Abre esta regla del juego"));
            const int index = static_cast<int>(i);
            connect(a, &QAction::triggered, this, [this, index] { loadRecentFile(index); });
            first->insertAction(before, a);
            if (!firstRecent) firstRecent = a;
        }
        // The list stands in a block of its own: a separator above it, and the
        // one before the exit command stays directly before it.
        if (!before->isSeparator()) first->insertSeparator(before);
        first->insertSeparator(firstRecent);
    }
}

QString MainFrame::minScoreItemText(const QString& tableText, int floor) {
    QString text = tableText;
    const QString dots = QStringLiteral("...");
    if (text.endsWith(dots)) text.chop(dots.size());
    return QStringLiteral("%1 (%2)...").arg(text).arg(floor);
}

void MainFrame::showComplexMenu() {
    app_.setSimpleMenu(false);
    savedEditMode_ = app_.editMode;
    app_.editMode = true;
    menuResource_ = kComplexMenuResource;
    buildMenu();
}

void MainFrame::showSimpleMenu() {
    app_.setSimpleMenu(true);
    app_.editMode = savedEditMode_;
    menuResource_ = kSimpleMenuResource;
    buildMenu();
}

void MainFrame::toggleEditMode() {
    app_.editMode = !app_.editMode;
    if (QAction* a = action(cmd::kEditMode)) a->setChecked(app_.editMode);
}

void MainFrame::addKeyLockIndicators() {
    // Caps Lock, Num Lock and Scroll Lock, at the right of the status bar:
    // shown dark while on, greyed while off (and where they cannot be read).
    const std::pair<const char*, QString> names[] = {{"capsLock", QStringLiteral("MAYÚS")},
                                                     {"numLock", QStringLiteral("NÚM")},
                                                     {"scrollLock", QStringLiteral("DESPL")}};
    for (size_t i = 0; i < std::size(names); ++i) {
        auto* label = new QLabel(names[i].second, statusBar());
        label->setObjectName(QString::fromLatin1(names[i].first));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(names[i].second) + 12);
        label->setEnabled(false);
        statusBar()->addPermanentWidget(label);
        lockLabels_[i] = label;
    }
    auto* poll = new QTimer(this);
    poll->setInterval(300);
    connect(poll, &QTimer::timeout, this, &MainFrame::updateKeyLocks);
    poll->start();
    updateKeyLocks();
}

void MainFrame::updateKeyLocks() {
    const KeyLockState state = readKeyLocks().value_or(KeyLockState{});
    const bool on[] = {state.caps, state.num, state.scroll};
    for (size_t i = 0; i < lockLabels_.size(); ++i)
        if (lockLabels_[i] && lockLabels_[i]->isEnabled() != on[i]) lockLabels_[i]->setEnabled(on[i]);
}

void MainFrame::setStatusText(const QString& text) {
    statusBar()->showMessage(text);
    // Shown now, not when the event loop next gets to it: long work follows.
    statusBar()->repaint();
}

QString MainFrame::statusText() const { return statusBar()->currentMessage(); }

void MainFrame::openHelp(int id) {
    if (!help_) help_ = new HelpWindow(this);
    help_->showCommand(id);
    lastHelp_ = help_;
}

void MainFrame::startContextHelp() {
    if (contextHelp_) return;
    contextHelp_ = true;
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
}

void MainFrame::endContextHelp() {
    if (!contextHelp_) return;
    contextHelp_ = false;
    QApplication::restoreOverrideCursor();
}

bool MainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // A key from the window system reaches the window (a QWindow) before the
    // widget it is for: the filter sees the window first, so the widget is
    // found as Qt will deliver to it — an open popup, a widget that grabbed
    // the keyboard, else the focus widget.
    QWidget* target = qobject_cast<QWidget*>(watched);
    if (!target && qobject_cast<QWindow*>(watched)) {
        target = QApplication::activePopupWidget();
        if (!target) target = QWidget::keyboardGrabber();
        if (!target) target = QApplication::focusWidget();
    }
    if (auto* menu = qobject_cast<QMenu*>(target); menu && key->key() == Qt::Key_F1) {
        // F1 on a highlighted item opens its page; the item is not run.
        int id = commandOfAction(menu->activeAction());
        for (QWidget* w = menu; w; w = qobject_cast<QMenu*>(w->parentWidget())) w->close();
        endContextHelp();
        openHelp(id);
        return true;
    }
    if (!isActiveWindow() && QApplication::activeModalWidget() == nullptr)
        return QMainWindow::eventFilter(watched, event);
    // A window part that takes every key itself (the route editor, whose F1
    // changes a stop) gets F1 and Esc as they come.
    if (target && target->property(kOwnKeysProperty).toBool())
        return QMainWindow::eventFilter(watched, event);
    if (key->key() == Qt::Key_F1) {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) {
            // A window of the dialog's own, so that the dialog's modality
            // does not block it: the user can scroll the page meanwhile.
            auto* h = new HelpWindow(modal);
            h->setAttribute(Qt::WA_DeleteOnClose);
            h->showDialogPage(modal->objectName());
            lastHelp_ = h;
        } else if (key->modifiers() & Qt::ShiftModifier) {
            startContextHelp();
        } else {
            openHelp(0);
        }
        return true;
    }
    if (key->key() == Qt::Key_Escape && contextHelp_) {
        endContextHelp();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainFrame::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    acceptDroppedFiles(paths);
    event->acceptProposedAction();
}

void MainFrame::acceptDroppedFiles(const QStringList& paths) {
    if (paths.isEmpty()) return;
    const std::string name = paths.constFirst().toStdString();
    app_.ruleFileName = name;
    app_.recentFiles.add(name);
    buildMenu();
}

void MainFrame::openModelGuide() {
    if (guideOpened_) return;
    guideOpened_ = true;
    runCommand(cmd::kGuide);
}

GridCursor MainFrame::cursor() const { return {view_->cursorCol(), view_->cursorRow(), view_->typeDown()}; }

void MainFrame::setCursor(const GridCursor& c) {
    view_->setCursorCell(c.col, c.row, c.typeDown);
    Q_EMIT gridChanged();
}

void MainFrame::beep(Beep b) {
    if (b == Beep::None) return;
    ++beeps_;
    lastBeep_ = b;
    const int tone = b == Beep::Refused ? 200 : 100;
    Q_EMIT beeped(tone, tone);
    QApplication::beep();
}

void MainFrame::documentChanged() {
    view_->setDocument(&app_.document);
    view_->viewport()->update();
    Q_EMIT gridChanged();
}

void MainFrame::onCellPressed(Qt::MouseButton button, int col, int row) {
    if (button == Qt::LeftButton) {
        GridCursor c = cursor();
        GridEditing::moveCursorTo(app_.document, c, col, row);
        setCursor(c);
    } else if (button == Qt::RightButton) {
        beep(GridEditing::toggleCell(app_.document, col, row, app_.editMode));
    }
    view_->viewport()->update();
}

void MainFrame::onKeyPressed(int key, const QString& text) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
            return;  // modifiers alone write nothing and are not refused
        default: break;
    }
    GridKey gk = GridKey::Other;
    switch (key) {
        case Qt::Key_Right: gk = GridKey::Right; break;
        case Qt::Key_Left: gk = GridKey::Left; break;
        case Qt::Key_Down: gk = GridKey::Down; break;
        case Qt::Key_Up: gk = GridKey::Up; break;
        case Qt::Key_Backspace: gk = GridKey::Backspace; break;
        case Qt::Key_Delete: gk = GridKey::Delete; break;
        default: break;
    }
    GridCursor c = cursor();
    if (gk != GridKey::Other || !app_.editMode || text.isEmpty()) {
        beep(GridEditing::keyDown(app_.document, c, gk, app_.editMode));
    } else {
        const std::string bytes = Cp1252::fromUtf8(text.toStdString());
        if (bytes.size() == 1)
            beep(GridEditing::typeChar(app_.document, c, static_cast<unsigned char>(bytes[0]), app_.language,
                                       app_.editMode));
    }
    setCursor(c);
}

void MainFrame::sizeCommand() {
    Sizetrans t{std::to_string(app_.document.height()), std::to_string(app_.document.width())};
    for (;;) {
        TSizeDialog dlg(t, this);
        if (dlg.exec() != QDialog::Accepted) return;
        int w = 0, h = 0;
        if (auto msg = GridEditing::checkSize(t, w, h)) {
            host_.report(*msg, GridEditing::kBadValueCaption, Icon::Error);
            continue;  // shown again with what the user typed
        }
        app_.document.resize(w, h);
        documentChanged();
        return;
    }
}

void MainFrame::zoomCommand() {
    std::string text = GridEditing::zoomText(view_->zoom());
    for (;;) {
        ZoomDialog dlg(text, this);
        if (dlg.exec() != QDialog::Accepted) return;
        double zoom = view_->zoom();
        if (auto msg = GridEditing::checkZoom(text, zoom)) {
            host_.report(*msg, GridEditing::kBadValueCaption, Icon::Error);
            continue;
        }
        view_->setZoom(zoom);
        return;
    }
}

void MainFrame::rotateCommand() {
    GridEditing::transpose(app_.document, app_.route);
    documentChanged();
}

void MainFrame::clearCommand() {
    GridEditing::clearLetters(app_.document);
    documentChanged();
}

void MainFrame::openRuleCommand() {
    // Cancelling leaves no current rule file, so that Save asks for a name.
    app_.ruleFileName.clear();
    auto chosen = host_.chooseFile("Abrir", AppState::kRuleFilter, false);
    if (!chosen || chosen->empty()) return;
    openRuleFileNamed(*chosen);
}

void MainFrame::openRuleFileNamed(const std::string& file) {
    const QString name = QString::fromStdString(file);
    const QString before = windowTitle();
    // A file that is no rule file (unreadable, no [Skabelon]) is reported by the
    // load, which goes on with the default files: the title does not name it.
    setWindowTitle(QStringLiteral("Brisvane - abre %1").arg(name));
    loadRuleFile(app_, host_, file);
    const bool ruleFile = ruleFileProblem(app_.ruleProfile.path()).empty();
    setWindowTitle(ruleFile ? QStringLiteral("Brisvane - %1").arg(name) : before);
    documentChanged();
    buildMenu();
}

void MainFrame::saveRuleCommand() { saveRuleFile(app_, host_); }

void MainFrame::saveRuleAsCommand() { saveRuleFileAs(app_, host_); }

void MainFrame::loadRecentFile(int index) {
    const auto& names = app_.recentFiles.names();
    if (index < 0 || static_cast<size_t>(index) >= names.size()) return;
    const std::string name = names[static_cast<size_t>(index)];  // the load reorders the list
    loadRuleFile(app_, host_, name);
    documentChanged();
    buildMenu();
}

void MainFrame::readModelCommand() {
    ModelCommands::recogeComoModelo(app_.document, host_,
                                    [this](unsigned char b) { return app_.language.isLetter(b); });
    documentChanged();
}

void MainFrame::writeModelCommand() {
    if (auto name = ModelCommands::guardaComoModelo(app_.document, host_))
        setWindowTitle(QString::fromStdString(*name));
}

void MainFrame::aboutCommand() {
    AboutDialog dlg(this);
    dlg.exec();
}

}  // namespace bv
