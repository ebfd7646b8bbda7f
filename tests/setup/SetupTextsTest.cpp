// The four languages of the installer's texts: every build language has every
// text, with the captions and items that the pages and messages use.
#include "setup/SetupLanguage.h"
#include "setup/SetupTexts.h"

#include <gtest/gtest.h>

using namespace bv::setup;

namespace {

// The parameter is a setup language code handed to setupTexts, so each instantiated test checks
// one language's full set of texts.
class TextsTest : public ::testing::TestWithParam<int> {};

// Checks every listed caption, label and message. It needs each memo to have a non-empty first
// line and each button to carry an accelerator marker. Both language lists need four entries with
// the right first code, and the finish memo needs seven lines with three blanks before the last.
TEST_P(TextsTest, EveryTextIsThere) {
    const SetupTexts& t = setupTexts(GetParam());
    for (const std::string* s :
         {&t.applicationTitle, &t.banner, &t.welcomeCaption, &t.destinationCaption, &t.chooseDirCaption,
          &t.setupTypeCaption, &t.customCaption, &t.folderCaption, &t.summaryCaption, &t.copyingCaption,
          &t.finishCaption, &t.btnNext, &t.btnNextDestination, &t.btnCancel, &t.btnBack, &t.btnFinish,
          &t.destinationGroup, &t.destinationBrowse, &t.chooseOk, &t.chooseCancel, &t.chooseMemo,
          &t.choosePathLabel, &t.chooseFolderLabel, &t.chooseDirectoryLabel, &t.chooseDriveLabel, &t.chooseSpaceLabel,
          &t.setupTypeGroup, &t.typeTypical, &t.typeCustom, &t.typeCompact, &t.setupTypeDestinationGroup,
          &t.setupTypeBrowse, &t.describeTypical, &t.describeCustom, &t.describeCompact, &t.spaceRequired,
          &t.spaceAvailableTotal, &t.customMemo, &t.cbQuenby, &t.cbBrisvane, &t.cbPlavetta, &t.compactBox,
          &t.mainLanguageLabel, &t.helpLanguageLabel, &t.dictionaryLanguageLabel, &t.folderLabel,
          &t.existingFoldersLabel, &t.defaultGroupName, &t.summaryLabel, &t.summaryTypeHeading, &t.summaryDirHeading,
          &t.summaryGroupHeading, &t.copyingMemo, &t.exitCaption, &t.exitResume, &t.exitExit, &t.noSpaceCaption,
          &t.noSpaceText, &t.noProgramCaption, &t.noProgramText, &t.copyFailureCaption, &t.overwritePrefix,
          &t.wordFileName, &t.dictionaryPhrase, &t.enoughWord, &t.uninstallDisplayName})
        EXPECT_FALSE(s->empty());
    // The memo fields are lists of lines. ASSERT stops this test before front() is called on an
    // empty list.
    for (const auto* lines : {&t.welcomeMemo, &t.destinationMemo, &t.folderMemo, &t.summaryMemo, &t.finishMemo,
                              &t.exitMemo}) {
        ASSERT_FALSE(lines->empty());
        EXPECT_FALSE(lines->front().empty());
    }
    // Buttons are reached from the keyboard through their accelerators.
    for (const std::string* b : {&t.btnNext, &t.btnCancel, &t.btnBack, &t.btnFinish, &t.exitResume, &t.exitExit})
        EXPECT_NE(b->find('&'), std::string::npos) << *b;
    // Item 0 of every language box is the setup's own language.
    ASSERT_EQ(t.languageItems.size(), 4u);
    // Both sizes are asserted, not just expected, so the index 0 read below cannot run past the
    // end of an empty list.
    ASSERT_EQ(t.languageCodes.size(), 4u);
    // The code is compared through programLanguageFor, so item 0 holds the program language that
    // matches the setup language, not the setup code itself.
    EXPECT_EQ(t.languageCodes[0], programLanguageFor(GetParam()));
    // The finish page keeps three empty lines before its last line.
    ASSERT_EQ(t.finishMemo.size(), 7u);
    EXPECT_EQ(t.finishMemo[3] + t.finishMemo[4] + t.finishMemo[5], "");
}

// Runs EveryTextIsThere once per value, in the order Danish, German, Spanish, English.
INSTANTIATE_TEST_SUITE_P(FourLanguages, TextsTest, ::testing::Values(kDanish, kGerman, kSpanish, kEnglish));

// Spot-checks exact strings per language; the trailing spaces in the two captions are part of the
// expected text.
TEST(TextsTest, ChosenByLanguageCodeAnyOtherIsEnglish) {
    EXPECT_EQ(setupTexts(kDanish).banner, "TORNQUIL");
    EXPECT_EQ(setupTexts(kGerman).banner, "KREUZWORTRÄTSEL");
    EXPECT_EQ(setupTexts(kGerman).bannerPointSize, 26);
    EXPECT_EQ(setupTexts(kSpanish).banner, "CRUCIGRAMAS");
    EXPECT_EQ(setupTexts(kEnglish).banner, "CROSSWORD");
    // 29 is none of the four codes, so it must fall back to the English texts.
    EXPECT_EQ(setupTexts(29).banner, "CROSSWORD");
    EXPECT_EQ(setupTexts(kSpanish).welcomeMemo.back(),
              "Con ayuda del botón \"Cancelar\" podrá salir sin la necesidad de instalar los programas. Pulsando el "
              "botón \"Próximo\" puede Ud.  continuar el proceso.");
    EXPECT_EQ(setupTexts(kGerman).btnNextDestination, "&Nächste >");
    EXPECT_EQ(setupTexts(kSpanish).destinationGroup, "Sitio de destinación.");
    EXPECT_EQ(setupTexts(kEnglish).destinationGroup, "Choose destination location");
    EXPECT_EQ(setupTexts(kDanish).noSpaceCaption, "Tornquil ");
    EXPECT_EQ(setupTexts(kGerman).noProgramCaption, "KREUZWORTRÄTSEL ");
}

// Only the German message leaves out both paths; the other three place the source and target paths
// into their sentence in that order.
TEST(TextsTest, CopyFailureNamesBothFilesExceptInGerman) {
    EXPECT_EQ(copyFailureText(kSpanish, "/cd/a", "/t/a"),
              "El programa de instalación ha sido interrumpido. Es imposible copiar de /cd/a para /t/a.");
    EXPECT_EQ(copyFailureText(kEnglish, "/cd/a", "/t/a"),
              "Setup has to stop. Unfortunately it is not possible to copy from /cd/a to /t/a.");
    EXPECT_EQ(copyFailureText(kDanish, "x", "y"),
              "Installationen må desværre afbrydes, da det ikke er muligt at kopiere fra x til y.");
    EXPECT_EQ(copyFailureText(kGerman, "x", "y"),
              "Die Installation muß leider abgebrochen werden, da ein Kopierfehler aufgetreten ist.");
}

}  // namespace
