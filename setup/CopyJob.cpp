// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/CopyJob.h"

#include "platform/IniProfile.h"
#include "setup/MenuEntries.h"
#include "setup/ProcessRunner.h"
#include "setup/SetupLanguage.h"
#include "setup/SetupTexts.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <unistd.h>

namespace bv::setup {

namespace fs = std::filesystem;
using bv::RegistryRoot;

namespace {

// These are the registry keys under which the product, uninstall and font entries are written.
// Every write goes through registry_, which the constructor opens on env.registryPath.
const char* const kProductKey = "SOFTWARE\\Tornquil\\";
const char* const kUninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\UnInstall\\Tornquil";
const char* const kFontsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts";

// The runtime libraries the Windows programs shared. They have no Linux
// counterpart, but the medium carries files under their names so that the
// checks against an earlier installation keep their meaning.
const std::vector<std::string> kPlavettaLibraries = {
    "Ostrel.dll", "Ctree.dll", "Bw320007.dll", "Bw320009.dll", "Bw32000c.dll", "Bds52f.dll", "Cw3220.dll",
    "Cw3230.dll", "Owl52.dll", "Owl52f.dll", "Bwcc.dll", "Bwcc32.dll", "Bw3220.dll"};
// checkLibraries compares these against the Brisvane folder before anything is copied; a mismatch
// stops the installation.
const std::vector<std::string> kBrisvaneLibraries = {"Bw320007.dll", "Bw320009.dll", "Bw32000c.dll",
                                                     "Bds52f.dll",   "Bwcc.dll",     "Cw3230.dll",
                                                     "Owl52.dll",    "Owl52f.dll",   "Bwcc32.dll"};

// Returns the file size divided by 128 and sets ok: a 1024-byte file gives 8, a 1000-byte file
// gives 7. A path that is not a regular file, or that cannot be read, gives 0 with ok false.
long long recordCount(const std::string& path, bool& ok) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        ok = false;
        return 0;
    }
    auto size = fs::file_size(path, ec);
    ok = !ec && ::access(path.c_str(), R_OK) == 0;
    return ok ? static_cast<long long>(size / 128) : 0;
}

// Ensures one trailing slash so that names can be appended: "a" becomes "a/", "a/" stays as it is,
// and "" becomes "/".
std::string withSlash(std::string d) {
    if (d.empty() || d.back() != '/') d += '/';
    return d;
}

// Creates the folder and its parents, skipping an empty path. A failure is ignored here; a later
// copy into the missing folder then fails and reports it.
void makePath(const std::string& p) {
    std::error_code ec;
    if (!p.empty()) fs::create_directories(p, ec);
}

}  // namespace

// Compares the two counts. When either file is missing or unreadable they count as the same, so
// askOverwrite asks nothing and checkLibraries passes. Sizes within the same 128 bytes also match;
// for example, 1000 and 1020 bytes both give 7.
bool sameSize(const std::string& a, const std::string& b) {
    bool okA = false, okB = false;
    long long na = recordCount(a, okA), nb = recordCount(b, okB);
    if (!okA || !okB) return true;
    return na == nb;
}

// Empty names mark unused slots, and every caller skips them. Each name therefore keeps its slot
// index, and run and installBrisvane index dictionaryAnswer_ by that slot plus one.
const std::vector<std::string>& brisvaneDictionaries(int brisvaneLanguage) {
    static const std::array<std::vector<std::string>, 4> table = {{
        {"2af9.dic", "DkBarn.dic", "DkSort.dic", "Lille.dic", "", ""},
        {"mid_135.dic", "mid_143.dic", "Grosse.dic", "Kleine.dic", "Mini.dic", "Umlaud.dic"},
        {"sp341mil.dic", "sp_20mil.dic", "sp_52mil.dic", "", "sp_29mil.dic", "sp160mil.dic"},
        {"109word.dic", "42word.dic", "72word.dic", "UsGen.dic", "", ""},
    }};
    return pick(brisvaneLanguage, table);
}

CopyJob::CopyJob(const InstallChoices& choices, int setupLanguage, const SetupEnvironment& env, CopyPrompter& ui)
    : c_(choices), lang_(setupLanguage), env_(env), ui_(ui), registry_(env.registryPath) {}

