// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/UnattendedSetup.h"

#include "platform/RegistryStore.h"
#include "setup/CopyJob.h"
#include "setup/DiskSpace.h"
#include "setup/ProcessRunner.h"
#include "setup/SetupTexts.h"
#include "setup/Uninstaller.h"

#include <filesystem>
#include <iostream>
#include <map>
#include <set>

namespace bv::setup {

namespace fs = std::filesystem;

namespace {

// Printed to out for --help, and to err after an argument error.
const char* const kUsage =
    "usage: setup [--unattended [options] | --uninstall [DIR]]\n"
    "Without arguments the installation wizard opens.\n"
    "  --unattended          install without windows, with the options below\n"
    "  --medium DIR          the distribution medium (default: the folder setup lies in)\n"
    "  --prefix DIR          the destination directory (default: your home folder)\n"
    "  --folder NAME         the installation folder inside it (default: Tornquil)\n"
    "  --type TYPE           brisvane (default: Brisvane alone), typical, compact or custom\n"
    "  --group NAME          the menu group (default: the language's group name; \"\" for none)\n"
    "  --no-quenby, --no-brisvane, --no-plavetta          leave a program out (custom)\n"
    "  --compact-quenby, --compact-brisvane, --compact-plavetta   its data stay on the medium (custom)\n"
    "  --language CODE       Brisvane's and Plavetta's language: 6, 7, 9 or 10\n"
    "  --overwrite           answer yes when asked to overwrite a changed dictionary\n"
    "  --uninstall [DIR]     remove the installation in DIR (what its UnInst.inf lists)\n"
    "  --list-medium         print the files a distribution medium holds\n";

// Answers every question with the one fixed value given at construction, echoing the question and
// that answer to out. Messages go to err.
class ConsolePrompter : public CopyPrompter {
public:
    ConsolePrompter(std::ostream& out, std::ostream& err, bool yes) : out_(out), err_(err), yes_(yes) {}
    bool askYesNo(const std::string& question) override {
        out_ << question << " [" << (yes_ ? "yes" : "no") << "]\n";
        return yes_;
    }
    void showMessage(const std::string& caption, const std::string& text) override {
        err_ << caption << ": " << text << "\n";
    }
    // Pads the percentage to three characters: 5 prints "[  5%]", 42 prints "[ 42%]" and 100
    // prints "[100%]".
    void progress(int position, const std::string& file) override {
        // The job's last step moves the bar to its end without a file.
        if (file.empty()) {
            // A file-less step prints only when it reaches 100, so the final bar move appears
            // once.
            if (position == 100) out_ << "[100%]\n";
            return;
        }
        out_ << "[" << (position < 10 ? "  " : position < 100 ? " " : "") << position << "%] " << file << "\n";
    }

private:
    std::ostream& out_;
    std::ostream& err_;
    bool yes_;
};

// Exit code 3 when the uninstall fails. On success it is 0, and every removed and kept path is
// listed.
int uninstallCommand(const std::string& dir, std::ostream& out, std::ostream& err) {
    auto env = SetupEnvironment::fromSystem(executableDirectory());
    auto r = uninstall(dir, env);
    if (!r.ok) {
        err << "setup: " << r.error << "\n";
        return 3;
    }
    for (const auto& p : r.removed) out << "removed " << p << "\n";
    for (const auto& p : r.kept) out << "kept " << p << "\n";
    return 0;
}

}  // namespace

// Any of these arguments, in any position, selects the console route over the wizard.
bool wantsConsole(const std::vector<std::string>& args) {
    for (const auto& a : args)
        if (a == "--unattended" || a == "--uninstall" || a == "--list-medium" || a == "--help" || a == "-h") return true;
    return false;
}

int runUnattended(const std::string& argv0, const std::vector<std::string>& args, int setupLanguage,
                  std::ostream& out, std::ostream& err) {
    // Run as UnInst.exe with no arguments, or with --uninstall first, the program uninstalls
    // args[1] or else its own folder. Any further arguments are ignored.
    if (fs::path(argv0).filename() == "UnInst.exe" && (args.empty() || args[0] == "--uninstall"))
        return uninstallCommand(args.size() > 1 ? args[1] : executableDirectory(), out, err);

    static const std::set<std::string> withValue = {"--medium", "--prefix", "--folder", "--type", "--group",
                                                    "--language"};
    static const std::set<std::string> flags = {"--unattended",    "--no-quenby",        "--no-brisvane",
                                                "--no-plavetta",   "--compact-quenby",   "--compact-brisvane",
                                                "--compact-plavetta", "--overwrite"};
    std::map<std::string, std::string> opt;
    std::set<std::string> set;
    // Arguments are read left to right. --help, --list-medium and --uninstall act at once and
    // return, so later arguments are never checked. A repeated value option keeps its last value.
    // Usage errors return 2.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        }
        if (a == "--list-medium") {
            for (const auto& f : mediumFiles()) out << f << "\n";
            return 0;
        }
        if (a == "--uninstall") {
            // At most one argument may follow --uninstall: for {"--uninstall", "/a", "/b"} at i=0,
            // 0+2 < 3 is true and the call is refused.
            if (i + 2 < args.size()) {
                err << "setup: --uninstall takes one directory\n" << kUsage;
                return 2;
            }
            return uninstallCommand(i + 1 < args.size() ? args[i + 1] : executableDirectory(), out, err);
        }
        if (withValue.count(a)) {
            if (i + 1 >= args.size()) {
                err << "setup: " << a << " needs a value\n";
                return 2;
            }
            // The next argument is always taken as the value, even if it begins with "--".
            opt[a] = args[++i];
        } else if (flags.count(a)) {
            set.insert(a);
        } else {
            err << "setup: unknown argument '" << a << "'\n" << kUsage;
            return 2;
        }
    }

