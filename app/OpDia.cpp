/*
 * Builds the parameter dialog's seven line edits, three in the words group and four in the returns
 * group, and copies the OpTransport record into and out of them through one table of member
 * pointers. Index i of the members, of kLabels and of fields_ always names the same value, so the
 * three orders must change together. The constructor wires each action button to the owner's
 * callback and skips it when that callback is empty, then fills the fields last with show();
 * record() reads them back into a fresh record.
 */
#include "app/OpDia.h"

#include "app/DialogText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bv {

namespace {

// The pointers point into r, so they are valid only while r lives; the first three members go to
// the words group and the last four to the returns group.
std::array<std::string*, 7> members(OpTransport& r) {
    return {&r.procentBrug, &r.samlMax, &r.blandtMax, &r.AGrclille, &r.AGtidlille, &r.AGstortit, &r.AGantalrcstor};
}

const char* const kLabels[7] = {"Acepta %",
                                "Busca max.",
                                "Busca total:",
                                "Cantidad en el pequeno retorno:",
                                "Tiempo entre estos:",
                                "Candidad antes gran retorno:",
                                "Candidad en el gran retorno:"};

}  // namespace

OpDia::OpDia(const OpTransport& record, Actions actions, QWidget* parent)
    : QDialog(parent), actions_(std::move(actions)) {
    setWindowTitle(uiText(kTitle));
    fitCaption(*this);
    auto* words = new QGroupBox(uiText("Selección de palabras:"), this);
    auto* returns = new QGroupBox(uiText("Tiempo antes retroceder :"), this);
    auto* wordsForm = new QFormLayout(words);
    auto* returnsForm = new QFormLayout(returns);
    for (int i = 0; i < 7; ++i) {
        auto* e = new QLineEdit(this);
        e->setMaxLength(OpTransport::kDialogDigits);
        e->setObjectName(QStringLiteral("field%1").arg(i));
        (i < 3 ? wordsForm : returnsForm)->addRow(uiText(kLabels[i]), e);
        fields_[static_cast<size_t>(i)] = e;
    }
    auto* buttons = okCancelButtons(this);
    auto* save = buttons->addButton(uiText("Guarda"), QDialogButtonBox::ActionRole);
    auto* load = buttons->addButton(uiText("Recoge"), QDialogButtonBox::ActionRole);
    auto* recreate = buttons->addButton(uiText("Recrear"), QDialogButtonBox::ActionRole);
    connect(save, &QPushButton::clicked, this, [this] {
        if (actions_.save) actions_.save(this->record());
    });
    // A load that answers nullopt leaves the fields as typed; otherwise they show the new record,
    // and an OK then returns it through record().
    connect(load, &QPushButton::clicked, this, [this] {
        if (!actions_.load) return;
        if (auto r = actions_.load()) show(*r);
    });
    connect(recreate, &QPushButton::clicked, this, [this] {
        if (actions_.recreate) actions_.recreate();
    });
    auto* groups = new QHBoxLayout;
    groups->addWidget(words);
    groups->addWidget(returns);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(buttons);
    show(record);
}

void OpDia::show(const OpTransport& record) {
    // A copy is taken because members() needs a non-const record to take pointers from.
    OpTransport r = record;
    auto m = members(r);
    for (size_t i = 0; i < 7; ++i) fields_[i]->setText(uiText(*m[i]));
}

OpTransport OpDia::record() const {
    OpTransport r;
    auto m = members(r);
    // The fields are read as plain text; nothing here parses or checks the digits, so checking is
    // left to whoever reads the record.
    for (size_t i = 0; i < 7; ++i) *m[i] = fields_[i]->text().toStdString();
    return r;
}

// Returns the first child button whose visible text equals text, or null when none has it.
QPushButton* OpDia::button(const QString& text) const {
    for (auto* b : findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

}  // namespace bv
