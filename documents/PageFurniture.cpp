/*
 * Reads, writes and normalises the side file of a printed page. clean reduces each value to one
 * trimmed line; parse builds the furniture from "key=value" lines through clean; text writes the
 * three keys back through clean. read and write wrap these with the filesystem: a missing file
 * reads as empty furniture, and writing empty furniture removes the file instead of writing one.
 */
#include "documents/PageFurniture.h"

#include "platform/Cp1252.h"
#include "platform/TextFile.h"

#include <filesystem>
#include <system_error>

namespace bv {

namespace {

// Checked by parse and also passed to TextFile::read, so an oversized file is refused before its
// bytes are taken in.
constexpr std::size_t kMaxFile = 64 * 1024;

}  // namespace

std::string PageFurniture::clean(std::string_view utf8) {
    // The whole value is refused on bad UTF-8, so the byte tests below can rely on well-formed
    // sequences.
    if (!Cp1252::isValidUtf8(utf8)) return {};
    std::string out;
    std::size_t points = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // C0 controls and DEL; C1 controls are the two bytes C2 80..C2 9F.
        if (c < 0x20 || c == 0x7F) {
            // Tab, LF and CR become one blank each, so "a\tb" gives "a b"; other controls vanish.
            if (c == '\t' || c == '\n' || c == '\r') out += ' ';
            continue;
        }
        // In valid UTF-8 the byte after C2 is 80..BF, so below A0 means a C1 control; both bytes
        // are dropped.
        if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0) {
            ++i;
            continue;
        }
        // Only lead bytes are counted, so a character's continuation bytes always follow it and
        // the cut at kMaxValue falls on a character boundary.
        if ((c & 0xC0) != 0x80) {
            if (points == kMaxValue) break;
            ++points;
        }
        out += static_cast<char>(c);
    }
    // Only blanks are trimmed; a value of nothing but blanks gives "".
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

std::optional<PageFurniture> PageFurniture::parse(std::string_view bytes, std::string* error) {
    if (bytes.size() > kMaxFile) {
        if (error) *error = "the page file is larger than 64 KiB";
        return std::nullopt;
    }
    if (!Cp1252::isValidUtf8(bytes)) {
        if (error) *error = "the page file is not UTF-8 text";
        return std::nullopt;
    }
    PageFurniture f;
    for (const std::string& line : TextFile::splitLines(bytes)) {
        // A key given twice keeps its last value.
        if (line.empty() || line[0] == '#') continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        // The value starts after the first '=', so "title=a=b" gives "a=b".
        const std::string value = clean(std::string_view(line).substr(eq + 1));
        if (key == "title") f.title = value;
        else if (key == "author") f.author = value;
        else if (key == "number") f.number = value;
    }
    return f;
}

std::string PageFurniture::text() const {
    std::string out = "# Brisvane: the printed page of this crossword\n";
    out += "title=" + clean(title) + "\n";
    out += "author=" + clean(author) + "\n";
    out += "number=" + clean(number) + "\n";
    return out;
}

std::optional<PageFurniture> PageFurniture::read(const std::string& sidePath, std::string* error) {
    std::error_code ec;
    // Only not_found counts as missing; other states go on to TextFile::read, which reports them.
    if (std::filesystem::symlink_status(sidePath, ec).type() == std::filesystem::file_type::not_found)
        return PageFurniture{};
    std::string bytes, why;
    if (!TextFile::read(sidePath, bytes, &why, kMaxFile)) {
        if (error) *error = sidePath + ": " + why;
        return std::nullopt;
    }
    auto f = parse(bytes, &why);
    if (!f && error) *error = sidePath + ": " + why;
    return f;
}

bool PageFurniture::write(const std::string& sidePath, std::string* error) const {
    if (empty()) {
        std::error_code ec;
        const auto st = std::filesystem::symlink_status(sidePath, ec);
        if (st.type() == std::filesystem::file_type::not_found) return true;
        // A link is removed itself; anything else that is not a plain file is refused and left in
        // place.
        if (!std::filesystem::is_regular_file(st) && !std::filesystem::is_symlink(st)) {
            if (error) *error = sidePath + ": not a regular file";
            return false;
        }
        std::filesystem::remove(sidePath, ec);
        if (ec) {
            if (error) *error = sidePath + ": " + ec.message();
            return false;
        }
        return true;
    }
    return TextFile::writeAtomic(sidePath, text(), error);
}

}  // namespace bv
