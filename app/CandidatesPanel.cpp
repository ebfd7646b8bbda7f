/*
 * A dock panel that lists the words fitting the slot under the cursor and places one of them into
 * the grid. refresh rebuilds the header and the list on every gridChanged and on show, but does
 * nothing while the panel is hidden. placeCurrent, fillRest and undo share one GridUndo: each
 * change first records the grid, takes that step back on failure, and then calls documentChanged
 * so the grid and this list follow. updateButtons runs after every such step, because the enabled
 * buttons depend on the list, the history and whether a run holds the AppState.
 */
#include "app/CandidatesPanel.h"

#include "app/DialogText.h"
#include "app/MainFrame.h"
#include "shell/AppState.h"
#include "view/TW4Window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bv {

namespace {

// Each item keeps the word's raw Windows-1252 bytes under this role, so placing uses the exact
// bytes rather than the displayed text converted back.
constexpr int kWordRole = Qt::UserRole;

// Column comes before row: a down slot at col 3, row 5, length 4 with one fitting word reads
// "Vertical (3,5), 4 letras: 1 palabra".
QString slotText(const CandidateSlot& s, const CandidateList& list) {
    QString text = QStringLiteral("%1 (%2,%3), %4 letras: ")
                       .arg(s.down ? QStringLiteral("Vertical") : QStringLiteral("Horizontal"))
                       .arg(s.col)
                       .arg(s.row)
                       .arg(s.length);
    if (list.total == 0) return text + QStringLiteral("ninguna palabra cabe");
    text += list.total == 1 ? QStringLiteral("1 palabra") : QStringLiteral("%1 palabras").arg(list.total);
    if (list.blocked > 0) text += QStringLiteral(", %1 en gris (dejan una palabra cruzada sin ninguna)").arg(list.blocked);
    // The list may be cut short: with 300 words kept of a total of 450, this adds "; se ven las
    // 300 mejores".
    if (list.words.size() < list.total) text += QStringLiteral("; se ven las %1 mejores").arg(list.words.size());
    return text;
}

}  // namespace

CandidatesPanel::CandidatesPanel(MainFrame& frame, Actions actions)
    : QDockWidget(QStringLiteral("Candidatos"), &frame), frame_(frame), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("CandidatesPanel"));
    // Closable and movable only; the panel cannot float.
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    header_ = new QLabel(body);
    header_->setObjectName(QStringLiteral("slot"));
    header_->setWordWrap(true);
    list_ = new QTreeWidget(body);
    list_->setObjectName(QStringLiteral("words"));
    list_->setColumnCount(2);
    list_->setHeaderLabels({QStringLiteral("Palabra"), QStringLiteral("Puntuación")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    list_->header()->setStretchLastSection(false);
    // A double click, and Return or Enter (below).
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // The clicked item is made current first, because placeCurrent reads the current item.
        list_->setCurrentItem(item);
        placeCurrent();
    });
    // The filter sees Return and Enter before the tree handles them.
    list_->installEventFilter(this);
    auto* buttons = new QHBoxLayout;
    place_ = new QPushButton(QStringLiteral("&Colocar"), body);
    fill_ = new QPushButton(QStringLiteral("&Rellenar el resto"), body);
    undo_ = new QPushButton(QStringLiteral("&Deshacer"), body);
    fill_->setObjectName(QStringLiteral("fillRest"));
    undo_->setObjectName(QStringLiteral("undo"));
    for (QPushButton* b : {place_, fill_, undo_}) {
        // No button acts as a default button, so Return in the list only places a word.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    connect(place_, &QPushButton::clicked, this, [this] { placeCurrent(); });
    connect(fill_, &QPushButton::clicked, this, [this] { fillRest(); });
    connect(undo_, &QPushButton::clicked, this, [this] { undo(); });
    layout->addWidget(header_);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    setWidget(body);
    // Grid changes refresh the list, and refresh returns at once while the panel is hidden.
    connect(&frame_, &MainFrame::gridChanged, this, &CandidatesPanel::refresh);
    updateButtons();
}

