// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/SystemProbe.h"

#include "setup/SetupLanguage.h"

#include <algorithm>
#include <cctype>

namespace bv::setup {

// Needs the browser's setup when nothing opens ".htm", or on the old system family when ".chm" has
// no opener or DCOM is off; with the Linux defaults (openers present, not old, DCOM on) this is
// false.
bool browserSetupNeeded(const SystemTests& t) {
    return !t.htmOpener || (t.oldSystem && !t.chmOpener) || (t.oldSystem && !t.dcomEnabled);
}

// Three answers: nullopt when the store has no class for the extension, so probeSystem keeps its
// default; false for an empty class name; otherwise whether that class's open command is
// non-empty.
std::optional<bool> registryShellOpen(const bv::RegistryStore& store, const std::string& ext) {
    auto cls = store.value(bv::RegistryRoot::ClassesRoot, ext);
    if (!cls) return std::nullopt;
    if (cls->empty()) return false;
    auto cmd = store.value(bv::RegistryRoot::ClassesRoot, *cls + "\\SHELL\\OPEN\\COMMAND");
    return cmd && !cmd->empty();
}

SystemTests probeSystem(const bv::RegistryStore& store) {
    SystemTests t;
    if (auto v = registryShellOpen(store, ".htm")) t.htmOpener = *v;
    if (auto v = registryShellOpen(store, ".chm")) t.chmOpener = *v;
    // Leading spaces and tabs are trimmed, and only the first character counts, in either case: "
    // yes" and "Y" enable DCOM, while "N" or an all-blank value disable it.
    if (auto v = store.value(bv::RegistryRoot::LocalMachine, "SOFTWARE\\MICROSOFT\\OLE", "EnableDCOM")) {
        auto s = *v;
        s.erase(0, s.find_first_not_of(" \t"));
        t.dcomEnabled = !s.empty() && std::toupper(static_cast<unsigned char>(s[0])) == 'Y';
    }
    // Only a version that begins with "4.00" counts as the old family, e.g. "4.00.950" is old and
    // "4.10.1998" is not.
    if (auto v = store.value(bv::RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                             "VersionNumber"))
        t.oldSystem = v->rfind("4.00", 0) == 0;
    return t;
}

// Worked case: htm and chm openers present, old system, DCOM off. The chm branch adds nothing, so
// browserStarted stays false and the browser's setup is queued in place of Dcom95. With chm also
// missing, the browser comes first and Dcom95 follows it.
std::vector<std::vector<std::string>> finishingInstallers(const std::string& sourceDir, int setupLanguage,
                                                          const SystemTests& t) {
    const std::string sub = pick(setupLanguage, "da/", "de/", "es/", "en/");
    const std::vector<std::string> browser{sourceDir + "ie5/" + sub + "ie5setup.exe"};
    const std::vector<std::string> helpUpdate{sourceDir + "HHUpd/" + sub + "hhupd.exe"};
    const std::vector<std::string> dcom{sourceDir + "ie5/" + sub + "Dcom95.exe", "/c"};
    std::vector<std::vector<std::string>> run;
    bool browserStarted = false;
    if (t.htmOpener) {
        if (!t.chmOpener) {
            if (t.oldSystem) {
                browserStarted = true;
                run.push_back(browser);
            } else {
                run.push_back(helpUpdate);
            }
        }
        if (!t.dcomEnabled) {
            if (!t.oldSystem || browserStarted) {
                run.push_back(dcom);
            } else {
                run.push_back(browser);
            }
        }
    } else {
        run.push_back(browser);
    }
    return run;
}

}  // namespace bv::setup
