// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// MenuEntries: the program group as the desktop's application menu knows it
// (freedesktop desktop-entry and menu standards) — the shortcuts are
// .desktop files in the group's folder under the user's applications folder,
// and the group itself is a .directory entry with a merged .menu file that
// puts the shortcuts into a submenu named by the group.
//
// Every shortcut carries the line "X-Brisvane-Setup=<installRoot>" so that the
// uninstaller removes only what this installation made. Writing answers false
// on failure and leaves no half-written file (temporary name, then rename);
// callers ignore the answer as the job does for shortcuts.
#include <string>
#include <vector>

namespace bv::setup {

struct Shortcut {
    std::string file;         // full path of the .desktop file
    std::string title;        // Name=
    std::string description;  // Comment=
    std::vector<std::string> command;  // Exec=, each argument quoted
    std::string workingDir;   // Path=
    std::string icon;         // Icon=: a path or a theme name; none when empty
    bool opensRuleFiles = false;  // the program opens rule files: MimeType= and "%f"
};

// The MIME type of rule files (.skb), as the program and the package name it.
inline constexpr const char* kRuleFileMimeType = "application/x-brisvane-rules";

inline constexpr const char* kSetupMarkerKey = "X-Brisvane-Setup";

// Writes the .desktop file of `s`, tagged with `installRoot`. The comment is
// left out where it would only repeat the name.
bool writeShortcut(const Shortcut& s, const std::string& installRoot);

// The menu file and directory entry of group `groupName` listing the
// shortcut files (file names inside programsDir/groupName/). Nothing for an
// empty group name: its shortcuts sit in the applications folder itself.
bool createGroup(const std::string& programsDir, const std::string& desktopDirectoriesDir,
                 const std::string& mergedMenusDir, const std::string& groupName,
                 const std::vector<std::string>& shortcutFiles);

// Removes the .desktop files in groupDir tagged with installRoot, and, when
// the group is left without shortcuts, its menu file, directory entry and
// folder. Answers the paths removed.
std::vector<std::string> removeEntries(const std::string& programsDir, const std::string& desktopDirectoriesDir,
                                       const std::string& mergedMenusDir, const std::string& groupName,
                                       const std::string& installRoot);

// Writes `text` to `path` through a temporary file in the same folder.
bool writeFileAtomically(const std::string& path, const std::string& text);

}  // namespace bv::setup