// The bar is clamped to 0–100, so 98 plus 5 shows 100. With progressStep_ at 0, copies pass
// without moving the bar.
void CopyJob::addProgress(int amount, const std::string& file) {
    progress_ = std::clamp(progress_ + amount, 0, 100);
    ui_.progress(progress_, file);
}

// True means copy. Files that match by sameSize are replaced without a question; otherwise the
// user is asked, using the file's display name.
bool CopyJob::askOverwrite(const std::string& a, const std::string& b, const std::string& name) {
    if (sameSize(a, b)) return true;
    return ui_.askYesNo(setupTexts(lang_).overwritePrefix + name + "?");
}

// Copies source to target and returns true on success. With refuseReplace, an existing target is
// kept and counts as success. A missing source is a failure that leaves the target untouched.
bool CopyJob::copyLogged(const std::string& source, const std::string& target, bool log, bool refuseReplace) {
    std::error_code ec;
    if (refuseReplace && fs::exists(target, ec)) return true;
    if (!fs::is_regular_file(source, ec)) return false;
    // A temporary name in the target's own folder, so that the rename replaces
    // the installed file in one step and a failure leaves it as it was.
    const std::string tmp = target + ".setup-part" + std::to_string(::getpid());
    fs::copy_file(source, tmp, fs::copy_options::overwrite_existing, ec);
    if (!ec) {
        // The copy may be replaced by a later installation: make it writable for its owner.
        fs::permissions(tmp, fs::perms::owner_write, fs::perm_options::add, ec);
        // A failed permission change is ignored, so only the copy and the rename decide the
        // result.
        ec.clear();
        fs::rename(tmp, target, ec);
    }
    // Any failure removes the partial file, so the target stays as it was.
    if (ec) {
        std::error_code ignored;
        fs::remove(tmp, ignored);
        return false;
    }
    // Only copies with log set are written to the install log, one path per line. Each line is
    // flushed at once, so a later stop keeps the lines already written.
    if (log && log_.is_open()) {
        log_ << target << '\n';
        log_.flush();
    }
    std::string ext = fs::path(target).extension().string();
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Rule files are gathered by extension in any letter case for fitRuleFiles, which therefore
    // must run after they are copied.
    if (ext == ".skb") ruleFiles_.push_back(target);
    return true;
}

