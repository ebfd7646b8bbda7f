// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/MenuEntries.h"

#include "platform/TextFile.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace bv::setup {

namespace fs = std::filesystem;

namespace {

// Exec= quoting: every argument in double quotes, with ", `, $ and \ escaped.
std::string quoteArgument(const std::string& a) {
    std::string q = "\"";
    for (char ch : a) {
        if (ch == '"' || ch == '`' || ch == '$' || ch == '\\') q += '\\';
        if (ch == '%') q += '%';
        q += ch;
    }
    return q + "\"";
}

// Values of a desktop entry are one line each.
std::string oneLine(const std::string& s) {
    std::string r;
    // CR and LF become spaces so that a value cannot end its line and start another key.
    for (char ch : s) r += (ch == '\n' || ch == '\r') ? ' ' : ch;
    return r;
}

std::string xmlEscape(const std::string& s) {
    std::string r;
    for (char ch : s) {
        switch (ch) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            case '"': r += "&quot;"; break;
            default: r += ch;
        }
    }
    return r;
}

// A group name as part of a file name.
std::string fileStem(const std::string& group) {
    std::string r = "brisvane-";
    // Separators and spaces become '_': group "Games/Words" gives "brisvane-Games_Words"; other
    // characters pass unchanged.
    for (char ch : group) r += (ch == '/' || ch == '\\' || ch == ' ') ? '_' : ch;
    return r;
}

std::string groupFolder(const std::string& programsDir, const std::string& groupName) {
    std::string g = programsDir + groupName;
    // An empty group name leaves programsDir itself, the applications folder.
    if (!groupName.empty() && g.back() != '/') g += '/';
    return g;
}

bool taggedWith(const fs::path& file, const std::string& installRoot) {
    std::ifstream in(file);
    std::string line;
    const std::string want = std::string(kSetupMarkerKey) + "=" + installRoot;
    while (std::getline(in, line)) {
        // A trailing CR is dropped so files with CRLF endings still match; the comparison is
        // exact, so spaces around '=' make a line not match.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == want) return true;
    }
    return false;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& text) {
    // The programs' one safe-write path (regular files only, fsync, mode kept).
    return TextFile::writeAtomic(path, text);
}

bool writeShortcut(const Shortcut& s, const std::string& installRoot) {
    std::string exec;
    // Arguments are quoted one by one and joined with single spaces.
    for (const auto& a : s.command) exec += (exec.empty() ? "" : " ") + quoteArgument(a);
    // %f goes in after the quoting, unquoted, so it stays a field code for one file.
    if (s.opensRuleFiles) exec += " %f";
    std::string text = "[Desktop Entry]\nType=Application\nVersion=1.0\nName=" + oneLine(s.title) + "\n";
    if (!s.description.empty() && s.description != s.title) text += "Comment=" + oneLine(s.description) + "\n";
    if (!s.icon.empty()) text += "Icon=" + oneLine(s.icon) + "\n";
    text += "Exec=" + oneLine(exec) + "\nPath=" + oneLine(s.workingDir) + "\nTerminal=false\nCategories=Game;\n";
    if (s.opensRuleFiles) text += std::string("MimeType=") + kRuleFileMimeType + ";\n";
    // The marker holds installRoot unquoted, in exactly the form taggedWith later compares line by
    // line.
    text += std::string(kSetupMarkerKey) + "=" + oneLine(installRoot) + "\n";
    return writeFileAtomically(s.file, text);
}

bool createGroup(const std::string& programsDir, const std::string& desktopDirectoriesDir,
                 const std::string& mergedMenusDir, const std::string& groupName,
                 const std::vector<std::string>& shortcutFiles) {
    if (groupName.empty()) return true;
    std::error_code ec;
    // Errors here are ignored; a folder that could not be made shows up as a failed write below.
    fs::create_directories(desktopDirectoriesDir, ec);
    fs::create_directories(mergedMenusDir, ec);
    const std::string stem = fileStem(groupName);
    bool ok = writeFileAtomically(desktopDirectoriesDir + stem + ".directory",
                                  "[Desktop Entry]\nType=Directory\nName=" + oneLine(groupName) + "\n");
    // Files in a subfolder of the applications folder get the desktop-file id
    // "<subfolder>-<file>".
    std::string group = groupName;
    // Without this, "Games/" would give ids like "Games--quenby.desktop".
    if (!group.empty() && group.back() == '/') group.pop_back();
    // Desktop menu readers take the merged file without a document type.
    std::string menu =
        "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>" + xmlEscape(group) + "</Name>\n"
        "    <Directory>" + xmlEscape(stem) + ".directory</Directory>\n    <Include>\n";
    for (const auto& f : shortcutFiles) {
        // Group "Games" and file "quenby.desktop" give "Games-quenby.desktop"; a group "A/B" gives
        // "A-B-quenby.desktop".
        std::string id = group + "-" + f;
        for (auto& ch : id) if (ch == '/') ch = '-';
        menu += "      <Filename>" + xmlEscape(id) + "</Filename>\n";
    }
    menu += "    </Include>\n  </Menu>\n</Menu>\n";
    // The write stands before && ok so it runs even when the .directory write failed; the result
    // is false if either failed.
    ok = writeFileAtomically(mergedMenusDir + stem + ".menu", menu) && ok;
    (void)programsDir;
    return ok;
}

std::vector<std::string> removeEntries(const std::string& programsDir, const std::string& desktopDirectoriesDir,
                                       const std::string& mergedMenusDir, const std::string& groupName,
                                       const std::string& installRoot) {
    std::vector<std::string> removed;
    const fs::path dir = groupFolder(programsDir, groupName);
    std::error_code ec;
    bool othersLeft = false;
    // A missing or unreadable folder ends the loop at once, and nothing is removed from it.
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // Entries that are not regular .desktop files are skipped and do not keep the group alive,
        // but they keep the folder, which is removed only when empty.
        if (!it->is_regular_file(ec) || it->path().extension() != ".desktop") continue;
        if (taggedWith(it->path(), installRoot)) {
            std::error_code rec;
            if (fs::remove(it->path(), rec)) removed.push_back(it->path().string());
        } else {
            // A .desktop file from another installation, or one made by hand, keeps the group's
            // menu file and directory entry.
            othersLeft = true;
        }
    }
    // With an empty group name the shortcuts sit in the applications folder itself, which this
    // never removes.
    if (groupName.empty() || othersLeft) return removed;
    const std::string stem = fileStem(groupName);
    for (const std::string& f : {desktopDirectoriesDir + stem + ".directory", mergedMenusDir + stem + ".menu"}) {
        std::error_code rec;
        if (fs::remove(f, rec)) removed.push_back(f);
    }
    std::error_code rec;
    if (fs::is_empty(dir, rec) && !rec && fs::remove(dir, rec)) removed.push_back(dir.string());
    return removed;
}

}  // namespace bv::setup
