// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SetupEnvironment: where this machine keeps what the installer touches
// outside the installation folder — the medium it runs from, the user's menu
// folder, font folder, menu directory entries and merged menus, and the
// registry store — the Linux counterparts of the shell folders.
//
// fromSystem() reads HOME and the XDG variables ($XDG_DATA_HOME, default
// ~/.local/share; $XDG_CONFIG_HOME, default ~/.config). Every directory ends
// in '/'. A plain value; nothing is created here.
#include <string>

namespace bv::setup {

struct SetupEnvironment {
    std::string sourceDir;              // the medium, ends in '/'
    std::string programsDir;            // $XDG_DATA_HOME/applications/
    std::string fontsDir;               // $XDG_DATA_HOME/fonts/
    std::string desktopDirectoriesDir;  // $XDG_DATA_HOME/desktop-directories/
    std::string mergedMenusDir;         // $XDG_CONFIG_HOME/menus/applications-merged/
    std::string registryPath;           // the registry store's file
    std::string defaultDestination;     // the parent directory offered first: $HOME/
    bool refreshFontCache = true;       // run fc-cache after installing the fonts, and the desktop's
                                        // cache tools after an uninstall

    static SetupEnvironment fromSystem(const std::string& sourceDir);
};

// The directory of the running program, with '/' (the medium when setup runs from it).
std::string executableDirectory();

}  // namespace bv::setup