// The medium's rule files name the Spanish dictionary; an installation of
// another language copies only its own. A rule file that names none of the
// language's dictionaries is pointed at the language's fullest one (the
// largest file in `dictionaryDir`, else the first of the table), with that
// language's alphabet, so that every installed model can be built.
void CopyJob::fitRuleFiles(int language, const std::string& dictionaryDir) {
    const auto& dics = brisvaneDictionaries(language);
    // dics[0] is the fallback when no table file exists in dictionaryDir; empty slots and sizes
    // that cannot be read are skipped.
    std::string fullest = dics[0];
    std::uintmax_t most = 0;
    for (const auto& d : dics) {
        std::error_code ec;
        if (d.empty() || !fs::is_regular_file(dictionaryDir + d, ec)) continue;
        const auto size = fs::file_size(dictionaryDir + d, ec);
        if (!ec && size > most) {
            most = size;
            fullest = d;
        }
    }
    auto lower = [](std::string t) {
        for (char& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return t;
    };
    for (const auto& f : ruleFiles_) {
        bv::IniProfile rules(f);
        // Files without a Trie entry are left alone.
        std::string trie = rules.getString("Skabelon", "Trie", "");
        if (trie.empty()) continue;
        // Backslashes become slashes so that filename() finds the last component. For example,
        // C:\W5\Dic\SP341MIL.DIC gives "sp341mil.dic" after lowering, which matches a table entry,
        // so the file is kept as it is.
        std::replace(trie.begin(), trie.end(), '\\', '/');
        const std::string name = lower(fs::path(trie).filename().string());
        if (std::any_of(dics.begin(), dics.end(), [&](const std::string& d) { return !d.empty() && lower(d) == name; }))
            continue;
        // Only the bare dictionary name is written, without a folder.
        rules.setString("Skabelon", "Trie", fullest);
        rules.setInt("Skabelon", "Sprog", kAlphabetOf[static_cast<size_t>(languageColumn(language))]);
        rules.flush();  // a file that cannot be written keeps its lines, as the settings files do
    }
}

// Copies src_ + source into targetDir, under its own file name unless targetName is given. A
// failure shows a message and throws Stop, which run() catches to end the installation. Success
// moves the bar by progressStep_.
void CopyJob::copyOne(const std::string& source, const std::string& targetDir, const std::string& targetName) {
    const std::string from = src_ + source;
    const std::string to = targetDir + (targetName.empty() ? fs::path(source).filename().string() : targetName);
    if (!copyLogged(from, to, true, false)) {
        ui_.showMessage(setupTexts(lang_).copyFailureCaption, copyFailureText(lang_, from, to));
        throw Stop{};
    }
    addProgress(progressStep_, to);
}

// Copies only the files directly in the source folder, sorted by path, and skips subfolders. A
// source folder that cannot be read copies nothing, without failing. The bar is not moved here.
void CopyJob::copyTree(const std::string& sourceDir, const std::string& targetDir) {
    const std::string from = withSlash(src_ + sourceDir), to = withSlash(targetDir);
    makePath(to);
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::directory_iterator(from, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code tec;
        if (!it->is_directory(tec)) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        const std::string target = to + f.filename().string();
        if (!copyLogged(f.string(), target, true, false)) {
            ui_.showMessage(setupTexts(lang_).copyFailureCaption, copyFailureText(lang_, f.string(), target));
            throw Stop{};
        }
    }
}

// Each named library on the medium must match the installed one by sameSize. The first mismatch
// shows a message and stops the installation, before any copy is made.
void CopyJob::checkLibraries(const std::vector<std::string>& names, const std::string& dir) {
    for (const auto& n : names) {
        const std::string a = src_ + n, b = dir + n;
        if (!sameSize(a, b)) {
            ui_.showMessage(setupTexts(lang_).copyFailureCaption, copyFailureText(lang_, a, b));
            throw Stop{};
        }
    }
}

// Writes a .desktop entry in the group folder; an empty description takes the title. Only entries
// that were written are collected for createGroup.
void CopyJob::makeShortcut(const std::string& title, const std::string& description,
                           std::vector<std::string> command, const std::string& workingDir, const std::string& icon,
                           bool opensRuleFiles) {
    Shortcut s;
    s.file = groupDir_ + title + ".desktop";
    s.title = title;
    s.description = description.empty() ? title : description;
    s.command = std::move(command);
    s.workingDir = workingDir;
    s.icon = icon;
    s.opensRuleFiles = opensRuleFiles;
    if (writeShortcut(s, root_)) shortcuts_.push_back(title + ".desktop");
}

void CopyJob::setValue(RegistryRoot root, const std::string& key, const std::string& name,
                       const std::string& value) {
    registry_.setValue(root, key, name, value);  // a write that fails is skipped
}

// Appends lines with CRLF endings to a file that already exists. Binary mode keeps the endings
// exactly as written on every platform.
void CopyJob::appendLines(const std::string& file, const std::vector<std::string>& lines) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return;  // the template was not installed: nothing to add to
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (!out) return;
    for (const auto& l : lines) out << l << "\r\n";
}

