// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/SetupEnvironment.h"

#include "platform/RegistryStore.h"

#include <cstdlib>
#include <filesystem>

namespace bv::setup {

namespace {
std::string env(const char* name) {
    // An empty variable counts as unset, so XDG_DATA_HOME="" falls back the same way a missing one
    // does.
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::string();
}
std::string withSlash(std::string d) {
    if (d.empty() || d.back() != '/') d.push_back('/');
    return d;
}
}  // namespace

SetupEnvironment SetupEnvironment::fromSystem(const std::string& sourceDir) {
    SetupEnvironment e;
    std::string home = env("HOME");
    // Without HOME every path becomes relative to the working directory, for example
    // "./.local/share/".
    if (home.empty()) home = ".";
    std::string data = env("XDG_DATA_HOME");
    if (data.empty()) data = home + std::string("/.local/share");
    std::string config = env("XDG_CONFIG_HOME");
    if (config.empty()) config = home + "/.config";
    e.sourceDir = withSlash(sourceDir);
    // Slashes are added before the appends so each subfolder joins cleanly: "/home/a/.local/share"
    // gives "/home/a/.local/share/applications/".
    data = withSlash(data);
    config = withSlash(config);
    e.programsDir = data;
    e.programsDir.append("applications/");
    e.fontsDir = data;
    e.fontsDir.append("fonts/");
    e.desktopDirectoriesDir = data;
    e.desktopDirectoriesDir.append("desktop-directories/");
    e.mergedMenusDir = config;
    e.mergedMenusDir.append("menus/applications-merged/");
    e.registryPath = bv::RegistryStore::defaultPath();
    e.defaultDestination = withSlash(home);
    return e;
}

std::string executableDirectory() {
    std::error_code ec;
    // On Linux /proc/self/exe links to the running binary; when it cannot be read, the current
    // directory is used instead.
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return withSlash(std::filesystem::current_path(ec).string());
    return withSlash(p.parent_path().string());
}

}  // namespace bv::setup
