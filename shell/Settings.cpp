/*
 * Reads settings from one INI section and, for keys it lacks, falls back to the installer's
 * registry values, reporting each miss with the program's fixed diagnostic texts. It also builds
 * the help text for an incomplete installation. Each write goes to disk at once.
 */
#include "shell/Settings.h"

#include "shell/PathName.h"

#include <cstdlib>

namespace bv {

namespace {
// The codes the registry functions answer in these cases.
constexpr int kErrorFileNotFound = 2;
// Used only to build the report texts; the registry store's own answer is a presence check or an
// optional value.
constexpr int kErrorNoMoreItems = 259;
}  // namespace

std::string readRegistryDefault(const RegistryStore& registry, std::string_view subkey, Host& host) {
    if (!registry.keyExists(RegistryRoot::ClassesRoot, subkey)) {
        host.report("Error to open registry code " + std::to_string(kErrorFileNotFound), "DisplayKeyData()",
                    Icon::None);
        return {};
    }
    auto v = registry.value(RegistryRoot::ClassesRoot, subkey);
    // A missing key and a key without a value get different reports, but both answer empty, as
    // does a value that is itself empty.
    if (!v) {
        host.report("Error from EnumVal code " + std::to_string(kErrorNoMoreItems) + " data  in line 126", "",
                    Icon::None);
        return {};
    }
    return *v;
}

std::string missingInstallationHelp(const RegistryStore& registry) {
    std::string missing;
    // Four keys are checked; kRegCDRom is not among them.
    for (std::string_view key : {kRegGemmested, kRegDictionary, kRegModelOgVej, kRegSkabelon}) {
        if (registry.value(RegistryRoot::ClassesRoot, key)) continue;
        // A separator goes before every name but the first: "Gemmested, Skabelon".
        missing += missing.empty() ? "" : ", ";
        // Keeps what follows the first backslash, e.g. "w5.Application\\Skabelon" gives
        // "Skabelon"; with no backslash, npos + 1 wraps to 0 and the whole key is kept.
        missing += std::string(key.substr(key.find('\\') + 1));
    }
    if (missing.empty()) return {};
    std::string system = registry.systemPath().empty() ? std::string("(none found)") : registry.systemPath();
    return "The installation is incomplete: the directories " + missing +
           " are not recorded, neither in the user's registry store " + registry.path() +
           " nor in the system-wide one " + system +
           ". Reinstall the program, run setup, or name a registry.ini that records them in "
           "BRISVANE_SYSTEM_REGISTRY (the build tree writes one as build/share/brisvane/registry.ini).";
}

std::string Settings::defaultPath(const std::string& startDir) {
    // An empty BRISVANE_SETTINGS counts as unset.
    if (const char* p = std::getenv(kEnvVar); p && *p) return p;
    return PathName::join(startDir, kFileName);
}

Settings::Settings(std::string path) : profile_(std::move(path)) {}

std::string Settings::getOr(std::string_view key, std::string_view subkey, const RegistryStore& registry,
                            Host& host) const {
    // A key present in the file wins even when its value is empty; the registry is read, with its
    // reports, only when the key is absent.
    if (has(key)) return get(key, "");
    return readRegistryDefault(registry, subkey, host);
}

bool Settings::set(std::string_view key, std::string_view value, std::string* error) {
    // The result is the flush's: the file is written on every call.
    profile_.setString(kSection, key, value);
    return profile_.flush(error);
}

}  // namespace bv
