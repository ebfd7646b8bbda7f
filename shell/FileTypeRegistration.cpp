/*
 * Registers the program's file type in two places: in the registry store and with the freedesktop
 * desktop. apply chooses between writing and removing the registry keys, based on the command-line
 * arguments. For the desktop, registerWithDesktop first checks the entries and MIME packages in
 * the user's data home and the data dirs. It then writes its own desktop entry and MIME package
 * only where nothing else covers them, and deletes its own earlier copies once something else
 * does. Writes skip files that already hold the same text, and every change is reported through
 * the changed flags.
 */
#include "shell/FileTypeRegistration.h"

#include "platform/TextFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>

namespace bv {

namespace {
constexpr std::string_view kWord = "unregister";
constexpr auto kRoot = RegistryRoot::ClassesRoot;

// Adding 32 maps ASCII capitals to small letters. Other bytes stay as they are.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

void removeIfLeaf(RegistryStore& registry, std::string_view key) {
    // A key is removed only when it has no subkeys left, so keys other software added below it
    // survive.
    if (!registry.hasSubkeys(kRoot, key)) registry.removeKey(kRoot, key);
}
}  // namespace

bool FileTypeRegistration::isUnregisterOption(std::string_view token) {
    if (!token.starts_with('-')) return false;
    // One or two dashes are accepted. For example, "---u" leaves "-u", which then fails the letter
    // check.
    token.remove_prefix(token.starts_with("--") ? 2 : 1);
    // An empty word (a lone "-" or "--") or a word longer than "unregister" is refused.
    if (token.empty() || token.size() > kWord.size()) return false;
    for (size_t i = 0; i < token.size(); ++i)
        if (lower(token[i]) != kWord[i]) return false;
    return true;
}

bool FileTypeRegistration::wantsUnregister(const std::vector<std::string>& args) {
    for (const auto& a : args)
        if (isUnregisterOption(a)) return true;
    return false;
}

void FileTypeRegistration::write(RegistryStore& registry, const std::string& programPath) {
    registry.setValue(kRoot, "W5.Application\\DefaultIcon", "", programPath);
    registry.setValue(kRoot, ".skb", "", programPath);
    // The document icon takes ",1" after the path, selecting the second icon in the program file.
    registry.setValue(kRoot, "W5.Document.1\\DefaultIcon", "", programPath + ",1");
}

void FileTypeRegistration::remove(RegistryStore& registry) {
    // The DefaultIcon keys go first, so their parents may be left with no subkeys and can be
    // removed below.
    registry.removeKey(kRoot, "W5.Application\\DefaultIcon");
    registry.removeKey(kRoot, "W5.Document.1\\DefaultIcon");
    removeIfLeaf(registry, "W5.Application");
    removeIfLeaf(registry, "W5.Document.1");
    removeIfLeaf(registry, ".skb");
}

bool FileTypeRegistration::apply(RegistryStore& registry, const std::vector<std::string>& args,
                                 const std::string& programPath) {
    // True tells the caller that the registry entries were removed rather than written.
    if (wantsUnregister(args)) {
        remove(registry);
        return true;
    }
    write(registry, programPath);
    return false;
}

std::string FileTypeRegistration::dataHome() {
    // XDG_DATA_HOME wins, then $HOME/.local/share. An empty result makes the desktop functions do
    // nothing and report false.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return x;
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share";
    return {};
}

namespace {
bool holds(const std::filesystem::path& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // The whole file is read as bytes, so only an exact match counts as already written.
    std::string have((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return have == text;
}

// Writes the file unless it holds the text already; *changed is set when written.
bool writeFile(const std::filesystem::path& path, const std::string& text, bool& changed) {
    // When the text is already there, changed is left as it was.
    if (holds(path, text)) return true;
    changed = true;
    std::error_code ec;
    // The folder chain is made first, and a failure there fails the write.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return false;
    // The safe-write path: written beside and renamed, so a desktop reading it
    // never sees half a file.
    return TextFile::writeAtomic(path.string(), text);
}

// Desktop entries quote a program path with blanks or specials in double
// quotes, and double a percent sign so that it is not read as a field code.
std::string execQuoted(const std::string& path) {
    // Quoting is used only when the path holds a blank or a character a quoted Exec argument
    // treats specially.
    const bool quote = path.find_first_of(" \t\"'\\$`") != std::string::npos;
    std::string out = quote ? "\"" : "";
    for (char c : path) {
        // Two backslashes go into the file. A desktop reader turns them into the single escape
        // that the quoted argument needs.
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += "\\\\";
        out += c;
        // A percent sign is doubled, so "/a%b" becomes "/a%%b" and is not read as a field code
        // like %f.
        if (c == '%') out += '%';
    }
    return quote ? out + "\"" : out;
}
}  // namespace

namespace {
// The program's own MIME package and desktop entry, each written only when asked.
bool writeOwnEntries(const std::string& home, const std::string& programPath, bool mimePackage, bool desktopEntry,
                     bool* changed) {
    bool wrote = false;
    // Reset first, so the caller sees false on the early return as well.
    if (changed) *changed = false;
    if (home.empty()) return false;
    const std::filesystem::path base(home);
    const std::string mime =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" + std::string(FileTypeRegistration::kMimeType) + "\">\n"
        "    <comment>Reglas del juego</comment>\n"
        "    <glob pattern=\"*.skb\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n";
    const std::string desktop =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Brisvane de crucigramas\n"
        "Comment=Construye crucigramas\n"
        "Exec=" + execQuoted(programPath) + " %f\n"
        "Icon=brisvane\n"
        "Terminal=false\n"
        "Categories=Game;Education;\n"
        "MimeType=" + std::string(FileTypeRegistration::kMimeType) + ";\n";
    bool ok = true;
    // Both writes share wrote, so changed becomes true if either file was written.
    if (mimePackage) ok = writeFile(base / "mime" / "packages" / std::string(FileTypeRegistration::kMimePackage), mime, wrote);
    if (desktopEntry)
        ok = writeFile(base / "applications" / std::string(FileTypeRegistration::kDesktopFile), desktop, wrote) && ok;
    if (changed) *changed = wrote;
    return ok;
}
}  // namespace

bool FileTypeRegistration::writeDesktopEntries(const std::string& home, const std::string& programPath,
                                               bool* changed) {
    return writeOwnEntries(home, programPath, true, true, changed);
}

std::vector<std::string> FileTypeRegistration::dataDirs() {
    std::vector<std::string> dirs;
    const char* x = std::getenv("XDG_DATA_DIRS");
    // The default list is the XDG one used when the variable is unset or empty.
    std::string list = x && *x ? x : "/usr/local/share:/usr/share";
    size_t from = 0;
    while (from <= list.size()) {
        size_t to = list.find(':', from);
        if (to == std::string::npos) to = list.size();
        // Empty parts are skipped, so "a::b:" gives a and b. The loop condition lets the last part
        // run to the end of the string.
        if (to > from) dirs.push_back(list.substr(from, to - from));
        from = to + 1;
    }
    return dirs;
}

namespace {
// True when a line of the file holds `needle`; unreadable files hold nothing.
bool mentions(const std::filesystem::path& path, std::string_view needle) {
    std::ifstream in(path, std::ios::binary);
    // An unreadable file fails getline at once and mentions nothing.
    for (std::string line; std::getline(in, line);)
        if (line.find(needle) != std::string::npos) return true;
    return false;
}

bool listsMimeType(const std::filesystem::path& desktopFile) {
    std::ifstream in(desktopFile, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("MimeType=")) continue;
        const std::string want = std::string(FileTypeRegistration::kMimeType);
        std::string_view v(line);
        v.remove_prefix(9);
        while (!v.empty()) {
            // A value without a trailing ';' is still read up to the end of the line.
            const size_t end = std::min(v.find(';'), v.size());
            if (v.substr(0, end) == want) return true;
            // The value is cut past the ';', or to nothing at the end, so the loop ends.
            v.remove_prefix(std::min(end + 1, v.size()));
        }
    }
    return false;
}

// Desktop entries of a folder, its subfolders too when asked, other than `own`.
bool anyEntryLists(const std::filesystem::path& dir, bool recursive, const std::filesystem::path& own) {
    namespace fs = std::filesystem;
    std::error_code ec;
    auto check = [&](const fs::directory_entry& e) {
        std::error_code fec;
        // The program's own entry is left out, so only another entry counts as serving the type.
        return e.path().extension() == ".desktop" && e.path() != own && e.is_regular_file(fec) &&
               listsMimeType(e.path());
    };
    if (recursive) {
        // Iteration stops quietly at the first error, which then counts as no match.
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (check(*it)) return true;
    } else {
        for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
            if (check(*it)) return true;
    }
    return false;
}
}  // namespace

bool FileTypeRegistration::entryServes(const std::string& home, const std::vector<std::string>& dirs) {
    namespace fs = std::filesystem;
    const fs::path own = home.empty() ? fs::path() : fs::path(home) / "applications" / std::string(kDesktopFile);
    // The user's applications folder is searched with its subfolders, while each system folder is
    // searched flat.
    if (!home.empty() && anyEntryLists(fs::path(home) / "applications", true, own)) return true;
    for (const auto& d : dirs)
        if (anyEntryLists(fs::path(d) / "applications", false, own)) return true;
    return false;
}

bool FileTypeRegistration::mimeTypeDefined(const std::string& home, const std::vector<std::string>& dirs) {
    namespace fs = std::filesystem;
    // The program's own package is left out, so a package it wrote earlier does not count as
    // another definition.
    const fs::path own = home.empty() ? fs::path() : fs::path(home) / "mime" / "packages" / std::string(kMimePackage);
    // The quoted type attribute is searched for, as it appears in a mime-type element.
    const std::string needle = "type=\"" + std::string(kMimeType) + "\"";
    std::vector<fs::path> places;
    if (!home.empty()) places.push_back(fs::path(home) / "mime" / "packages");
    for (const auto& d : dirs) places.push_back(fs::path(d) / "mime" / "packages");
    for (const auto& p : places) {
        std::error_code ec;
        for (auto it = fs::directory_iterator(p, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
            if (it->path() != own && it->path().extension() == ".xml" && mentions(it->path(), needle)) return true;
    }
    return false;
}

bool FileTypeRegistration::registerWithDesktop(const std::string& home, const std::vector<std::string>& dirs,
                                               const std::string& programPath, bool* changed) {
    if (changed) *changed = false;
    if (home.empty()) return false;
    const bool entry = entryServes(home, dirs);
    const bool mime = mimeTypeDefined(home, dirs);
    bool wrote = false;
    // Only what no other file covers is written: the package when the type is undefined, the entry
    // when no entry serves it.
    const bool ok = writeOwnEntries(home, programPath, !mime, !entry, &wrote);
    // An own entry of an earlier start goes where another now serves.
    const std::filesystem::path base(home);
    std::error_code ec;
    // remove answers false for a missing file, so wrote is set only when an earlier copy was
    // really deleted.
    if (entry && std::filesystem::remove(base / "applications" / std::string(kDesktopFile), ec)) wrote = true;
    if (mime && std::filesystem::remove(base / "mime" / "packages" / std::string(kMimePackage), ec)) wrote = true;
    // For example, with the type defined system-wide and no serving entry, the own entry is
    // written and any own package is removed, and both count as a change.
    if (changed) *changed = wrote;
    return ok;
}

bool FileTypeRegistration::removeDesktopEntries(const std::string& home) {
    if (home.empty()) return false;
    const std::filesystem::path base(home);
    std::error_code ec;
    bool removed = std::filesystem::remove(base / "mime" / "packages" / std::string(kMimePackage), ec);
    // The second remove is evaluated first, so both files are always tried. The result is true if
    // either was removed.
    removed = std::filesystem::remove(base / "applications" / std::string(kDesktopFile), ec) || removed;
    return removed;
}

}  // namespace bv
