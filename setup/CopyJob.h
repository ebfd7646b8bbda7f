// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CopyJob: the installation itself, run once after the summary page — every
// check and overwrite question first, then the program files from the medium
// into the installation folder, the installation log "UnInst.inf", the two
// fonts, the menu shortcuts and group, the registry values and the settings
// lines the installed programs read.
//
// Keeps its own copy of the choices and the environment and its log while it
// runs; the prompter is borrowed and must outlive run(). Single-threaded: the prompter
// is called on the caller's thread. Failure: a library of another size in the
// target, or a file that cannot be copied, shows the copy-failure message
// through the prompter and run() answers false at once; what was copied so far
// stays with its log lines. A file is copied to a temporary name in its target
// folder and then renamed, so an installed file is never left half-written.
// Registry and settings writes that fail are skipped without a message.
#include "platform/RegistryStore.h"
#include "setup/InstallChoices.h"
#include "setup/SetupEnvironment.h"

#include <fstream>
#include <array>
#include <string>
#include <vector>

namespace bv::setup {

class CopyPrompter {
public:
    virtual ~CopyPrompter() = default;
    // An overwrite question; true for yes.
    virtual bool askYesNo(const std::string& question) = 0;
    // The copy-failure message (OK only).
    virtual void showMessage(const std::string& caption, const std::string& text) = 0;
    // The bar's position (0..100) and the file just copied ("" for none).
    virtual void progress(int position, const std::string& file) = 0;
};

// The two files hold the same number of whole 128-byte records; also true
// when either cannot be opened.
bool sameSize(const std::string& a, const std::string& b);

// The installation log's name inside the installation folder.
inline constexpr const char* kInstallLogName = "UnInst.inf";
// Where the installed program finds its help pages, relative to the installation folder.
inline constexpr const char* kHelpSubdir = "share/brisvane/help/";
// Brisvane's icon on the medium and in the installation folder.
inline constexpr const char* kIconFile = "brisvane.svg";
inline constexpr const char* kIconSubdir = "share/brisvane/";
// The alphabet (the rule file's "Sprog") of each Brisvane language: Danish,
// German, Spanish, English.
inline constexpr std::array<int, 4> kAlphabetOf = {0, 2, 9, 10};

class CopyJob {
public:
    CopyJob(const InstallChoices& choices, int setupLanguage, const SetupEnvironment& env, CopyPrompter& ui);
    CopyJob(const CopyJob&) = delete;
    CopyJob& operator=(const CopyJob&) = delete;

    // True when the whole job ran; false when it stopped (message shown).
    bool run();
    int progress() const { return progress_; }
    // The shortcut files written, for the menu group (file names in the group folder).
    const std::vector<std::string>& shortcuts() const { return shortcuts_; }

private:
    struct Stop {};

    void addProgress(int amount, const std::string& file = {});
    bool askOverwrite(const std::string& a, const std::string& b, const std::string& name);
    bool copyLogged(const std::string& source, const std::string& target, bool log, bool refuseReplace);
    void copyOne(const std::string& source, const std::string& targetDir, const std::string& targetName = {});
    void copyTree(const std::string& sourceDir, const std::string& targetDir);
    void checkLibraries(const std::vector<std::string>& names, const std::string& dir);
    void makeShortcut(const std::string& title, const std::string& description, std::vector<std::string> command,
                      const std::string& workingDir, const std::string& icon, bool opensRuleFiles = false);
    void fitRuleFiles(int brisvaneLanguage, const std::string& dictionaryDir);
    void setValue(bv::RegistryRoot root, const std::string& key, const std::string& name, const std::string& value);
    void appendLines(const std::string& file, const std::vector<std::string>& lines);

    void installFonts();
    void installQuenby();
    void installBrisvane();
    void installPlavetta();
    void writeSettings();

    const InstallChoices c_;
    int lang_;
    const SetupEnvironment env_;
    CopyPrompter& ui_;
    bv::RegistryStore registry_;

    std::string src_, root_, cdDrive_, quenbyDir_, brisvaneDir_, plavettaDir_, groupDir_;
    std::ofstream log_;
    int progress_ = 0;
    int progressStep_ = 1;
    bool wordFileAnswer_ = false;
    bool dictionaryAnswer_[7] = {};
    std::string pictureDir_, pictureBase_;
    std::vector<std::string> shortcuts_;
    std::vector<std::string> ruleFiles_;  // the rule files (.skb) installed so far
};

// Every file the job may copy by name, for any language and choice, as a
// path inside the medium (make-medium fills in the ones it has no real file for).
std::vector<std::string> mediumFiles();

// The dictionaries of a Brisvane language by slot 1..6 ("" for an empty slot).
const std::vector<std::string>& brisvaneDictionaries(int brisvaneLanguage);

}  // namespace bv::setup
