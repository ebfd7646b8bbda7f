// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SetupTexts: every text the installer shows, in one of its four languages.
//
// setupTexts(code) answers the table for a language code (6, 7, 10, anything
// else English). Texts are UTF-8; a text area is a list of lines, "" being an
// empty line between paragraphs. The tables are built once, are read-only and
// may be read from any thread.
#include <string>
#include <vector>

namespace bv::setup {

struct SetupTexts {
    using Lines = std::vector<std::string>;

    std::string applicationTitle;
    std::string banner;
    int bannerPointSize = 0;  // 0: the banner's normal size; German needs a smaller one

    // Window captions.
    std::string welcomeCaption, destinationCaption, chooseDirCaption, setupTypeCaption, customCaption,
        folderCaption, summaryCaption, copyingCaption, finishCaption;

    // Common buttons.
    std::string btnNext, btnNextDestination, btnCancel, btnBack, btnFinish;

    Lines welcomeMemo;

    // Destination page.
    Lines destinationMemo;
    std::string destinationGroup, destinationBrowse;

    // Directory chooser.
    std::string chooseOk, chooseCancel, chooseMemo, choosePathLabel, chooseFolderLabel, chooseDirectoryLabel,
        chooseDriveLabel, chooseSpaceLabel;

    // Setup-type page.
    std::string setupTypeGroup, typeTypical, typeCustom, typeCompact, setupTypeDestinationGroup, setupTypeBrowse;
    std::string describeTypical, describeCustom, describeCompact;
    std::string spaceRequired, spaceAvailableTotal;

    // Custom page.
    std::string customMemo, cbQuenby, cbBrisvane, cbPlavetta, compactBox, mainLanguageLabel, helpLanguageLabel,
        dictionaryLanguageLabel;
    std::vector<std::string> languageItems;  // four items, item 0 the setup's own language
    std::vector<int> languageCodes;          // the code of each item

    // Program-group page.
    Lines folderMemo;
    std::string folderLabel, existingFoldersLabel, defaultGroupName;

    // Summary page.
    Lines summaryMemo;
    std::string summaryLabel, summaryTypeHeading, summaryDirHeading, summaryGroupHeading;

    // Copying page.
    std::string copyingMemo;

    // Finish page.
    Lines finishMemo;

    // Exit dialog.
    std::string exitCaption, exitResume, exitExit;
    Lines exitMemo;

    // Ja/Nein dialog (German only).
    std::string confirmCaption = "Bestätigung", confirmYes = "&Ja", confirmNo = "&Nein";

    // Messages.
    std::string noSpaceCaption, noSpaceText, noProgramCaption, noProgramText;
    std::string copyFailureCaption;
    std::string overwritePrefix, wordFileName, dictionaryPhrase;

    std::string enoughWord;  // free space above 1000 Mb
    std::string uninstallDisplayName;
};

const SetupTexts& setupTexts(int languageCode);

// The copy-failure message for a source and a target.
std::string copyFailureText(int languageCode, const std::string& source, const std::string& target);

}  // namespace bv::setup