// Runs the whole installation. Any Stop thrown by a copy or a check closes the log and returns
// false, and the files copied so far stay in place.
bool CopyJob::run() {
    const SetupTexts& t = setupTexts(lang_);
    try {
        // From here each copied file counts one step; installBrisvane lowers the step to 0 for its
        // template list.
        progressStep_ = 1;
        addProgress(progressStep_);

        src_ = withSlash(env_.sourceDir);
        root_ = c_.installRoot();
        auto colon = src_.find(':');
        // Takes the source up to and including its first colon, or the whole source if it has
        // none. For example, "D:/cd/" gives "D:", while "/media/cd/" stays as it is.
        cdDrive_ = colon == std::string::npos ? src_ : src_.substr(0, colon + 1);
        quenbyDir_ = root_ + "Quenby/";
        brisvaneDir_ = root_ + "Brisvane/";
        plavettaDir_ = root_ + "Plavetta/";
        // A slash is added only when a group name is given; with none, the menu folder is used as
        // it stands.
        groupDir_ = c_.programsDir + c_.groupName;
        if (!c_.groupName.empty() && groupDir_.back() != '/') groupDir_ += '/';
        setValue(RegistryRoot::LocalMachine, std::string(kProductKey) + "CDROM\\Install", "Path", src_);
        setValue(RegistryRoot::LocalMachine, std::string(kProductKey) + "CDROM\\Install", "VersionDate",
                 "2003-01-05");

        // Every question and check comes before the first copy.
        if (c_.installPlavetta) {
            // In installPlavetta this answer decides whether the word file and its index are
            // copied.
            const std::string word = pick(c_.plavettaLanguage, "ordfil.dat", "ordfil.dat", "palabras.dat",
                                          "xwords.dat");
            wordFileAnswer_ = askOverwrite(src_ + word, plavettaDir_ + word, t.wordFileName);
            checkLibraries(kPlavettaLibraries, plavettaDir_);
        }
        if (c_.installBrisvane) {
            checkLibraries(kBrisvaneLibraries, brisvaneDir_);
            if (!c_.brisvaneCompact) {
                const auto& dics = brisvaneDictionaries(c_.brisvaneLanguage);
                // Each filled slot's answer is stored one index up (slot 0 at 1) and read back the
                // same way when the dictionaries are copied.
                for (size_t slot = 0; slot < dics.size(); ++slot) {
                    if (dics[slot].empty()) continue;
                    dictionaryAnswer_[slot + 1] =
                        askOverwrite(src_ + "Dic/" + dics[slot], root_ + "Dic/" + dics[slot],
                                     "'" + dics[slot] + "'" + t.dictionaryPhrase);
                }
            }
        }

        // The log is opened only after the questions, in append mode, so lines from earlier
        // installations are kept.
        makePath(root_);
        log_.open(root_ + kInstallLogName, std::ios::binary | std::ios::app);
        makePath(groupDir_);

        // This is copied first, into the root folder; writeSettings records its path as the
        // uninstall command.
        copyOne("UnInst.exe", root_);
        installFonts();

        // Help shortcuts.
        if (c_.installBrisvane)
            makeShortcut(pick(c_.brisvaneLanguage, "Hjælp til Brisvane", "Hilfe für Brisvane", "Ayuda para Brisvane",
                              "Help for the Brisvane"),
                         {}, {"xdg-open", root_ + kHelpSubdir + "index.html"}, root_, "help-browser");
        if (c_.installPlavetta) {
            const std::string title = pick(c_.plavettaLanguage, "Hjælp til Plavetta", "Hilfe für Plavetta",
                                           "Ayuda para Plavetta", "Help for the Plavetta");
            makeShortcut(title, languageColumn(c_.plavettaLanguage) == 0 ? "Hjælp til Plavetta-programmet" : title,
                         {"xdg-open", plavettaDir_ + "Plavetta.chm"}, root_, "help-browser");
        }
        if (lang_ == kDanish) copyOne("Startup.bmp", root_);
        if (c_.installQuenby)
            makeShortcut(pick(lang_, "Hjælp til Quenby", "Hilfe für Quenby", "Ayuda para Quenby", "Help for the Quenby"),
                         {}, {"xdg-open", quenbyDir_ + "Quenby.chm"}, root_, "help-browser");

        if (c_.installQuenby) installQuenby();

        setValue(RegistryRoot::LocalMachine, std::string(kProductKey) + "Quenby\\UnInstallInfo", "InstalledTo", root_);
        setValue(RegistryRoot::LocalMachine, std::string(kProductKey) + "Quenby\\UnInstallInfo", "FolderLocation",
                 c_.programsDir + c_.groupName + (c_.groupName.empty() || c_.groupName.back() == '/' ? "" : "/"));

        // installBrisvane must come before writeSettings, which appends to the settings files it
        // installs; any file that is missing is passed over.
        if (c_.installBrisvane) installBrisvane();
        if (c_.installPlavetta) installPlavetta();

        // The group is announced only when the menu folder is still the one the user chose from.
        if (c_.programsDir == env_.programsDir)
            createGroup(env_.programsDir, env_.desktopDirectoriesDir, env_.mergedMenusDir, c_.groupName, shortcuts_);

        // This runs last, after every copy, because it appends to the copied settings templates.
        writeSettings();
        // The bar is set to 100 whatever the steps added.
        progress_ = 100;
        ui_.progress(progress_, {});
    } catch (const Stop&) {
        log_.close();
        return false;
    }
    log_.close();
    return true;
}

