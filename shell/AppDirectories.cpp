#include "shell/AppDirectories.h"

#include "shell/PathName.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace bv {

namespace fs = std::filesystem;

std::string AppDirectories::currentDirectory() {
    std::error_code ec;
    auto p = fs::current_path(ec);
    return ec ? std::string(".") : p.string();
}

std::string AppDirectories::makeAbsolute(std::string_view dir, const std::string& startDir) {
    if (dir.empty()) return startDir;
    fs::path p(PathName::native(dir));
    if (p.is_relative()) p = fs::path(startDir) / p;
    std::error_code ec;
    // Entering a directory needs search permission, as changing into it does.
    if (!fs::is_directory(p, ec) || ::access(p.c_str(), X_OK) != 0) return startDir;
    auto c = fs::canonical(p, ec);
    return ec ? startDir : c.string();
}

void AppDirectories::createHomeSaveDirectory(const std::string& dir) {
    // An installation's defaults name the save directory in each user's home
    // (~/Crucigramas); a new user has none yet, and without it the crosswords
    // would land in whatever directory the program was started from. Only a
    // missing folder directly inside an existing home is made.
    const char* home = std::getenv("HOME");
    if (!home || !*home || dir.empty()) return;
    fs::path p(PathName::native(dir));
    std::error_code ec;
    if (!p.is_absolute() || fs::exists(p, ec)) return;
    if (p.parent_path() != fs::path(home) || !fs::is_directory(p.parent_path(), ec)) return;
    fs::create_directory(p, ec);
}

AppDirectories AppDirectories::read(const Settings& settings, const RegistryStore& registry, Host& host,
                                    const std::string& startDir) {
    AppDirectories d;
    d.destination = settings.getOr(Settings::kGemmested, kRegGemmested, registry, host);
    d.dictionary = settings.getOr(Settings::kDictionary, kRegDictionary, registry, host);
    d.route = settings.getOr(Settings::kModelOgVej, kRegModelOgVej, registry, host);
    d.parameter = settings.getOr(Settings::kParametre, kRegModelOgVej, registry, host);
    d.start = startDir;
    d.parameter = makeAbsolute(d.parameter, startDir);
    d.route = makeAbsolute(d.route, startDir);
    d.dictionary = makeAbsolute(d.dictionary, startDir);
    createHomeSaveDirectory(d.destination);
    d.destination = makeAbsolute(d.destination, startDir);
    return d;
}

}  // namespace bv
