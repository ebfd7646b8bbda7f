#pragma once
// RegistryStore: the registry values the suite keeps (file-type registration,
// the installer's "W5.Application\..." values, the product key), stored in an
// INI file: one section per key, named "<ROOT>\<key path>", one line per value;
// the key's default (unnamed) value is "@".
//
// The file is $BRISVANE_REGISTRY when set, else
// $XDG_CONFIG_HOME/brisvane/registry.ini (~/.config when XDG_CONFIG_HOME is
// unset). Key and value names match without regard to ASCII case, as in the
// registry. Every change is written through at once; a change that cannot be
// written answers false and leaves the file as it was.
//
// Below the user's file lies a read-only system-wide file in the same format,
// the defaults of an installation: $BRISVANE_SYSTEM_REGISTRY when set, else
// <directory of the running program>/../share/brisvane/registry.ini. A key or
// value the user's file lacks is looked up there; a system value that starts
// with "~/" names a place in the user's home directory. Changes and removals
// touch the user's file only. One thread at a time.
#include "platform/IniProfile.h"

#include <optional>
#include <string>
#include <string_view>

namespace bv {

enum class RegistryRoot { ClassesRoot, LocalMachine, CurrentUser };

class RegistryStore {
public:
    explicit RegistryStore(std::string path = defaultPath(), std::string systemPath = defaultSystemPath());

    static std::string defaultPath();
    // $BRISVANE_SYSTEM_REGISTRY, else the file beside the installed data; empty
    // when the running program cannot be found.
    static std::string defaultSystemPath();
    // "~/x" with $HOME for "~"; any other text as it is.
    static std::string expandHome(std::string_view value);
    const std::string& path() const { return profile_.path(); }
    const std::string& systemPath() const { return system_.path(); }

    // nullopt when the key or the value does not exist. An empty name is the default value.
    std::optional<std::string> value(RegistryRoot root, std::string_view key,
                                     std::string_view name = {}) const;
    bool keyExists(RegistryRoot root, std::string_view key) const;
    // True when the key has at least one sub-key.
    bool hasSubkeys(RegistryRoot root, std::string_view key) const;
    bool setValue(RegistryRoot root, std::string_view key, std::string_view name, std::string_view data,
                  std::string* error = nullptr);
    // Removes the key with all its sub-keys.
    bool removeKey(RegistryRoot root, std::string_view key, std::string* error = nullptr);

    // Reads the files again (another process may have changed them).
    void reload() {
        profile_.reload();
        system_.reload();
    }

private:
    static std::string sectionName(RegistryRoot root, std::string_view key);
    bool save(std::string* error);

    IniProfile profile_;
    IniProfile system_;
};

}  // namespace bv