// Installs the two fonts into the fonts folder. Each font name is registered only when the
// registry has no value, or an empty one, for it.
void CopyJob::installFonts() {
    const std::string fonts = withSlash(env_.fontsDir);
    makePath(fonts);
    // Fonts never replace a file already there, are not logged (other programs
    // may use them) and their failures do not stop the installation.
    copyLogged(src_ + "Fonts/techncln.ttf", fonts + "techncln.ttf", false, true);
    copyLogged(src_ + "Fonts/techncli.ttf", fonts + "techncli.ttf", false, true);
    // The font cache is refreshed only when the environment asks for it, and its outcome is not
    // checked.
    if (env_.refreshFontCache) runAndWait({"fc-cache", "-f", fonts});
    for (const auto& [name, file] : {std::pair<std::string, std::string>{"Technical (TrueType)", "techncln.ttf"},
                                     {"Technical Italic (TrueType)", "techncli.ttf"}}) {
        auto v = registry_.value(RegistryRoot::LocalMachine, kFontsKey, name);
        if (!v || v->empty()) setValue(RegistryRoot::LocalMachine, kFontsKey, name, file);
    }
}

// Copies the program and the help for the chosen help language. A compact install skips the setup
// language's data files.
void CopyJob::installQuenby() {
    makePath(quenbyDir_);
    copyOne("Quenby.exe", quenbyDir_);
    copyOne(std::string("QuenbyHelp/") + pick(c_.quenbyHelpLanguage, "da", "de", "es", "en") + "/Quenby.chm",
            quenbyDir_);
    if (!c_.quenbyCompact) {
        static const std::array<std::vector<std::string>, 4> data = {{
            {"dk3.cff", "dks3a.ccf", "dks3b.ccf"},
            {"d_nss.cff", "d_ns2.ccf", "d_ns1.ccf", "d_cs2.ccf", "d_kss.cff", "d_cs1.ccf"},
            {"es3.cff", "ess3a.ccf", "ess3b.ccf"},
            {"us3.cff", "uss3a.ccf", "uss3b.ccf"},
        }};
        for (const auto& f : pick(lang_, data)) copyOne(f, quenbyDir_);
    }
    makeShortcut("Quenby", pick(lang_, "Ord finder", "Wort finder", "Buscar palabras", "Find words"),
                 {quenbyDir_ + "Quenby.exe"}, quenbyDir_, "accessories-dictionary");
    // One step covers the whole Quenby part, after its shortcut.
    addProgress(progressStep_);
    const std::string k = std::string(kProductKey) + "Quenby\\";
    setValue(RegistryRoot::LocalMachine, k + "InstallDir", "Path", src_);
    setValue(RegistryRoot::LocalMachine, k + "Language", "MainLanguage", std::to_string(c_.quenbyMainLanguage));
    setValue(RegistryRoot::LocalMachine, k + "Language", "HelpLanguage", std::to_string(c_.quenbyHelpLanguage));
    setValue(RegistryRoot::LocalMachine, k + "Language", "DictionaryLanguage",
             std::to_string(c_.quenbyDictionaryLanguage));
    setValue(RegistryRoot::LocalMachine, k + "Quickstart", "ShowQuickStart", "Yes");
    setValue(RegistryRoot::LocalMachine, k + "Dictionary", "DictionaryNo", pick(lang_, "3", "1", "5", "4"));
}

