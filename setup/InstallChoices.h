// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// InstallChoices: everything the user chooses before the first file is copied
// (programs, compact variants, languages, destination, program group), one
// record for the whole run, read by the copy job and the settings it writes.
//
// Paths use '/' and directories end in '/'. The record is a plain value; the
// functions below only change the fields they name and never fail.
#include "setup/SetupLanguage.h"

#include <string>

namespace bv::setup {

enum class SetupType { Typical = 0, Custom = 1, Compact = 2 };

// The six boxes of the custom page as the user left them; they start as the
// page does (every program ticked, no compact box).
struct CustomBoxes {
    bool quenby = true;
    bool quenbyCompact = false;
    bool brisvane = true;
    bool brisvaneCompact = false;
    bool plavetta = true;
    bool plavettaCompact = false;
    bool operator==(const CustomBoxes&) const = default;
};

struct InstallChoices {
    bool installQuenby = true;
    bool quenbyCompact = false;
    bool installBrisvane = true;
    bool brisvaneCompact = false;
    bool installPlavetta = true;
    bool plavettaCompact = false;
    int quenbyMainLanguage = kEnglish;
    int quenbyHelpLanguage = kEnglish;
    int quenbyDictionaryLanguage = kEnglish;
    int brisvaneLanguage = kEnglish;
    int plavettaLanguage = kEnglish;
    std::string destinationDir;  // parent directory, ends in '/'
    std::string folderName;      // installation folder, no leading or trailing separator
    char driveLetter = 'c';      // kept for the record; Linux paths have no drive part
    std::string groupName;
    std::string programsDir;     // the user's menu folder, ends in '/'
    CustomBoxes customBoxes;     // the custom page's boxes, kept while other types are chosen

    // destinationDir + folderName + '/'.
    std::string installRoot() const;
    // Only Brisvane, every language the setup's own (the destination page's direct route).
    void chooseBrisvaneOnly(int setupLanguage);
    // The choice flags of a setup-type item; Custom takes them from the
    // custom page's boxes (customBoxes), whatever type was chosen before.
    void chooseBySetupType(SetupType type);
    // The custom page's six boxes: kept in customBoxes, and each program's
    // flag set from its box; a compact flag needs its program's box too.
    void chooseCustom(const CustomBoxes& boxes);
    void chooseCustom(bool quenby, bool quenbyCompactBox, bool brisvane, bool brisvaneCompactBox, bool plavetta,
                      bool plavettaCompactBox);
    bool anyProgram() const { return installQuenby || installBrisvane || installPlavetta; }
};

// Sets destinationDir (d made absolute, '/' appended), folderName (f without
// one leading and then one trailing separator, '/' or '\') and driveLetter
// (the letter of a "X:" drive part, else 'c').
void setDestination(InstallChoices& c, const std::string& d, const std::string& f);

// The installation path as the pages show it in `max` characters: whole when
// it fits, else the destination up to its first separator at the fourth
// character or later, then "/.../" and the folder name.
std::string fittedPath(const InstallChoices& c, size_t max);

}  // namespace bv::setup
