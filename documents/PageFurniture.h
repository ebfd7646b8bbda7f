#pragma once
// PageFurniture: what a printed crossword carries around its grid — title,
// author, number or date — kept in a side file of its own beside the
// crossword file ("x19_000.025.ktd" → "x19_000.025.ktd.page"), so the
// crossword file stays as every reader of it expects.
//
// The side file is UTF-8 text, one "key=value" a line (keys "title",
// "author", "number"; '#' starts a comment line; other keys are skipped).
// Values are single lines of at most kMaxValue characters with control
// characters dropped.
//
// Failure: read() answers nullopt with a reason for a file that is no regular
// file, is larger than 64 KiB or is not UTF-8; a missing file is empty
// furniture. write() goes through TextFile::writeAtomic (whole or not at all)
// and removes the side file when every field is empty. Plain values and free
// functions; any thread.
#include <optional>
#include <string>
#include <string_view>

namespace bv {

struct PageFurniture {
    static constexpr std::size_t kMaxValue = 200;  // code points

    std::string title;   // UTF-8
    std::string author;
    std::string number;  // a number or a date, as typed

    bool empty() const { return title.empty() && author.empty() && number.empty(); }
    bool operator==(const PageFurniture&) const = default;

    // The side file of a crossword file.
    static std::string sidePath(const std::string& crosswordPath) { return crosswordPath + ".page"; }

    // The value as kept: control characters and line breaks dropped, blanks
    // trimmed, cut at kMaxValue code points; invalid UTF-8 gives "".
    static std::string clean(std::string_view utf8);

    static std::optional<PageFurniture> parse(std::string_view bytes, std::string* error = nullptr);
    std::string text() const;

    static std::optional<PageFurniture> read(const std::string& sidePath, std::string* error = nullptr);
    bool write(const std::string& sidePath, std::string* error = nullptr) const;
};

}  // namespace bv
