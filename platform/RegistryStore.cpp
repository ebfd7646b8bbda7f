/*
 * Keeps registry keys as INI sections named "<ROOT>\<key path>". Values are looked up in the user
 * profile first and then in a system profile, whose values get "~/" expanded. Key checks look at
 * the sections of both profiles. Changes go only to the user profile, which is saved after each
 * change.
 */
#include "platform/RegistryStore.h"

#include <cstdlib>
#include <filesystem>

namespace bv {

namespace {
std::string_view rootName(RegistryRoot r) {
    switch (r) {
        case RegistryRoot::ClassesRoot: return "HKEY_CLASSES_ROOT";
        case RegistryRoot::LocalMachine: return "HKEY_LOCAL_MACHINE";
        case RegistryRoot::CurrentUser: return "HKEY_CURRENT_USER";
    }
    // Fallback for an enum value outside the three named roots.
    return "HKEY_CLASSES_ROOT";
}

std::string_view valueName(std::string_view name) { return name.empty() ? std::string_view("@") : name; }

// Only ASCII A-Z are folded; every other byte must match exactly.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char a = s[i], b = prefix[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a + 32);
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b + 32);
        if (a != b) return false;
    }
    return true;
}
}  // namespace

std::string RegistryStore::defaultPath() {
    if (const char* p = std::getenv("BRISVANE_REGISTRY"); p && *p) return p;
    std::string base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
        base = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = std::string(h) + "/.config";
    else
        base = ".";
    return base + "/brisvane/registry.ini";
}

std::string RegistryStore::defaultSystemPath() {
    if (const char* p = std::getenv("BRISVANE_SYSTEM_REGISTRY"); p && *p) return p;
    std::error_code ec;
    // An executable at /usr/bin/brisvane gives /usr/share/brisvane/registry.ini. The result is
    // empty when the link cannot be read.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    return (exe.parent_path().parent_path() / "share" / "brisvane" / "registry.ini").string();
}

std::string RegistryStore::expandHome(std::string_view value) {
    // Only a leading "~/" is expanded, and substr(1) keeps its slash. "~user/x" stays as it is.
    if (!value.starts_with("~/")) return std::string(value);
    const char* home = std::getenv("HOME");
    if (!home || !*home) return std::string(value);
    return std::string(home) + std::string(value.substr(1));
}

RegistryStore::RegistryStore(std::string path, std::string systemPath)
    : profile_(std::move(path)), system_(std::move(systemPath)) {}

std::string RegistryStore::sectionName(RegistryRoot root, std::string_view key) {
    std::string k(key);
    while (!k.empty() && k.back() == '\\') k.pop_back();
    while (!k.empty() && k.front() == '\\') k.erase(0, 1);
    return std::string(rootName(root)) + "\\" + k;
}

std::optional<std::string> RegistryStore::value(RegistryRoot root, std::string_view key,
                                                std::string_view name) const {
    auto sec = sectionName(root, key);
    if (profile_.hasKey(sec, valueName(name))) return profile_.getString(sec, valueName(name), "");
    // A value in the user profile hides the same value in the system profile.
    if (system_.hasKey(sec, valueName(name))) return expandHome(system_.getString(sec, valueName(name), ""));
    return std::nullopt;
}

bool RegistryStore::keyExists(RegistryRoot root, std::string_view key) const {
    auto sec = sectionName(root, key);
    for (const IniProfile* p : {&profile_, &system_})
        for (const auto& s : p->sections())
            if (s.size() >= sec.size() && startsWithNoCase(s, sec) &&
                (s.size() == sec.size() || s[sec.size()] == '\\'))
                return true;
    return false;
}

bool RegistryStore::hasSubkeys(RegistryRoot root, std::string_view key) const {
    auto sec = sectionName(root, key);
    for (const IniProfile* p : {&profile_, &system_})
        for (const auto& s : p->sections())
            if (s.size() > sec.size() + 1 && startsWithNoCase(s, sec) && s[sec.size()] == '\\') return true;
    return false;
}

bool RegistryStore::save(std::string* error) {
    std::error_code ec;
    auto dir = std::filesystem::path(profile_.path()).parent_path();
    // A failure here is left to flush, which then reports why the file cannot be written.
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    if (profile_.flush(error)) return true;
    // The unsaved change is dropped so that later reads match the file.
    profile_.reload();  // keep memory and file in step
    return false;
}

bool RegistryStore::setValue(RegistryRoot root, std::string_view key, std::string_view name,
                             std::string_view data, std::string* error) {
    profile_.setString(sectionName(root, key), valueName(name), data);
    return save(error);
}

bool RegistryStore::removeKey(RegistryRoot root, std::string_view key, std::string* error) {
    auto sec = sectionName(root, key);
    bool any = false;
    // sections() returns a copy, so removing sections inside the loop does not disturb it.
    for (const auto& s : profile_.sections())
        if (startsWithNoCase(s, sec) && (s.size() == sec.size() || s[sec.size()] == '\\')) {
            profile_.removeSection(s);
            any = true;
        }
    // When nothing matched, nothing is written and the answer is true.
    return !any || save(error);
}

}  // namespace bv