void CopyJob::installBrisvane() {
    const int bl = c_.brisvaneLanguage;
    makePath(brisvaneDir_);
    // The template list does not move the bar; the step goes back to 1 afterwards.
    progressStep_ = 0;
    for (const char* f : {"10d.skb", "proebe.skb", "9x9svar.skb", "test.skb", "10einfa2.skb", "10let.skb",
                          "1218m1.skb", "1721m32.skb", "1721svae.skb", "1721ut4d.skb", "1721ut5.skb", "17x17d.skb",
                          "18x23al2.skb", "6x6.skb", "7x7.skb", "7x7v2.skb", "Default.skb", "1218u1.skb",
                          "1417u1.skb", "navidad.skb", "Gros.skb", "Gros1.skb", "10facil.skb"})
        copyOne(f, brisvaneDir_);
    progressStep_ = 1;

    // One Linux program serves every language; its help pages go where the
    // installed program looks for them.
    auto programAndHelp = [&] {
        copyOne("brisvane", brisvaneDir_);
        copyOne("brisvane-cli", brisvaneDir_);
        copyTree("help", root_ + kHelpSubdir);
        makePath(root_ + kIconSubdir);
        copyOne(kIconFile, root_ + kIconSubdir);
    };
    // The program reads its settings from W5E.ini whatever its language; the
    // language's own settings file is installed as well, as it always was.
    auto programSettings = [&](const char* templ) { copyOne(templ, brisvaneDir_, "W5E.ini"); };
    // Each language column copies the program, the help, the icon, its own templates and its
    // settings. Column 2 installs its W5E.ini straight from w5e.in_ and also copies w5es.ini. The
    // other columns copy their template twice: once under its own name and once as W5E.ini.
    switch (languageColumn(bl)) {
        case 0:
            programAndHelp();
            for (const char* f : {"Stor.skb", "Stor1.skb", "Jule.skb", "Toer.skb", "w5.ini"}) copyOne(f, brisvaneDir_);
            copyOne("w5dk.in_", brisvaneDir_, "w5dk.ini");
            programSettings("w5dk.in_");
            break;
        case 1:
            programAndHelp();
            for (const char* f : {"tw.skb", "Gros.skb", "Gros1.skb", "Weihnach.skb", "w5.ini"}) copyOne(f, brisvaneDir_);
            copyOne("w5de.in_", brisvaneDir_, "w5de.ini");
            programSettings("w5de.in_");
            break;
        case 2:
            copyOne("w5.ini", brisvaneDir_);
            copyOne("w5e.in_", brisvaneDir_, "W5E.ini");
            copyOne("w5es.ini", brisvaneDir_);
            programAndHelp();
            break;
        default:
            programAndHelp();
            copyOne("w5us.in_", brisvaneDir_, "w5us.ini");
            programSettings("w5us.in_");
            for (const char* f : {"10easy.skb", "big.skb", "big1.skb", "chrismas.skb"}) copyOne(f, brisvaneDir_);
            break;
    }
    for (const char* f : {"verbs.txt", "anaword.txt", "Model1.skb", "Model2.skb", "Model3.skb", "Model4.skb",
                          "Model5.skb", "Model6.skb", "Model1.ktd", "Model2.ktd", "Model3.ktd", "Model4.ktd",
                          "Model5.ktd", "Model6.ktd", "Model1.vej", "Model2.vej", "Model3.vej", "Model4.vej",
                          "Model5.vej", "Model6.vej", "tw.skb", "MedOrd.txt", "default.par", "default2.par",
                          "Bw320007.dll", "Bw320009.dll", "Bw32000c.dll", "Bwcc32.dll", "cw3220.dll", "Bds52f.dll",
                          "Bwcc.dll", "Cw3230.dll", "Owl52.dll", "Owl52f.dll"})
        copyOne(f, brisvaneDir_);

    // The Danish column uses different folder names. The store is copied from a per-language
    // source folder to a folder under root_ named for the language.
    const bool danish = languageColumn(bl) == 0;
    const std::string models = danish ? "Model" : "Skabelon";
    const std::string routes = danish ? "Vej" : "Walk";
    const std::string store = pick(bl, "Lager", "Lagern", "Magasin", "Store");
    const std::string storeSource = pick(bl, "DK/Lager", "D/Lagern", "Es/Magasin", "Us/Store");
    copyTree(models, brisvaneDir_ + models);
    addProgress(progressStep_);
    copyTree(routes, brisvaneDir_ + routes);
    addProgress(progressStep_);
    copyTree(storeSource, root_ + store);
    addProgress(progressStep_);

    // A compact install leaves the dictionaries on the medium and points every reference there.
    // Otherwise only the dictionaries the user agreed to are copied under root_/Dic/.
    std::string dictionaryBase = src_;
    if (!c_.brisvaneCompact) {
        dictionaryBase = root_;
        makePath(root_ + "Dic/");
        const auto& dics = brisvaneDictionaries(bl);
        for (size_t slot = 0; slot < dics.size(); ++slot)
            if (!dics[slot].empty() && dictionaryAnswer_[slot + 1]) copyOne("Dic/" + dics[slot], root_ + "Dic/");
    }
    // Rule files are fitted only after the dictionaries are in place, so the largest file found is
    // one that is actually installed or on the medium.
    fitRuleFiles(bl, dictionaryBase + "Dic/");
    setValue(RegistryRoot::ClassesRoot, "W5.Application\\Dictionary", "", dictionaryBase + "Dic");
    setValue(RegistryRoot::ClassesRoot, "W5.Application\\Skabelon", "", brisvaneDir_ + models);
    setValue(RegistryRoot::ClassesRoot, "W5.Application\\ModelOgVej", "", brisvaneDir_ + routes);
    setValue(RegistryRoot::ClassesRoot, "W5.Application\\Gemmested", "", root_ + store);
    // Drops the slash that withSlash added, so "/media/cd/" becomes "/media/cd".
    std::string cd = src_;
    if (!cd.empty()) cd.pop_back();
    setValue(RegistryRoot::ClassesRoot, "W5.Application\\CDRom", "", cd);

    makeShortcut("Brisvane", "Brisvane", {brisvaneDir_ + "brisvane"}, brisvaneDir_, root_ + kIconSubdir + kIconFile,
                 true);
    addProgress(progressStep_);
}

