#pragma once
// FileTypeRegistration: the registry entries that tie rule files (.skb) to the
// program, written at every start and removed with the option "-unregister".
//
// Keys (classes root, each as its default value): "W5.Application\DefaultIcon"
// and ".skb" hold the program's path, "W5.Document.1\DefaultIcon" the path
// followed by ",1". No open command is registered. Errors are ignored: the
// registration is a convenience, and start-up goes on without it.
//
// Threads: writes files of the user's; run it from one thread.
#include "platform/RegistryStore.h"

#include <string>
#include <string_view>
#include <vector>

namespace bv {

struct FileTypeRegistration {
    // An option ("-" or "--" and at least one letter) whose text equals the
    // beginning of "unregister" of the same length, in any letter case:
    // -u, -UNREG, --unregister; not -unregisterx. Tokens starting with '/' are
    // file names on this platform, not options.
    static bool isUnregisterOption(std::string_view token);
    // True when any token of the command line is such an option.
    static bool wantsUnregister(const std::vector<std::string>& args);

    static void write(RegistryStore& registry, const std::string& programPath);
    // Removes the DefaultIcon sub-keys, then the keys "W5.Application",
    // "W5.Document.1" and ".skb" — each only when no other sub-key is left
    // under it, so that the installer's values under "W5.Application" survive.
    static void remove(RegistryStore& registry);
    // Start-up: removes the registration when the command line asks for it,
    // writes it otherwise. Answers true when it was removed.
    static bool apply(RegistryStore& registry, const std::vector<std::string>& args,
                      const std::string& programPath);

    // The desktop's side of the registration: a freedesktop MIME type for
    // rule files (mime/packages/<kMimePackage>, type kMimeType, glob *.skb) and
    // a desktop entry (applications/<kDesktopFile>) that names the program, in
    // the user's data directory. The entry starts the program with the rule
    // file to open (the registry keys name no open command). Failures
    // are ignored (false). Files that already hold the same text are left
    // alone; *changed tells whether any file was written, so that the
    // desktop's databases are refreshed only then.
    static constexpr std::string_view kMimeType = "application/x-brisvane-rules";
    static constexpr std::string_view kMimePackage = "brisvane-skb.xml";
    static constexpr std::string_view kDesktopFile = "brisvane.desktop";
    // $XDG_DATA_HOME, else $HOME/.local/share; empty when neither is set.
    static std::string dataHome();
    static bool writeDesktopEntries(const std::string& dataHome, const std::string& programPath,
                                    bool* changed = nullptr);
    // True when a file was removed.
    static bool removeDesktopEntries(const std::string& dataHome);

    // The data directories below the user's: $XDG_DATA_DIRS, else
    // /usr/local/share and /usr/share.
    static std::vector<std::string> dataDirs();
    // True when a desktop entry other than the program's own already opens
    // rule files: one that lists kMimeType under the user's applications
    // folder (the installer's menu entries sit in subfolders there) or in the
    // applications folder of a data directory (the package's entry).
    static bool entryServes(const std::string& dataHome, const std::vector<std::string>& dataDirs);
    // True when a MIME package other than the program's own defines kMimeType.
    static bool mimeTypeDefined(const std::string& dataHome, const std::vector<std::string>& dataDirs);
    // Start-up's side of the desktop: the program's own desktop entry and
    // MIME package are written only where no other entry or package serves,
    // so that nothing of the program's lies in the user's home beside an
    // installation that brings its own (and nothing points at a program
    // removed with that installation). *changed as for writeDesktopEntries.
    static bool registerWithDesktop(const std::string& dataHome, const std::vector<std::string>& dataDirs,
                                    const std::string& programPath, bool* changed = nullptr);
};

}  // namespace bv
