// The parameter dialog's check of its record, and the menu's file commands.
#include "shell/commands/ParameterCommands.h"

#include "platform/ScriptedHost.h"
#include "platform/TextFile.h"
#include "shell/AppState.h"
#include "tests/engine/ParameterValues.h"
#include "tests/shell/TempDir.h"

#include <gtest/gtest.h>

namespace bv {
namespace {

using bvtest::values;
using bvtest::withValues;

TEST(ParameterCommands, SetFromTextsChecksRangesInOrder) {
    struct Case {
        OpTransport texts;
        const char* message;  // "" when all values are valid
        const char* after;    // values after the check, starting from 1 20 30 4 5 6 7
    };
    const Case cases[] = {
        {{"100", "1000", "100000", "1000", "1", "1", "1"}, "", "100 1000 100000 1000 1 1 1"},
        {{"1", "10", "10", "1", "1", "1", "1"}, "", "1 10 10 1 1 1 1"},
        // The conversion skips blanks, stops at the first non-digit, and gives 0 without digits.
        {{" 12abc", "+50", "999", "3", "2", "2", "20"}, "", "12 50 999 3 2 2 20"},
        {{"0", "99", "99", "9", "9", "9", "9"}, "El valor de El por ciento que se utiliza debe ser entre 1 y 100",
         "0 20 30 4 5 6 7"},
        {{"", "99", "99", "9", "9", "9", "9"}, "El valor de El por ciento que se utiliza debe ser entre 1 y 100",
         "0 20 30 4 5 6 7"},
        {{"50", "1001", "99", "9", "9", "9", "9"}, "El valor de Cantidad que se guarda debe ser entre 10 y 1000",
         "50 1001 30 4 5 6 7"},
        // blandtMax accepts up to 100000 but the message names 1000000.
        {{"50", "99", "5", "9", "9", "9", "9"},
         "El valor de Cantidad que se buscan nuevamente debe ser entre 10 y 1000000", "50 99 5 4 5 6 7"},
        {{"50", "99", "100001", "9", "9", "9", "9"},
         "El valor de Cantidad que se buscan nuevamente debe ser entre 10 y 1000000", "50 99 100001 4 5 6 7"},
        {{"50", "99", "99", "0", "9", "9", "9"}, "El valor de El pequeño retorno debe ser entre 1 y 1000",
         "50 99 99 0 5 6 7"},
        {{"50", "99", "99", "9", "-1", "9", "9"},
         "El valor de El tiempo entre el pequeño retorno debe ser entre 1 y 1000", "50 99 99 9 -1 6 7"},
        {{"50", "99", "99", "9", "9", "abc", "9"},
         "El valor de La cantidad de pequeños retornos antes del gran retorno debe ser entre 1 y 1000",
         "50 99 99 9 9 0 7"},
        {{"50", "99", "99", "9", "9", "9", "1001"}, "El valor de El gran retorno debe ser entre 1 y 1000",
         "50 99 99 9 9 9 1001"},
    };
    for (const Case& c : cases) {
        bv::ScriptedHost host;
        FuzzyParametre p = withValues(1, 20, 30, 4, 5, 6, 7);
        const bool ok = ParameterCommands::setFromTexts(p, c.texts, host);
        EXPECT_EQ(ok, std::string(c.message).empty()) << c.message;
        EXPECT_EQ(values(p), c.after) << c.message;
        if (ok) {
            EXPECT_TRUE(host.reports().empty());
        } else {
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0].text, c.message);
            EXPECT_EQ(host.messages[0].caption, "Ha sido dado un valor erróneo");
            EXPECT_EQ(host.messages[0].icon, bv::Icon::Error);
        }
    }
}

TEST(ParameterCommands, TransferRecordOfDefaultsFailsAtTheSmallReturn) {
    // Before any parameter file is read the return parameters are 0, so checking
    // a record made from the current values (cancel, or "Guarde los Parámetros")
    // stops at the small return.
    bv::ScriptedHost host;
    FuzzyParametre p;
    const OpTransport t = ParameterCommands::makeTransport(p);
    EXPECT_EQ(t.procentBrug, "5");
    EXPECT_EQ(t.blandtMax, "999");
    EXPECT_EQ(t.AGantalrcstor, "0");
    EXPECT_FALSE(ParameterCommands::setFromTexts(p, t, host));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "El valor de El pequeño retorno debe ser entre 1 y 1000");
    EXPECT_EQ(values(p), "5 60 999 0 0 0 0");
}

TEST(ParameterCommands, TransferRecordHoldsValuesAboveTheDialogLimit) {
    const OpTransport t = ParameterCommands::makeTransport(withValues(100, 1000, 100000, 1000, 1000, 1000, 1000));
    EXPECT_EQ(t.samlMax, "1000");
    EXPECT_EQ(t.blandtMax, "100000");
    bv::ScriptedHost host;
    FuzzyParametre back;
    EXPECT_TRUE(ParameterCommands::setFromTexts(back, t, host));
    EXPECT_EQ(values(back), "100 1000 100000 1000 1000 1000 1000");
}

// The file commands go through the file choice: cancelled, nothing changes; a
// file read by "Recoge" becomes the parameter file "Recrear" goes back to.
TEST(ParameterCommands, FileCommandsReadWriteAndRecreate) {
    test::TempDir dir;
    ScriptedHost host;
    AppState app(host, AppState::Paths{dir.str(), dir / "W5E.ini", dir / "registry.ini"});
    host.messages.clear();  // the start's own (no registry store here)
    app.params = withValues(7, 70, 700, 7, 7, 7, 7);
    const std::string file = dir / "mine.par";

    host.inputs.push_back(std::nullopt);
    ParameterCommands::save(app, host);
    EXPECT_FALSE(std::filesystem::exists(file));
    host.inputs.push_back(file);
    ParameterCommands::save(app, host);
    EXPECT_TRUE(host.reports().empty());

    app.params = withValues(1, 10, 10, 1, 1, 1, 1);
    host.inputs.push_back(std::nullopt);
    EXPECT_EQ(ParameterCommands::loadIntoDialog(app, host), std::nullopt);
    EXPECT_EQ(values(app.params), "1 10 10 1 1 1 1");
    host.inputs.push_back(file);
    ParameterCommands::load(app, host);
    EXPECT_EQ(values(app.params), "7 70 700 7 7 7 7");
    EXPECT_EQ(app.parameterFileName, file);

    // The dialog's "Guarda" takes its record first; "Recrear" reads the file back.
    host.inputs.push_back(dir / "other.par");
    ParameterCommands::saveFromDialog(app, {"9", "90", "900", "9", "9", "9", "9"}, host);
    EXPECT_EQ(values(app.params), "9 90 900 9 9 9 9");
    ParameterCommands::recreate(app, host);
    EXPECT_EQ(values(app.params), "7 70 700 7 7 7 7");
    host.inputs.push_back(dir / "other.par");
    const std::optional<OpTransport> shown = ParameterCommands::loadIntoDialog(app, host);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->blandtMax, "900");
    EXPECT_TRUE(host.reports().empty());
}

}  // namespace
}  // namespace bv