// Copies the program, its data, its libraries and the pictures. pictureBase_ and pictureDir_ are
// set here for the registry entry and for the Pix line that writeSettings appends.
void CopyJob::installPlavetta() {
    const int pl = c_.plavettaLanguage;
    makePath(plavettaDir_);
    for (const char* f : {"plavetta", "Plavetta.chm", "kryds.class", "Ostrel.dll", "grammar.hac", "synkilde.hac",
                          "ordkilde.hac", "Ctree.dll"})
        copyOne(f, plavettaDir_);
    copyOne("Plavetta.in_", plavettaDir_, "Plavetta.ini");
    copyOne("gempoint.cnf", plavettaDir_);
    // The word file and its index are copied only when the user said yes or they matched the
    // installed ones. The bar moves 5 before, between and after the two copies, and 15 more for a
    // compact install.
    if (wordFileAnswer_) {
        addProgress(5);
        copyOne(pick(pl, "ordfil.dat", "ordfil.dat", "palabras.dat", "xwords.dat"), plavettaDir_);
        addProgress(5);
        copyOne(pick(pl, "ordfil.idx", "ordfil.idx", "palabras.idx", "xwords.idx"), plavettaDir_);
        addProgress(5);
        // The old job paused here for a compact install; the bar moves the same without the wait.
        if (c_.plavettaCompact)
            for (int i = 0; i < 3; ++i) addProgress(5);
    }
    for (const char* f : {"primero.ktd", "Bds52f.dll", "Cw3220.dll", "Cw3230.dll", "Owl52f.dll", "Bwcc.dll",
                          "Owl52.dll", "Bw320007.dll", "prueba.ktd", "Bw320009.dll", "Bw32000c.dll", "Bwcc32.dll"})
        copyOne(f, plavettaDir_);
    // A compact install reads the pictures from the medium. A full one copies the A, B and C
    // folders and the extension list, under a Danish-named folder for the Danish column.
    if (c_.plavettaCompact) {
        pictureBase_ = src_;
        pictureDir_ = src_ + "bmps";
    } else {
        pictureBase_ = root_;
        const bool danish = languageColumn(pl) == 0;
        const std::string from = danish ? "BMPS" : "Bmps";
        const std::string to = danish ? "Billeder" : "Bmps";
        for (const char* sub : {"A", "B", "C"}) {
            copyTree(from + "/" + sub, root_ + to + "/" + sub);
            addProgress(progressStep_);
        }
        copyOne(from + "/bmps.ext", root_ + to + "/");
        pictureDir_ = root_ + to;
    }
    makeShortcut("Plavetta", "Designer", {plavettaDir_ + "plavetta"}, plavettaDir_, "applications-graphics");
    addProgress(progressStep_);
    setValue(RegistryRoot::ClassesRoot, "Plavetta.Application\\Tegninger", "", pictureBase_ + "Bmps");
}