    const SetupTexts& t = setupTexts(setupLanguage);
    auto env = SetupEnvironment::fromSystem(opt.count("--medium") ? opt["--medium"] : executableDirectory());
    std::error_code ec;
    // A medium is recognised only by UnInst.exe lying in it. The path is then made absolute and
    // normalised.
    if (!fs::is_regular_file(env.sourceDir + "UnInst.exe", ec)) {
        err << "setup: " << env.sourceDir << " is not a distribution medium (no UnInst.exe)\n";
        return 2;
    }
    env.sourceDir = fs::absolute(env.sourceDir, ec).lexically_normal().string();
    // A trailing slash is restored because later paths, such as the finishing installers, are
    // built by plain concatenation.
    if (env.sourceDir.back() != '/') env.sourceDir += '/';

    InstallChoices c;
    // The setup's program language stays the default unless --language overrides it below.
    c.brisvaneLanguage = c.plavettaLanguage = programLanguageFor(setupLanguage);
    setDestination(c, opt.count("--prefix") ? opt["--prefix"] : env.defaultDestination,
                   opt.count("--folder") ? opt["--folder"] : "Tornquil");
    // An empty installation folder name is refused with code 2.
    if (c.folderName.empty()) {
        err << "setup: the installation folder needs a name\n";
        return 2;
    }
    c.programsDir = env.programsDir;
    // A --group that is given but empty is kept as empty and does not fall back to the language's
    // group name.
    c.groupName = opt.count("--group") ? opt["--group"] : t.defaultGroupName;

    const bool customFlags = set.count("--no-quenby") || set.count("--no-brisvane") || set.count("--no-plavetta") ||
                             set.count("--compact-quenby") || set.count("--compact-brisvane") ||
                             set.count("--compact-plavetta");
    // Any --no- or --compact- flag implies the custom type, unless --type is given. With another
    // type, those flags are ignored, since only chooseCustom reads them.
    std::string type = opt.count("--type") ? opt["--type"] : (customFlags ? "custom" : "brisvane");
    // Quenby follows the setup language when it is one of the four codes, and English otherwise.
    const int quenbyLanguage = (setupLanguage == kDanish || setupLanguage == kGerman || setupLanguage == kEnglish ||
                                setupLanguage == kSpanish)
                                   ? setupLanguage
                                   : kEnglish;
    bool check = true;
    if (type == "brisvane") {
        c.chooseBrisvaneOnly(setupLanguage);
        check = false;  // the direct route makes no space check
    } else if (type == "typical" || type == "compact") {
        c.chooseBySetupType(type == "typical" ? SetupType::Typical : SetupType::Compact);
    } else if (type == "custom") {
        c.chooseCustom(!set.count("--no-quenby"), set.count("--compact-quenby") > 0, !set.count("--no-brisvane"),
                       set.count("--compact-brisvane") > 0, !set.count("--no-plavetta"),
                       set.count("--compact-plavetta") > 0);
    } else {
        err << "setup: unknown setup type '" << type << "'\n";
        return 2;
    }
    // The Brisvane-only route leaves Quenby's languages untouched.
    if (type != "brisvane") {
        c.quenbyMainLanguage = c.quenbyHelpLanguage = c.quenbyDictionaryLanguage = quenbyLanguage;
    }
    if (opt.count("--language")) {
        // atoi gives 0 for text that is not a number, so "abc" is refused, while "7x" reads as 7
        // and is accepted.
        int code = std::atoi(opt["--language"].c_str());
        if (code != kDanish && code != kGerman && code != kEnglish && code != kSpanish) {
            err << "setup: --language takes 6, 7, 9 or 10\n";
            return 2;
        }
        c.brisvaneLanguage = c.plavettaLanguage = code;
    }

    bv::RegistryStore registry(env.registryPath);
    const auto tests = probeSystem(registry);
    const double needed = neededMegabytes(c, tests);
    const long long free = freeMegabytes(c.installRoot());
    // The estimate is printed even on the Brisvane-only route, which skips the checks below.
    out << "Installing into " << c.installRoot() << " from " << env.sourceDir << "\n"
        << "Space required: " << formatNeeded(needed) << ", available: " << free << " Mb\n";
    // The space check runs before the program check, so when both fail only the space message is
    // shown.
    if (check && !spaceSuffices(needed, free)) {
        err << t.noSpaceCaption << ": " << t.noSpaceText << "\n";
        return 2;
    }
    if (check && !c.anyProgram()) {
        err << t.noProgramCaption << ": " << t.noProgramText << "\n";
        return 2;
    }

    ConsolePrompter prompter(out, err, set.count("--overwrite") > 0);
    CopyJob job(c, setupLanguage, env, prompter);
    // A failed copy returns 1 before any finishing installer is started.
    if (!job.run()) return 1;

    // A command starts only if its program file exists on the medium. Missing files and failed
    // starts are passed over without a message.
    for (const auto& cmd : finishingInstallers(env.sourceDir, setupLanguage, tests)) {
        if (fs::is_regular_file(cmd[0], ec) && startDetached(cmd)) out << "started " << cmd[0] << "\n";
    }
    out << "Installed into " << c.installRoot() << "\n";
    return 0;
}

}  // namespace bv::setup