bool CandidatesPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            placeCurrent();
            // Returning true consumes the key, so the tree does not act on it as well.
            return true;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

void CandidatesPanel::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    // Changes made while the panel was hidden were skipped, so the list is built again when it
    // shows.
    refresh();
}

void CandidatesPanel::refresh() {
    if (!isVisible()) return;
    list_->clear();
    // The slot is dropped first, so an early return below leaves no slot and placeCurrent refuses.
    slot_.reset();
    AppState& app = frame_.app();
    // While a run holds the AppState, or no dictionary is loaded, the header is blank and the list
    // empty.
    if (app.lent() || !app.dictionary) {
        header_->setText(QString());
        updateButtons();
        return;
    }
    const TW4Window* view = frame_.view();
    const CandidateList found =
        candidatesAt(app.document, view->cursorCol(), view->cursorRow(), view->typeDown(), *app.dictionary, kShown);
    slot_ = found.slot;
    if (!slot_) {
        header_->setText(QStringLiteral("No hay ninguna palabra en el cursor en esta dirección"));
        updateButtons();
        return;
    }
    header_->setText(slotText(*slot_, found));
    // Blocked words take the palette's disabled text colour, so they follow the theme.
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(found.words.size()));
    for (const Candidate& c : found.words) {
        auto* item = new QTreeWidgetItem({fromCp1252(c.word), QString::number(c.score)});
        item->setData(0, kWordRole, QByteArray::fromStdString(c.word));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        if (c.blocked) {
            item->setForeground(0, grey);
            item->setForeground(1, grey);
            item->setToolTip(0, QStringLiteral("Deja una palabra cruzada sin ninguna palabra posible"));
        }
        items << item;
    }
    list_->addTopLevelItems(items);
    // The first, best item is made current, so Return places it at once.
    if (!items.isEmpty()) list_->setCurrentItem(items.constFirst());
    updateButtons();
}

bool CandidatesPanel::placeCurrent() {
    QTreeWidgetItem* item = list_->currentItem();
    AppState& app = frame_.app();
    // Placing needs a current item, a slot, a free AppState and editing on.
    if (!item || !slot_ || app.lent() || !app.editMode) return false;
    const std::string word = item->data(0, kWordRole).toByteArray().toStdString();
    history_.remember(app.document);
    // A refused word takes its remembered step back at once, so the grid stays as it was.
    if (!placeCandidate(app.document, *slot_, word)) {
        history_.undo(app.document);
        return false;
    }
    frame_.documentChanged();
    updateButtons();
    return true;
}

bool CandidatesPanel::fillRest() {
    AppState& app = frame_.app();
    if (app.lent() || !actions_.fillRest) return false;
    history_.remember(app.document);
    // The grid is recorded before the action runs, so a successful fill is one step of "Deshacer".
    const bool filled = actions_.fillRest();
    if (!filled) {
        history_.undo(app.document);
        frame_.setStatusText(QStringLiteral("No se ha podido rellenar el resto del crucigrama con estas letras"));
    }
    // This is called even after a failed fill, because undo has written the earlier grid back.
    frame_.documentChanged();
    updateButtons();
    return filled;
}

bool CandidatesPanel::undo() {
    AppState& app = frame_.app();
    // undo answers false when the history holds no step.
    if (app.lent() || !history_.undo(app.document)) return false;
    frame_.documentChanged();
    updateButtons();
    return true;
}

void CandidatesPanel::updateButtons() {
    const bool free = !frame_.app().lent();
    // The place button needs a current item but does not look at editMode, which placeCurrent
    // checks itself.
    place_->setEnabled(free && list_->currentItem() != nullptr);
    fill_->setEnabled(free && static_cast<bool>(actions_.fillRest));
    undo_->setEnabled(free && history_.canUndo());
}

}  // namespace bv
