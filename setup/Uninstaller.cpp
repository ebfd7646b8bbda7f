// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/Uninstaller.h"

#include "platform/RegistryStore.h"
#include "setup/CopyJob.h"
#include "setup/MenuEntries.h"
#include "setup/ProcessRunner.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

namespace bv::setup {

namespace fs = std::filesystem;
using bv::RegistryRoot;

namespace {

std::string withSlash(std::string d) {
    if (d.empty() || d.back() != '/') d += '/';
    return d;
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The folders that held removed files, and their parents up to the
// installation folder, deepest first, removed when empty. Folders the user
// made (even empty ones) are never touched.
void removeEmptyFolders(const std::string& root, std::vector<std::string> removedFiles, UninstallResult& r) {
    std::set<std::string> dirs;
    const fs::path top = fs::path(root).lexically_normal().parent_path();
    for (const auto& f : removedFiles) {
        if (!startsWith(f, root)) continue;  // menu entries live elsewhere
        for (fs::path d = fs::path(f).parent_path(); d.string().size() > top.string().size(); d = d.parent_path())
            dirs.insert(d.string());
    }
    dirs.insert(top.string());
    std::vector<std::string> order(dirs.begin(), dirs.end());
    std::sort(order.begin(), order.end(), [](const std::string& a, const std::string& b) {
        return a.size() > b.size();
    });
    for (const auto& d : order) {
        std::error_code ec;
        if (fs::is_directory(d, ec) && fs::is_empty(d, ec) && !ec && fs::remove(d, ec)) r.removed.push_back(d);
    }
}

// The first Exec= program of a desktop entry, without quotes.
std::string execProgram(const fs::path& desktopFile) {
    std::ifstream in(desktopFile, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("Exec=")) continue;
        std::string v = line.substr(5), prog;
        const bool quoted = !v.empty() && v.front() == '"';
        for (size_t i = quoted ? 1 : 0; i < v.size(); ++i) {
            if (quoted && v[i] == '\\' && i + 1 < v.size()) {
                prog += v[++i];
                continue;
            }
            if ((quoted && v[i] == '"') || (!quoted && v[i] == ' ')) break;
            prog += v[i];
        }
        return prog;
    }
    return {};
}

// What the installed program wrote for itself that names the removed folder:
// its file-type registration in the registry store, and its own desktop
// entry and MIME package in the user's data folder (the MIME package only
// once no desktop entry there opens rule files any more).
void removeProgramRegistration(bv::RegistryStore& registry, const std::string& root, const std::string& dataHome,
                               UninstallResult& r) {
    for (const char* key : {".skb", "W5.Application\\DefaultIcon", "W5.Document.1\\DefaultIcon"}) {
        auto v = registry.value(RegistryRoot::ClassesRoot, key);
        if (v && startsWith(*v, root)) registry.removeKey(RegistryRoot::ClassesRoot, key);
    }
    for (const char* key : {"W5.Application", "W5.Document.1"})
        if (registry.keyExists(RegistryRoot::ClassesRoot, key) && !registry.hasSubkeys(RegistryRoot::ClassesRoot, key) &&
            !registry.value(RegistryRoot::ClassesRoot, key))
            registry.removeKey(RegistryRoot::ClassesRoot, key);
    if (dataHome.empty()) return;
    std::error_code ec;
    const fs::path own = fs::path(dataHome) / "applications" / "brisvane.desktop";
    if (fs::is_regular_file(own, ec) && startsWith(execProgram(own), root) && fs::remove(own, ec))
        r.removed.push_back(own.string());
    // Another desktop entry still opening rule files keeps the MIME package.
    bool served = false;
    for (auto it = fs::recursive_directory_iterator(fs::path(dataHome) / "applications", ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().extension() != ".desktop") continue;
        std::ifstream in(it->path(), std::ios::binary);
        for (std::string line; std::getline(in, line);)
            if (line.starts_with("MimeType=") && line.find(kRuleFileMimeType) != std::string::npos) served = true;
    }
    const fs::path mime = fs::path(dataHome) / "mime" / "packages" / "brisvane-skb.xml";
    if (!served && fs::remove(mime, ec)) r.removed.push_back(mime.string());
}

// The desktop's caches of the user's MIME packages and desktop entries
// (update-mime-database, update-desktop-database) are made again from what is
// left; where nothing is left to cache, the generated files go.
void refreshDesktopCaches(const std::string& dataHome, bool runTools, UninstallResult& r) {
    if (dataHome.empty()) return;
    const fs::path mime = fs::path(dataHome) / "mime";
    const fs::path apps = fs::path(dataHome) / "applications";
    std::error_code ec;
    if (fs::is_directory(mime, ec)) {
        bool packages = false;
        for (auto it = fs::directory_iterator(mime / "packages", ec); !ec && it != fs::directory_iterator();
             it.increment(ec))
            packages = true;
        if (!packages) {
            // Everything in it was generated from packages that are gone.
            if (fs::remove_all(mime, ec) > 0 && !ec) r.removed.push_back(mime.string());
        } else if (runTools) {
            runAndWait({"update-mime-database", mime.string()});
        }
    }
    const fs::path cache = apps / "mimeinfo.cache";
    if (fs::exists(cache, ec)) {
        bool entries = false;
        for (auto it = fs::recursive_directory_iterator(apps, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->path().extension() == ".desktop") entries = true;
        if (!entries) {
            if (fs::remove(cache, ec)) r.removed.push_back(cache.string());
        } else if (runTools) {
            runAndWait({"update-desktop-database", apps.string()});
        }
    }
}

// Menu folders the installer made, once nothing is left in them.
void removeEmptyMenuFolders(const SetupEnvironment& env, UninstallResult& r) {
    auto noSlash = [](std::string d) {
        while (d.size() > 1 && d.back() == '/') d.pop_back();
        return fs::path(d);
    };
    const fs::path merged = noSlash(env.mergedMenusDir);
    std::vector<fs::path> dirs{noSlash(env.desktopDirectoriesDir), merged};
    if (merged.parent_path().filename() == "menus") dirs.push_back(merged.parent_path());
    for (const auto& d : dirs) {
        std::error_code ec;
        if (!d.empty() && fs::is_directory(d, ec) && fs::is_empty(d, ec) && !ec && fs::remove(d, ec))
            r.removed.push_back(d.string());
    }
}

}  // namespace

UninstallResult uninstall(const std::string& installRootIn, const SetupEnvironment& env) {
    UninstallResult r;
    std::error_code ec;
    const std::string root = withSlash(fs::absolute(installRootIn, ec).lexically_normal().string());
    const std::string logPath = root + kInstallLogName;
    std::ifstream log(logPath, std::ios::binary);
    if (!log) {
        r.error = "no installation log " + logPath;
        return r;
    }
    std::vector<std::string> listed;
    for (std::string line; std::getline(log, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) listed.push_back(line);
    }
    log.close();

    for (const auto& entry : listed) {
        // A log line that points outside the folder (edited by hand, or older
        // than a move) is never followed.
        const std::string p = fs::path(entry).lexically_normal().string();
        if (!startsWith(p, root) || p.find("/../") != std::string::npos) {
            r.kept.push_back(entry);
            continue;
        }
        std::error_code rec;
        auto st = fs::symlink_status(p, rec);
        if (rec || !fs::exists(st)) continue;  // already gone (or listed twice)
        if (fs::is_directory(st)) {
            r.kept.push_back(entry);
            continue;
        }
        if (fs::remove(p, rec))
            r.removed.push_back(p);
        else
            r.kept.push_back(entry);
    }

    bv::RegistryStore registry(env.registryPath);
    const std::string product = "SOFTWARE\\Tornquil";
    const auto installedTo = registry.value(RegistryRoot::LocalMachine, product + "\\Quenby\\UnInstallInfo",
                                            "InstalledTo");
    const bool ours = installedTo && withSlash(*installedTo) == root;

    // Menu entries: the group named in the registry when it is this
    // installation's, else the shortcuts tagged with the folder in the menu folder.
    std::string programs = env.programsDir, group;
    if (ours) {
        if (auto fl = registry.value(RegistryRoot::LocalMachine, product + "\\Quenby\\UnInstallInfo",
                                     "FolderLocation")) {
            std::string folder = *fl;
            if (startsWith(folder, programs)) {
                group = folder.substr(programs.size());
            } else {
                fs::path f = fs::path(folder).lexically_normal();
                if (!f.has_filename()) f = f.parent_path();
                programs = withSlash(f.parent_path().string());
                group = f.filename().string();
            }
            while (!group.empty() && group.back() == '/') group.pop_back();
        }
    }
    for (auto& p : removeEntries(programs, env.desktopDirectoriesDir, env.mergedMenusDir, group, root))
        r.removed.push_back(p);

    if (fs::remove(logPath, ec)) r.removed.push_back(logPath);
    removeEmptyFolders(root, r.removed, r);

    if (ours) {
        registry.removeKey(RegistryRoot::LocalMachine, product);
        registry.removeKey(RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\UnInstall\\Tornquil");
    }
    bool classesRemoved = false;
    for (const char* key : {"W5.Application\\Dictionary", "W5.Application\\Skabelon", "W5.Application\\ModelOgVej",
                            "W5.Application\\Gemmested", "Plavetta.Application\\Tegninger"}) {
        auto v = registry.value(RegistryRoot::ClassesRoot, key);
        if (v && startsWith(*v, root)) {
            registry.removeKey(RegistryRoot::ClassesRoot, key);
            classesRemoved = true;
        }
    }
    if (classesRemoved || ours) registry.removeKey(RegistryRoot::ClassesRoot, "W5.Application\\CDRom");
    std::string dataHome = env.programsDir;
    while (!dataHome.empty() && dataHome.back() == '/') dataHome.pop_back();
    dataHome = fs::path(dataHome).parent_path().string();
    removeProgramRegistration(registry, root, dataHome, r);
    refreshDesktopCaches(dataHome, env.refreshFontCache, r);
    removeEmptyMenuFolders(env, r);
    r.ok = true;
    return r;
}

}  // namespace bv::setup
