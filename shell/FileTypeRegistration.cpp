#include "shell/FileTypeRegistration.h"

#include "platform/TextFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace bv {

namespace {
constexpr std::string_view kWord = "unregister";
constexpr auto kRoot = RegistryRoot::ClassesRoot;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

void removeIfLeaf(RegistryStore& registry, std::string_view key) {
    if (!registry.hasSubkeys(kRoot, key)) registry.removeKey(kRoot, key);
}
}  // namespace

bool FileTypeRegistration::isUnregisterOption(std::string_view token) {
    if (!token.starts_with('-')) return false;
    token.remove_prefix(token.starts_with("--") ? 2 : 1);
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
    registry.setValue(kRoot, "W5.Document.1\\DefaultIcon", "", programPath + ",1");
}

void FileTypeRegistration::remove(RegistryStore& registry) {
    registry.removeKey(kRoot, "W5.Application\\DefaultIcon");
    registry.removeKey(kRoot, "W5.Document.1\\DefaultIcon");
    removeIfLeaf(registry, "W5.Application");
    removeIfLeaf(registry, "W5.Document.1");
    removeIfLeaf(registry, ".skb");
}

bool FileTypeRegistration::apply(RegistryStore& registry, const std::vector<std::string>& args,
                                 const std::string& programPath) {
    if (wantsUnregister(args)) {
        remove(registry);
        return true;
    }
    write(registry, programPath);
    return false;
}

std::string FileTypeRegistration::dataHome() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return x;
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share";
    return {};
}

namespace {
bool holds(const std::filesystem::path& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string have((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return have == text;
}

// Writes the file unless it holds the text already; *changed is set when written.
bool writeFile(const std::filesystem::path& path, const std::string& text, bool& changed) {
    if (holds(path, text)) return true;
    changed = true;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return false;
    // The safe-write path: written beside and renamed, so a desktop reading it
    // never sees half a file.
    return TextFile::writeAtomic(path.string(), text);
}

// Desktop entries quote a program path with blanks or specials in double
// quotes, and double a percent sign so that it is not read as a field code.
std::string execQuoted(const std::string& path) {
    const bool quote = path.find_first_of(" \t\"'\\$`") != std::string::npos;
    std::string out = quote ? "\"" : "";
    for (char c : path) {
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += "\\\\";
        out += c;
        if (c == '%') out += '%';
    }
    return quote ? out + "\"" : out;
}
}  // namespace

bool FileTypeRegistration::writeDesktopEntries(const std::string& home, const std::string& programPath,
                                               bool* changed) {
    bool wrote = false;
    if (changed) *changed = false;
    if (home.empty()) return false;
    const std::filesystem::path base(home);
    const std::string mime =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" + std::string(kMimeType) + "\">\n"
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
        "MimeType=" + std::string(kMimeType) + ";\n";
    bool ok = writeFile(base / "mime" / "packages" / std::string(kMimePackage), mime, wrote);
    ok = writeFile(base / "applications" / std::string(kDesktopFile), desktop, wrote) && ok;
    if (changed) *changed = wrote;
    return ok;
}

bool FileTypeRegistration::removeDesktopEntries(const std::string& home) {
    if (home.empty()) return false;
    const std::filesystem::path base(home);
    std::error_code ec;
    bool removed = std::filesystem::remove(base / "mime" / "packages" / std::string(kMimePackage), ec);
    removed = std::filesystem::remove(base / "applications" / std::string(kDesktopFile), ec) || removed;
    return removed;
}

}  // namespace bv