// Appends the installed paths to the settings files; appendLines skips any file that was not
// installed.
void CopyJob::writeSettings() {
    if (c_.installPlavetta) appendLines(plavettaDir_ + "Plavetta.ini", {"", "Pix=" + pictureDir_});
    if (c_.installBrisvane) {
        const bool danish = languageColumn(c_.brisvaneLanguage) == 0;
        const std::string file =
            brisvaneDir_ + pick(c_.brisvaneLanguage, "w5dk.ini", "w5de.ini", "W5E.ini", "w5us.ini");
        const std::string routes = brisvaneDir_ + (danish ? "Vej" : "Walk");
        std::vector<std::string> files{file};
        // The paths go both to the language's own file and to W5E.ini, the file the program reads;
        // when these are the same file, it is written once.
        if (file != brisvaneDir_ + "W5E.ini") files.push_back(brisvaneDir_ + "W5E.ini");
        for (const auto& f : files)
            appendLines(f, {"", "Gemmested=" + root_ + pick(c_.brisvaneLanguage, "Lager", "Lagern", "Magasin", "Store"),
                           "Skabelon=" + brisvaneDir_ + (danish ? "Model" : "Skabelon"), "CDRom=" + cdDrive_,
                           // Where the dictionaries are: on the medium for a compact install
                           // (the old job named the installed folder here, which a compact
                           // install never fills, so the program found no dictionary).
                           "Dictionary=" + (c_.brisvaneCompact ? src_ : root_) + "Dic", "ModelOgVej=" + routes, "Parametre=" + routes});
    }
    const SetupTexts& t = setupTexts(lang_);
    setValue(RegistryRoot::LocalMachine, kUninstallKey, "DisplayName", t.uninstallDisplayName);
    setValue(RegistryRoot::LocalMachine, kUninstallKey, "UninstallString", root_ + "UnInst.exe");
}

}  // namespace bv::setup

namespace bv::setup {

// Lists every single file that any choice of languages and parts may copy from the medium. This
// covers the fixed names, the six models with three extensions each, the Plavetta libraries and
// the non-empty dictionaries of all four languages.
std::vector<std::string> mediumFiles() {
    std::vector<std::string> f = {"UnInst.exe", "Fonts/techncln.ttf", "Fonts/techncli.ttf", "Startup.bmp",
                                  "Quenby.exe"};
    for (const char* l : {"da", "de", "es", "en"}) f.push_back(std::string("QuenbyHelp/") + l + "/Quenby.chm");
    for (const char* n : {"dk3.cff", "dks3a.ccf", "dks3b.ccf", "d_nss.cff", "d_ns2.ccf", "d_ns1.ccf", "d_cs2.ccf",
                          "d_kss.cff", "d_cs1.ccf", "es3.cff", "ess3a.ccf", "ess3b.ccf", "us3.cff", "uss3a.ccf",
                          "uss3b.ccf",
                          // Brisvane
                          "10d.skb", "proebe.skb", "9x9svar.skb", "test.skb", "10einfa2.skb", "10let.skb",
                          "1218m1.skb", "1721m32.skb", "1721svae.skb", "1721ut4d.skb", "1721ut5.skb", "17x17d.skb",
                          "18x23al2.skb", "6x6.skb", "7x7.skb", "7x7v2.skb", "Default.skb", "1218u1.skb",
                          "1417u1.skb", "navidad.skb", "Gros.skb", "Gros1.skb", "10facil.skb", "brisvane",
                          "brisvane-cli", "help/index.html", kIconFile, "Stor.skb", "Stor1.skb", "Jule.skb", "Toer.skb",
                          "w5.ini", "w5dk.in_", "tw.skb", "Weihnach.skb", "w5de.in_", "w5e.in_", "w5es.ini",
                          "w5us.in_", "10easy.skb", "big.skb", "big1.skb", "chrismas.skb", "verbs.txt",
                          "anaword.txt", "MedOrd.txt", "default.par", "default2.par", "cw3220.dll",
                          // Plavetta
                          "plavetta", "Plavetta.chm", "kryds.class", "grammar.hac", "synkilde.hac", "ordkilde.hac",
                          "Plavetta.in_", "gempoint.cnf", "ordfil.dat", "ordfil.idx", "palabras.dat", "palabras.idx",
                          "xwords.dat", "xwords.idx", "primero.ktd", "prueba.ktd", "BMPS/bmps.ext", "Bmps/bmps.ext"})
        f.push_back(n);
    // Model1 to Model6, each with .skb, .ktd and .vej, give 18 names.
    for (int i = 1; i <= 6; ++i)
        for (const char* ext : {".skb", ".ktd", ".vej"}) f.push_back("Model" + std::to_string(i) + ext);
    for (const auto& l : kPlavettaLibraries) f.push_back(l);
    // The dictionaries of all four languages are listed, because the list does not depend on the
    // chosen language.
    for (int lang : {kDanish, kGerman, kSpanish, kEnglish})
        for (const auto& d : brisvaneDictionaries(lang))
            if (!d.empty()) f.push_back("Dic/" + d);
    return f;
}

}  // namespace bv::setup
