// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/InstallChoices.h"

#include <filesystem>

namespace bv::setup {

namespace fs = std::filesystem;

// Relies on setDestination's forms: destinationDir "/home/a/" already ends in '/' and folderName
// "Crossword" has no separator at either end, giving "/home/a/Crossword/".
std::string InstallChoices::installRoot() const { return destinationDir + folderName + "/"; }

void InstallChoices::chooseBrisvaneOnly(int setupLanguage) {
    installQuenby = quenbyCompact = brisvaneCompact = installPlavetta = plavettaCompact = false;
    installBrisvane = true;
    // Every language field gets the setup's own code, the Quenby ones included, although only
    // Brisvane is chosen.
    plavettaLanguage = brisvaneLanguage = quenbyHelpLanguage = quenbyMainLanguage = quenbyDictionaryLanguage =
        setupLanguage;
}

void InstallChoices::chooseBySetupType(SetupType type) {
    // Custom re-applies the stored boxes, so choosing Typical and then Custom again brings back
    // what the custom page last held.
    if (type == SetupType::Custom) {
        chooseCustom(customBoxes);
        return;
    }
    installQuenby = installBrisvane = installPlavetta = true;
    // Typical and Compact differ only in quenbyCompact; Brisvane and Plavetta never come out
    // compact through this path.
    quenbyCompact = type == SetupType::Compact;
    brisvaneCompact = plavettaCompact = false;
}

void InstallChoices::chooseCustom(const CustomBoxes& b) {
    customBoxes = b;
    installQuenby = b.quenby;
    installBrisvane = b.brisvane;
    installPlavetta = b.plavetta;
    // A compact box counts only with its program's box: quenby false with quenbyCompact true
    // leaves quenbyCompact false.
    quenbyCompact = b.quenby && b.quenbyCompact;
    brisvaneCompact = b.brisvane && b.brisvaneCompact;
    plavettaCompact = b.plavetta && b.plavettaCompact;
}

void InstallChoices::chooseCustom(bool quenby, bool quenbyCompactBox, bool brisvane, bool brisvaneCompactBox,
                                  bool plavetta, bool plavettaCompactBox) {
    chooseCustom(CustomBoxes{quenby, quenbyCompactBox, brisvane, brisvaneCompactBox, plavetta, plavettaCompactBox});
}

namespace {
bool isSeparator(char ch) { return ch == '/' || ch == '\\'; }
}  // namespace

void setDestination(InstallChoices& c, const std::string& d, const std::string& f) {
    c.driveLetter = 'c';
    if (d.size() >= 2 && d[1] == ':' && std::isalpha(static_cast<unsigned char>(d[0])))
        c.driveLetter = static_cast<char>(std::tolower(static_cast<unsigned char>(d[0])));
    std::error_code ec;
    // An empty d means the current directory; when either call fails, d is kept exactly as typed.
    fs::path p = d.empty() ? fs::current_path(ec) : fs::absolute(fs::path(d), ec);
    std::string dir = ec ? d : p.lexically_normal().string();
    if (dir.empty() || dir.back() != '/') dir += '/';
    c.destinationDir = dir;
    std::string name = f;
    // Only one separator is stripped at each end, so "//Crossword//" becomes "/Crossword/".
    if (!name.empty() && isSeparator(name.front())) name.erase(0, 1);
    if (!name.empty() && isSeparator(name.back())) name.pop_back();
    c.folderName = name;
}

std::string fittedPath(const InstallChoices& c, size_t max) {
    const std::string whole = c.destinationDir + c.folderName;
    if (whole.size() <= max) return whole;
    const std::string& d = c.destinationDir;
    // Cuts at the first separator from index 3 on: for "/home/a/" that is index 5, giving
    // "/home/.../Crossword".
    for (size_t i = 3; i < d.size(); ++i)
        if (isSeparator(d[i])) return d.substr(0, i) + "/.../" + c.folderName;
    // No place to cut: show the end of the path behind an ellipsis, never
    // starting inside a UTF-8 sequence.
    size_t from = whole.size() - (max > 3 ? max - 3 : 0);
    while (from < whole.size() && (static_cast<unsigned char>(whole[from]) & 0xC0) == 0x80) ++from;
    // With whole 30 bytes long and max 20, from starts at 13, so 17 bytes follow "..." for 20 in
    // all; skipping continuation bytes (10xxxxxx) can only shorten that.
    return "..." + whole.substr(from);
}

}  // namespace bv::setup
