/*
 * Converts the seven fuzzy parameters between FuzzyParametre and the dialog's text record, and
 * runs the parameter file commands. One table pairs each OpTransport field with its range and
 * message in the order of kParameterFields, so both conversions walk them by the same index.
 * Loading reads a chosen file into app.params; saving passes the values through the range check
 * first, then writes them to a chosen file.
 */
#include "shell/commands/ParameterCommands.h"

#include "platform/NumberText.h"
#include "shell/AppState.h"

#include <cstdio>
#include <iterator>

namespace bv {

namespace {

struct Range {
    std::string OpTransport::*text;
    const char* description;  // as the range message names it
    std::int32_t low;
    std::int32_t high;
    std::int32_t shownHigh;  // the bound the message shows (blandtMax's message names 1000000)
};

// In the order of kParameterFields.
constexpr Range kRanges[] = {
    {&OpTransport::procentBrug, "El por ciento que se utiliza", 1, 100, 100},
    {&OpTransport::samlMax, "Cantidad que se guarda", 10, 1000, 1000},
    {&OpTransport::blandtMax, "Cantidad que se buscan nuevamente", 10, 100000, 1000000},
    {&OpTransport::AGrclille, "El pequeño retorno", 1, 1000, 1000},
    {&OpTransport::AGtidlille, "El tiempo entre el pequeño retorno", 1, 1000, 1000},
    {&OpTransport::AGstortit, "La cantidad de pequeños retornos antes del gran retorno", 1, 1000, 1000},
    {&OpTransport::AGantalrcstor, "El gran retorno", 1, 1000, 1000},
};
// Index i pairs the two tables, so they must stay the same length.
static_assert(std::size(kRanges) == std::size(kParameterFields));

}  // namespace

OpTransport ParameterCommands::makeTransport(const FuzzyParametre& params) {
    OpTransport t;
    for (std::size_t i = 0; i < std::size(kRanges); ++i) t.*kRanges[i].text = std::to_string(params.*kParameterFields[i]);
    return t;
}

bool ParameterCommands::setFromTexts(FuzzyParametre& params, const OpTransport& texts, Host& host) {
    for (std::size_t i = 0; i < std::size(kRanges); ++i) {
        const Range& r = kRanges[i];
        // For example, blandtMax "200000" is stored, then fails its high of 100000, while the
        // message names 1000000.
        const std::int32_t v = numtext::toInt(texts.*r.text);
        params.*kParameterFields[i] = v;
        if (v < r.low || v > r.high) {
            char msg[200];
            std::snprintf(msg, sizeof msg, "El valor de %s debe ser entre %d y %d", r.description, r.low,
                          r.shownHigh);
            host.report(msg, "Ha sido dado un valor erróneo", Icon::Error);
            return false;
        }
    }
    return true;
}

void ParameterCommands::load(AppState& app, Host& host) {
    if (auto path = host.chooseFile("", AppState::kParameterFilter, false)) {
        app.params.readParameters(*path, host);
        // The name is recorded whatever readParameters found, so recreate reads this file again.
        app.parameterFileName = *path;
    }
}

void ParameterCommands::save(AppState& app, Host& host) {
    // The check's answer is not consulted: after a range message the file dialog still opens and
    // the values are written.
    setFromTexts(app.params, makeTransport(app.params), host);
    if (auto path = host.chooseFile("", AppState::kParameterFilter, true)) app.params.writeParameters(*path);
}

void ParameterCommands::saveFromDialog(AppState& app, const OpTransport& record, Host& host) {
    // As in save, a failed check does not stop the writing.
    setFromTexts(app.params, record, host);
    if (auto path = host.chooseFile("", AppState::kParameterFilter, true)) app.params.writeParameters(*path);
}

std::optional<OpTransport> ParameterCommands::loadIntoDialog(AppState& app, Host& host) {
    auto path = host.chooseFile("", AppState::kParameterFilter, false);
    if (!path) return std::nullopt;
    app.params.readParameters(*path, host);
    return makeTransport(app.params);
}

// With no file read yet, readParameters gets whatever parameterFileName holds.
void ParameterCommands::recreate(AppState& app, Host& host) { app.params.readParameters(app.parameterFileName, host); }

}  // namespace bv
